#pragma once

#include "game/core/NVBehaviour.h"

// Something that has hit points and a side: the base of every fighter.
//
// Lifecycle: Awake (after the registry step) takes the configured `hp` as `maxHp`, so a template's
// `hp` is its maximum. Subclasses that override Awake call this one first.
class ADamageable : public NVBehaviour {
public:
    float hp = 3;          // current hit points
    bool isEnemy = false;  // the side: the level steps and trainers set it; released allies keep false
    float maxHp = 0;       // hit points at full health, from `hp` at creation

    bool isAlive() const { return hp > 0; }

    // A haptic impulse (heavy above 3, soft otherwise); then, only while alive, `damage` is taken
    // and reaching 0 or less calls Die().
    virtual void TakeDamage(float damage);
    // hp 0, the object destroyed (at the end of the frame).
    virtual void Die();

protected:
    void Awake() override;
};
