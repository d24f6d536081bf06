#pragma once

#include <cstdint>

class Capture;
class Monster;
class MonsterDataContent;

// The stats a slot's monster shows outside a level, in the monster menu and the growth panel:
// level, hit points, damage, attacks per minute and reach. They come from the species' base values
// (the catalogue model's hp, damages, attackSpeed and range) under the slot's talent, level and
// ultimate state, and the level multipliers of the species' row of the monster table.
//
// One instance is held by Game (monsterShowValue): every calculation overwrites the fields and
// returns that same instance, so a caller reads the fields before the next calculation.
//
// The row is the species' row of ReadDataManager (GetContent of the catalogue model's name); a
// table without rows gives the multiple 1, logged. Every figure is truncated towards zero.
class MonsterShowValue {
public:
    std::int32_t Level = 0;
    std::int32_t Hp = 0;
    std::int32_t Damage = 0;
    std::int32_t AttackSpeed = 0;  // attacks per minute
    std::int32_t Range = 0;

    // The stats of species `monster` in `capture`: level 11 once the slot is ultimate, the slot's
    // level otherwise. A stored level 0 reads as 1.
    MonsterShowValue& GetCurrentValues(const Monster& monster, Capture& capture);
    // What one more level adds to the hit points and the damage (0 once the slot is ultimate: the
    // ultimate multiplier does not depend on the level), with the current attack speed and reach.
    // Level is the slot's level, also for an ultimate slot.
    MonsterShowValue& GetDifValue(const Monster& monster, Capture& capture);

    // The same with the species' row given; null counts as the multiple 1.
    MonsterShowValue& GetCurrentValues(const Monster& monster, Capture& capture, const MonsterDataContent* row);
    MonsterShowValue& GetDifValue(const Monster& monster, Capture& capture, const MonsterDataContent* row);

    // The row of a catalogue model in the scene's monster table, null without one.
    static const MonsterDataContent* RowOf(const Monster& monster);

private:
    // Hit points and damage at `scale` (the multiple, or the gain, times the talent factor), the
    // attack speed and the reach.
    void SetStats(const Monster& monster, bool ultimate, double scale);
};
