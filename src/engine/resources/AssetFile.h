#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The one way the game reads a packaged file (content JSON, tables, the forbidden words, the
// splash configuration and picture, the channel configuration, fonts): through SDL's file streams,
// which read a relative path from the APK's assets on Android and from the file system elsewhere.
// Nothing here needs SDL to be initialised.
class AssetFile {
public:
    enum class Status {
        Ok,
        Missing,  // no such file (a folder counts as none)
        Failed,   // there, but it cannot be read
    };

    // Replaces `bytes` with the whole file; on failure leaves them empty.
    static Status Read(const std::filesystem::path& file, std::string& bytes);
};

}  // namespace engine
