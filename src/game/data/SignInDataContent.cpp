#include "game/data/SignInDataContent.h"

#include <algorithm>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/infra/CommonTools.h"

int SignInDataContent::TotalDays = 0;

static std::vector<std::string_view> SplitBar(std::string_view text)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find('|', start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

bool SignInDataContent::GetFromTxtData(const std::vector<std::string>& rowData)
{
    if (rowData.size() < 4) {
        engine::log::Error("sign-in table: a row has {} columns, 4 are needed", rowData.size());
        return false;
    }
    const auto index = CommonTools::TryParseInt(rowData[0]);
    if (!index) {
        engine::log::Error("sign-in table: the day '{}' is not a number", rowData[0]);
        return false;
    }
    Index = *index;
    warnings.clear();
    const std::vector<std::string_view> types = SplitBar(rowData[1]);
    const std::vector<std::string_view> amounts = SplitBar(rowData[2]);
    const std::size_t paired = std::min(types.size(), amounts.size());
    if (types.size() != amounts.size()) {
        const std::vector<std::string_view>& longer = types.size() > amounts.size() ? types : amounts;
        std::string unpaired;
        for (std::size_t i = paired; i < longer.size(); ++i)
            unpaired += fmt::format("{}'{}'", unpaired.empty() ? "" : ", ", longer[i]);
        warnings.push_back(fmt::format("sign-in table: day {}: {} bonus types but {} amounts; left out: {}", Index,
                                       types.size(), amounts.size(), unpaired));
    }
    SignInBonusDatas.clear();
    for (std::size_t i = 0; i < paired; ++i) {
        const auto amount = CommonTools::TryParseInt(amounts[i]);
        if (!amount) {
            engine::log::Error("sign-in table: day {}: the amount '{}' is not a number", Index, amounts[i]);
            return false;
        }
        // An unknown name reads as the zero value, MonsterBerry.
        SignInBonusDatas.push_back({CommonTools::StringConvertStruct<BonusType>(types[i]), *amount});
    }
    HasMultiple = rowData[3] == "1";
    ++TotalDays;
    return true;
}
