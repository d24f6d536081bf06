#pragma once

#include <filesystem>

namespace engine {

// Where the game keeps its preferences and log by default: $XDG_DATA_HOME/spiritpod when that
// variable holds an absolute path (relative ones are invalid by the XDG rules and ignored), else
// ~/.local/share/spiritpod with ~ from $HOME; with neither variable set (a phone), SDL's
// preference path for the app (created by SDL); failing that, ~/.local/share/spiritpod with ~ from
// the user's entry in the password database. Empty when no home directory can be found. Otherwise
// the directory is not created here.
std::filesystem::path DefaultDataDirectory();

}  // namespace engine
