/*
 * Collects engine log output for tests: a listener registered at construction appends to a list
 * until destruction removes it, and the queries search what has been gathered so far.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

// Records the log lines written while it lives, with their levels.
class LogCapture {
public:
    struct Line {
        engine::log::Level level;
        std::string text;
    };

    LogCapture()
    {
        _id = engine::log::AddListener([this](engine::log::Level level, std::string_view text) {
            // The text arrives as a view, so it is copied to outlive the call.
            lines.push_back({level, std::string(text)});
        });
    }
    ~LogCapture() { engine::log::RemoveListener(_id); }
    // The listener holds this object's address and the destructor removes it by id, so a copy
    // would unregister the original's listener.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Errors() const
    {
        std::vector<std::string> out;
        for (const Line& line : lines)
            if (line.level == engine::log::Level::Error) out.push_back(line.text);
        return out;
    }
    // Whether one line contains every fragment.
    bool Has(std::initializer_list<std::string_view> fragments) const
    {
        for (const Line& line : lines) {
            bool all = true;
            for (std::string_view f : fragments) all = all && line.text.find(f) != std::string::npos;
            if (all) return true;
        }
        return false;
    }

    std::vector<Line> lines;

private:
    std::uint64_t _id = 0;
};
