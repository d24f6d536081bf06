/*
 * Sends the engine's messages to stderr and, once OpenFile has succeeded, to a log file too, while
 * counting them per level and passing them to registered listeners. One lazily built Logger holds
 * all of this state. Its mutex guards the listener list, whereas the counts and the hasListeners
 * flag are atomics that Write can touch without locking.
 */
#include "engine/core/Log.h"

#include <array>
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine::log {
namespace {

// The process's one logger: logging is the single piece of state every layer shares.
struct Logger {
    std::shared_ptr<spdlog::logger> logger;
    // Indexed by the numeric value of Level, so the size must cover every level.
    std::array<std::atomic<std::size_t>, 4> counts{};
    std::mutex mutex;
    std::vector<std::pair<std::uint64_t, Listener>> listeners;  // guarded by mutex
    std::uint64_t nextListenerId = 0;
    // Mirrors whether the list is non-empty, letting Write skip the mutex when nobody listens.
    std::atomic<bool> hasListeners{false};

    Logger()
    {
        auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        logger = std::make_shared<spdlog::logger>("spiritpod", console);
        logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        logger->set_level(spdlog::level::info);
        // Every line reaches the file at once, so a crash loses none of the lines before it.
        logger->flush_on(spdlog::level::trace);
    }
};

// Built on the first call, so code running during static initialization can log as well.
Logger& Get()
{
    static Logger instance;
    return instance;
}

spdlog::level::level_enum ToSpd(Level level)
{
    switch (level) {
    case Level::Debug: return spdlog::level::debug;
    case Level::Info: return spdlog::level::info;
    case Level::Warn: return spdlog::level::warn;
    case Level::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void OpenFile(const std::filesystem::path& file)
{
    Logger& l = Get();
    std::lock_guard lock(l.mutex);
    // The last run's log is what a player who saw a crash sends: it survives this run's start.
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::filesystem::path previous = file;
        // += appends to the name without a separator: "game.log" becomes "game.log.1", where /=
        // would name an entry inside a folder.
        previous += ".1";
        std::filesystem::rename(file, previous, ec);
        if (ec) l.logger->warn("cannot keep the last log as {}: {}", previous.string(), ec.message());
    }
    try {
        // The second argument empties the file on opening. A failure to open throws and is caught
        // below, so the run goes on with the console alone.
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.string(), true);
        sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        l.logger->sinks().push_back(sink);
    } catch (const spdlog::spdlog_ex& e) {
        l.logger->warn("cannot open the log file {}: {}", file.string(), e.what());
    }
}

void SetLevel(Level level)
{
    Get().logger->set_level(ToSpd(level));
}

// SetLevel filters only what the sinks print: a Debug message hidden at Info still raises its
// count and reaches the listeners.
void Write(Level level, std::string_view message)
{
    Logger& l = Get();
    l.counts[static_cast<int>(level)]++;
    l.logger->log(ToSpd(level), message);
    if (l.hasListeners) {
        std::lock_guard lock(l.mutex);
        for (auto& [id, listener] : l.listeners) listener(level, message);
    }
}

std::size_t GetCount(Level level)
{
    return Get().counts[static_cast<int>(level)];
}

std::uint64_t AddListener(Listener listener)
{
    Logger& l = Get();
    std::lock_guard lock(l.mutex);
    // Ids start at 1 and aren't reused, so a stale id can't remove a later listener.
    l.listeners.emplace_back(++l.nextListenerId, std::move(listener));
    l.hasListeners = true;
    return l.nextListenerId;
}

void RemoveListener(std::uint64_t id)
{
    Logger& l = Get();
    std::lock_guard lock(l.mutex);
    std::erase_if(l.listeners, [id](const auto& entry) { return entry.first == id; });
    l.hasListeners = !l.listeners.empty();
}

}  // namespace engine::log
