#pragma once

#include <string>
#include <vector>

#include "game/data/BaseDataContent.h"

// One row of the monster table: the codex description and the stat multipliers (in percent) of
// each level, for monsters that can still evolve and for final forms.
class MonsterDataContent : public BaseDataContent {
public:
    std::string Des;
    float UltimateValues = 100;
    int UpTimesNotEnv = 0;
    std::vector<float> ListUpValuesNotEnv;
    int UpTimesEnv = 0;
    std::vector<float> ListUpValuesEnv;

    // Columns: ID, Des, UltimateValues, the not-final multipliers joined by "|", UpTimesEnv, then
    // one final-form multiplier per column.
    bool GetFromTxtData(const std::vector<std::string>& rowData) override;

    // The stat factor (1 = unchanged) for a monster at `level`; hasEnv for a final form.
    float GetUpgradeMultiple(bool hasEnv, bool hasUltimate, int level) const;
};
