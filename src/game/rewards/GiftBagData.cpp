/*
 * Works out from one stored instant what can be claimed and when the next distribution comes.
 * SetDateNow has to run first; CheckDistributionTimes then loads the flags, resets them on a new
 * day and fills ListUnclaimedRewards, GetReward offers its front entry and Reward claims that
 * offer. The methods judge by the same dateTimeNow until it is taken again.
 */
#include "game/rewards/GiftBagData.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefStore.h"
#include "game/infra/CommonTools.h"

engine::PrefStore* GiftBagData::Prefs() const
{
    return _scene ? _scene->GetContext().Get<engine::PrefStore>() : nullptr;
}

void GiftBagData::SetDateNow()
{
    dateTimeNow = CommonTools::Now(_scene);
}

void GiftBagData::SetDistributionDatas()
{
    if (const engine::PrefStore* prefs = Prefs())
        for (DistributionData& distribution : distributionDatas) distribution.Init(*prefs);
}

bool GiftBagData::CheckRewardDate() const
{
    const std::optional<engine::DateTime> start = rewardDate.StartRewardDate();
    const std::optional<engine::DateTime> last = rewardDate.LastRewardDate();
    // Both ends are inclusive, and a start or finish that is no real date counts as outside the
    // event.
    return start && last && dateTimeNow >= *start && dateTimeNow <= *last;
}

engine::DateTime GiftBagData::LastResetDate() const
{
    engine::PrefStore* prefs = Prefs();
    const std::string text = prefs ? prefs->GetString(RewardGiftBagDate, DefaultDate) : DefaultDate;
    if (const std::optional<engine::DateTime> last = engine::DateTime::Parse(text)) return *last;
    engine::log::Warn("GiftBagData: the saved reset date '{}' does not parse; read and stored as {}", text,
                      dateTimeNow.ToString());
    if (prefs) prefs->SetString(RewardGiftBagDate, dateTimeNow.ToString());
    return dateTimeNow;
}

void GiftBagData::CheckDistributionTimes()
{
    // The flags have to be loaded before the listing below, which reads hasReward.
    SetDistributionDatas();
    engine::DateTime last = LastResetDate();
    if (CommonTools::IsNewDay(last, dateTimeNow, false)) {
        if (engine::PrefStore* prefs = Prefs()) {
            for (DistributionData& distribution : distributionDatas) distribution.Reset(*prefs);
            prefs->SetString(RewardGiftBagDate, dateTimeNow.ToString());
        }
        // Moved up to now so that the same-day test below passes on the day of the reset itself.
        last = dateTimeNow;
    }
    ListUnclaimedRewards.clear();
    // A clock set back to an earlier date lists nothing until the date catches up; nothing is
    // handed out outside the event.
    if (!CommonTools::IsSameDay(last, dateTimeNow) || !CheckRewardDate()) return;
    // Several can wait at once: with 08:00, 12:00 and 18:00 all unclaimed, a check at 13:00 lists
    // 0 and 1.
    for (std::size_t i = 0; i < distributionDatas.size(); ++i)
        if (!distributionDatas[i].hasReward && distributionDatas[i].IsDistribution(dateTimeNow))
            ListUnclaimedRewards.push_back(static_cast<int>(i));
}

void GiftBagData::GetReward()
{
    if (ListUnclaimedRewards.empty()) CurDistributionData.reset();
    else CurDistributionData = ListUnclaimedRewards.front();
}

const DistributionData* GiftBagData::Current() const
{
    if (!CurDistributionData) return nullptr;
    const auto index = static_cast<std::size_t>(*CurDistributionData);
    return index < distributionDatas.size() ? &distributionDatas[index] : nullptr;
}

void GiftBagData::Reward()
{
    if (!CurDistributionData) return;
    const auto index = static_cast<std::size_t>(*CurDistributionData);
    if (engine::PrefStore* prefs = Prefs(); prefs && index < distributionDatas.size()) distributionDatas[index].Reward(*prefs);
    // The front entry is the one GetReward offered, provided the list has not changed since.
    // CurDistributionData keeps its old index, so GetReward must run again before the next claim.
    if (!ListUnclaimedRewards.empty()) ListUnclaimedRewards.erase(ListUnclaimedRewards.begin());
}

std::optional<engine::DateTime> GiftBagData::GetNextRewardDate() const
{
    if (!CheckRewardDate() || distributionDatas.empty()) return std::nullopt;
    for (const DistributionData& distribution : distributionDatas)
        if (!distribution.hasReward && !distribution.IsDistribution(dateTimeNow)) return distribution.On(dateTimeNow);
    const engine::DateTime tomorrow = dateTimeNow.AddDays(1);
    const std::optional<engine::DateTime> finish = rewardDate.LastRewardDate();
    // tomorrow keeps the present time of day. With a finish at midnight of the 10th, 15:00 on the
    // 9th gives nothing, while 15:00 on the 8th gives the first distribution of the 9th.
    if (!finish || tomorrow >= *finish) return std::nullopt;
    return distributionDatas.front().On(tomorrow);
}
