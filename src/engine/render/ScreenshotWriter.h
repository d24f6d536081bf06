#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/render/FrameImage.h"

namespace engine {

// Writes PNG files on a worker thread, so that encoding (tens of milliseconds for a full window)
// stays off the frame. Flush waits until everything queued is on disk.
class ScreenshotWriter {
public:
    ScreenshotWriter() = default;
    ~ScreenshotWriter();  // finishes the queued writes
    ScreenshotWriter(const ScreenshotWriter&) = delete;
    ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

    void Enqueue(std::filesystem::path path, FrameImage image);
    // Waits for the queue to drain. False if a write failed since the last Flush (each failure is
    // also logged with its path).
    bool Flush();

    // Encodes and writes at once, on the calling thread. Creates missing parent folders.
    static bool WritePng(const std::filesystem::path& path, const FrameImage& image);

private:
    void Run(std::stop_token stop);

    std::mutex _mutex;
    std::condition_variable_any _wake;
    std::condition_variable _drained;
    std::deque<std::pair<std::filesystem::path, FrameImage>> _queue;
    int _busy = 0;
    bool _failed = false;
    std::jthread _worker;  // started by the first Enqueue; last member, so it stops first
};

}  // namespace engine
