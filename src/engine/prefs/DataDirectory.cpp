#include "engine/prefs/DataDirectory.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <pwd.h>
#include <unistd.h>

namespace engine {

namespace {

std::filesystem::path UsersEntryHome()
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

}  // namespace

std::filesystem::path DefaultDataDirectory()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        std::filesystem::path base(xdg);
        if (base.is_absolute()) return base / "spiritpod";
    }
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "spiritpod";
    // No XDG and no HOME, as on a phone: SDL knows the app's own storage (it creates the folder).
    // SDL would read a relative or empty XDG_DATA_HOME, so only when that is not set at all.
    if (!std::getenv("XDG_DATA_HOME")) {
        if (char* pref = SDL_GetPrefPath("", "spiritpod")) {
            std::string path(pref);
            SDL_free(pref);
            while (path.size() > 1 && path.back() == '/') path.pop_back();
            return path;
        }
    }
    std::filesystem::path home = UsersEntryHome();
    if (home.empty()) return {};
    return home / ".local" / "share" / "spiritpod";
}

}  // namespace engine
