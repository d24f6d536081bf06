#pragma once

#include <filesystem>

namespace engine {

// Where the game's packaged data (the folder holding resources/) is. An installed binary keeps it
// at ../share/spiritpod from its own folder (/usr/games/spiritpod reads /usr/share/spiritpod, and
// a package unpacked under any root reads its own copy); a binary with no such folder next to it
// (a build tree) reads `fallback`. The folder is only read: saves go to the data directory.
std::filesystem::path FindPackagedData(const std::filesystem::path& executable, const std::filesystem::path& fallback);

// This process's binary (/proc/self/exe); empty when the system does not tell.
std::filesystem::path CurrentExecutable();

}  // namespace engine
