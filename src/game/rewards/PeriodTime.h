#pragma once

#include <optional>

#include "engine/time/DateTime.h"

// The days of the gift-bag event: from the start date's midnight to the finish date's midnight (so
// the finish date itself is outside the event, apart from its first instant).
struct PeriodTime {
    int startRewardYear = 1;
    int startRewardMonth = 1;
    int startRewardDay = 1;
    int finishRewardYear = 1;
    int finishRewardMonth = 1;
    int finishRewardDay = 1;

    // The midnights of the two dates; none for a date that does not exist.
    std::optional<engine::DateTime> StartRewardDate() const
    {
        return engine::DateTime::Make(startRewardYear, startRewardMonth, startRewardDay);
    }
    std::optional<engine::DateTime> LastRewardDate() const
    {
        return engine::DateTime::Make(finishRewardYear, finishRewardMonth, finishRewardDay);
    }
};
