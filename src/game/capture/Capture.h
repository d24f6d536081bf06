#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/capture/WorkingType.h"

// One capture slot: the cube (its capture life and whether it is a super cube) and the monster in
// it (species, level, talent, favor, hunger, ultimate progress, custom name, work). Saved as JSON
// under the field names below, spelled exactly so; records are shared by reference between holders.
class Capture {
public:
    static constexpr int UnsetHunger = -1;
    static constexpr int DefaultHungerValue = 8;  // what an unset hunger reads as

    int Id = 0;
    int Life = 0;                        // capture life; the slot is broken at 0 or below
    int MonsterId = 0;                   // species id, -1 for an empty slot
    int MonsterLife = 0;                 // the monster's favor, 0..10
    int MonsterTalent = 0;               // 0..100
    int Sort = 0;                        // position in the row, ascending
    int Type = 0;                        // 0 normal, 1 super
    int Level = 0;
    int Hunger = UnsetHunger;            // 0 is starving; -1 was never set
    bool Ultimate = false;
    int UltimateRequiredTimes = 0;       // ultimate-evolution steps taken so far
    std::optional<std::string> CustomName;  // none until the player names the monster
    ::WorkingType WorkingType = ::WorkingType::None;

    // The record read back from a save: every field zero, hunger unset.
    Capture() = default;
    // A new empty slot.
    Capture(int id, int sort);
    // A new slot holding a monster.
    Capture(int id, int sort, int monsterId);

    // Empties the monster part of the slot; the cube's state, talent, hunger, ultimate fields and
    // work assignment stay until the next monster enters.
    void FreeMonster();
    void SetSort(int sort) { Sort = sort; }

    // The hunger, with an unset value replaced (and stored) as 8.
    int GetHungerValue();
    void SetHungerValue(int value) { Hunger = value; }

    bool HasMonster() const { return MonsterId != -1; }

    bool operator==(const Capture&) const = default;

    nlohmann::ordered_json ToJson() const;
    // Appends the record's saved text: the same characters as ToJson().dump(), written directly
    // (the save of the slot list runs at every change of a slot).
    void AppendJson(std::string& out) const;
    // Reads a saved record (an object), its keys in any order. A missing key keeps the empty
    // record's value, except MonsterId: missing, not an int of int32, or negative other than -1, it
    // reads as -1, an empty slot. Every value mended so, and every other value of the wrong type
    // (which keeps the empty record's value), is logged and sets *mended.
    static Capture FromJson(const nlohmann::ordered_json& json, bool* mended = nullptr);
};

// For nlohmann's conversions of saved lists; a record that is not an object is a type error.
void to_json(nlohmann::ordered_json& json, const Capture& capture);
void from_json(const nlohmann::ordered_json& json, Capture& capture);
