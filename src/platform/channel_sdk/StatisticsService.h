#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// One statistics event as the channel received it.
struct StatisticsRecord {
    enum class Kind { Custom, LevelStart, LevelFinish, LevelFail };
    Kind kind = Kind::Custom;
    std::string id;     // the event id, or the level name
    std::string label;  // the label, or the level event's text; empty when none
    std::vector<std::pair<std::string, std::string>> fields;  // a custom event's dictionary
};

// The channel SDK's statistics service: fire and forget. On the desktop each event is one log line
// and is kept among the last MaxRecords, which tests and the driver read.
class StatisticsService {
public:
    static constexpr std::size_t MaxRecords = 256;

    void CustomEvent(std::string_view id);
    void CustomEvent(std::string_view id, std::string_view label);
    void CustomEvent(std::string_view id, const std::map<std::string, std::string>& fields);
    void LevelStart(std::string_view name);
    void LevelFinish(std::string_view name, std::string_view text);
    void LevelFail(std::string_view name, std::string_view text);

    // Oldest first.
    const std::deque<StatisticsRecord>& GetRecords() const { return _records; }
    // Records of this id (or level name) among those kept.
    std::size_t Count(std::string_view id) const;
    void ClearRecords() { _records.clear(); }

private:
    void Keep(StatisticsRecord record);

    std::deque<StatisticsRecord> _records;
};

}  // namespace platform
