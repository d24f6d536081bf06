#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

#include <fmt/format.h>

namespace engine::log {

enum class Level { Debug, Info, Warn, Error };

// Sends log lines to stderr and, once OpenFile succeeded, to a file. Safe before any set-up. Every
// line is flushed as it is written. OpenFile keeps what the file held (the previous run's log) as
// "<file>.1", replacing an older one, and starts the file empty.
void OpenFile(const std::filesystem::path& file);
void SetLevel(Level level);
void Write(Level level, std::string_view message);

template <class... Args>
void Debug(fmt::format_string<Args...> f, Args&&... args)
{
    Write(Level::Debug, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Info(fmt::format_string<Args...> f, Args&&... args)
{
    Write(Level::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Warn(fmt::format_string<Args...> f, Args&&... args)
{
    Write(Level::Warn, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> f, Args&&... args)
{
    Write(Level::Error, fmt::format(f, std::forward<Args>(args)...));
}

// Counts the lines written at each level since start; tests read it to check that a fault was
// reported.
std::size_t GetCount(Level level);

// Also hands every line written from now on, whatever its level, to `listener` (tests check what a
// fault reported). Listeners run inside Write under the log's lock: they must not log. The returned
// id removes the listener.
using Listener = std::function<void(Level, std::string_view message)>;
std::uint64_t AddListener(Listener listener);
void RemoveListener(std::uint64_t id);

}  // namespace engine::log
