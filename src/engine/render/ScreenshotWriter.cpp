/*
 * Writes queued pictures as PNG files on one worker thread. Enqueue starts the worker on first use
 * and wakes it, Run takes the jobs in order, and Flush waits until none is queued or being
 * written. The mutex guards the queue, _busy and _failed.
 */
#include "engine/render/ScreenshotWriter.h"

#include <cstring>
#include <system_error>

#include "engine/core/Log.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

ScreenshotWriter::~ScreenshotWriter()
{
    Flush();
}

void ScreenshotWriter::Enqueue(std::filesystem::path path, FrameImage image)
{
    std::lock_guard lock(_mutex);
    _queue.emplace_back(std::move(path), std::move(image));
    if (!_worker.joinable()) _worker = std::jthread([this](std::stop_token stop) { Run(stop); });
    _wake.notify_one();
}

bool ScreenshotWriter::Flush()
{
    std::unique_lock lock(_mutex);
    // A job leaves the queue before it is written, so an empty queue alone does not mean that its
    // file is finished.
    _drained.wait(lock, [this] { return _queue.empty() && _busy == 0; });
    const bool ok = !_failed;
    _failed = false;
    return ok;
}

void ScreenshotWriter::Run(std::stop_token stop)
{
    std::unique_lock lock(_mutex);
    while (true) {
        // False comes back only when a stop is requested and the queue is empty, so jobs still
        // queued are written first.
        if (!_wake.wait(lock, stop, [this] { return !_queue.empty(); })) return;
        auto job = std::move(_queue.front());
        _queue.pop_front();
        ++_busy;
        // Unlocked while encoding, so that Enqueue does not hold up the frame.
        lock.unlock();
        const bool ok = WritePng(job.first, job.second);
        lock.lock();
        --_busy;
        if (!ok) _failed = true;
        if (_queue.empty() && _busy == 0) _drained.notify_all();
    }
}

bool ScreenshotWriter::WritePng(const std::filesystem::path& path, const FrameImage& image)
{
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() < rowBytes * image.height) {
        log::Error("screenshot {}: no picture to write", path.string());
        return false;
    }
    std::error_code ec;
    // The error code keeps this from throwing; if the folder is missing, the write below fails and
    // is logged.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);

    const std::uint8_t* pixels = image.pixels.data();
    std::vector<std::uint8_t> flipped;
    if (image.bottomUp) {
        flipped.resize(rowBytes * image.height);
        // Rows are copied in reverse: with a height of 3, row 0 comes from row 2.
        for (int y = 0; y < image.height; ++y)
            std::memcpy(&flipped[rowBytes * y], &image.pixels[rowBytes * (image.height - 1 - y)], rowBytes);
        pixels = flipped.data();
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, pixels, static_cast<int>(rowBytes))) {
        log::Error("screenshot {}: cannot write the file", path.string());
        return false;
    }
    return true;
}

}  // namespace engine
