/*
 * Writes each event as an info log line, then stores it as a StatisticsRecord through Keep, the
 * one place where the queue grows. Count and GetRecords read that queue, so they see only what it
 * still holds.
 */
#include "platform/channel_sdk/StatisticsService.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace platform {

void StatisticsService::Keep(StatisticsRecord record)
{
    // Makes room before adding: with 256 records held, the next event pushes out the oldest, so
    // Count for an id can go down.
    if (_records.size() == MaxRecords) _records.pop_front();
    _records.push_back(std::move(record));
}

void StatisticsService::CustomEvent(std::string_view id)
{
    engine::log::Info("statistics: event {}", id);
    Keep({StatisticsRecord::Kind::Custom, std::string(id), {}, {}});
}

void StatisticsService::CustomEvent(std::string_view id, std::string_view label)
{
    engine::log::Info("statistics: event {} [{}]", id, label);
    Keep({StatisticsRecord::Kind::Custom, std::string(id), std::string(label), {}});
}

void StatisticsService::CustomEvent(std::string_view id, const std::map<std::string, std::string>& fields)
{
    // A std::map iterates in key order, so the fields are stored and logged sorted by key.
    StatisticsRecord record{StatisticsRecord::Kind::Custom, std::string(id), {}, {fields.begin(), fields.end()}};
    std::string text;
    // Fields a=1 and b=2 become "a=1, b=2"; the doubled braces in the log format print literal
    // ones around that.
    for (const auto& [key, value] : record.fields) text += fmt::format("{}{}={}", text.empty() ? "" : ", ", key, value);
    engine::log::Info("statistics: event {} {{{}}}", id, text);
    Keep(std::move(record));
}

void StatisticsService::LevelStart(std::string_view name)
{
    engine::log::Info("statistics: level start {}", name);
    Keep({StatisticsRecord::Kind::LevelStart, std::string(name), {}, {}});
}

void StatisticsService::LevelFinish(std::string_view name, std::string_view text)
{
    engine::log::Info("statistics: level finish {} [{}]", name, text);
    Keep({StatisticsRecord::Kind::LevelFinish, std::string(name), std::string(text), {}});
}

void StatisticsService::LevelFail(std::string_view name, std::string_view text)
{
    engine::log::Info("statistics: level fail {} [{}]", name, text);
    Keep({StatisticsRecord::Kind::LevelFail, std::string(name), std::string(text), {}});
}

std::size_t StatisticsService::Count(std::string_view id) const
{
    // Matches on the id alone, whatever the kind: a start and a finish of one level count as two.
    return static_cast<std::size_t>(std::count_if(_records.begin(), _records.end(), [id](const StatisticsRecord& r) { return r.id == id; }));
}

}  // namespace platform
