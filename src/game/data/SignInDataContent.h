#pragma once

#include <string>
#include <vector>

#include "game/core/BonusType.h"
#include "game/data/BaseDataContent.h"

// One reward of a sign-in day; what NumsOrType counts depends on the bonus type.
struct SignInBonusData {
    BonusType bonusType = BonusType::MonsterBerry;
    int NumsOrType = 0;
};

// One row of the sign-in table: a day (1-based Index) and its rewards.
class SignInDataContent : public BaseDataContent {
public:
    std::vector<SignInBonusData> SignInBonusDatas;
    bool HasMultiple = false;
    // What the last read left out, for the loader to report with the table and the row.
    std::vector<std::string> warnings;

    // Rows read by every sign-in table loaded while the game runs; never reset.
    static int TotalDays;

    // Columns: Index, bonus type names joined by "|", amounts joined by "|", HasMultiple ("1").
    // Types and amounts pair by position; a type or an amount without a partner is left out (in
    // `warnings`: the loader logs them with the table and the row) and the row still loads.
    bool GetFromTxtData(const std::vector<std::string>& rowData) override;
};
