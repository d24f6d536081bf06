/*
 * Derives the data folder from the binary's own path, which is read from /proc, and answers the
 * caller's fallback when that leads nowhere.
 */
#include "engine/app/PackagedData.h"

#include <system_error>

namespace engine {

std::filesystem::path FindPackagedData(const std::filesystem::path& executable, const std::filesystem::path& fallback)
{
    if (executable.empty()) return fallback;
    const std::filesystem::path installed =
        (executable.parent_path() / ".." / "share" / "spiritpod").lexically_normal();
    // With an error_code a missing or unreadable folder counts as absent instead of throwing.
    std::error_code error;
    if (std::filesystem::is_directory(installed / "resources", error)) return installed;
    return fallback;
}

std::filesystem::path CurrentExecutable()
{
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self;
}

}  // namespace engine
