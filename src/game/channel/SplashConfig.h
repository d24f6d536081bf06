#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The launch splash's configuration: a text file in the packaged data folder whose whole text is the
// resource path of the splash picture ("Splash/Splash", the ".png" optional), like every picture of
// the game a path inside the resources folder.
class SplashConfig {
public:
    static constexpr std::string_view FileName = "SplashConfig.txt";

    // The picture's resource path (without ".png"), or none, with one log line saying why, when the
    // file cannot be read, its text (trimmed of spaces, line ends and a UTF-8 mark) is empty, is an
    // absolute path, has an empty, "." or ".." part or a backslash, or names no picture file under
    // `resourcesRoot`.
    static std::optional<std::string> ReadPicturePath(const std::filesystem::path& configFile,
                                                      const std::filesystem::path& resourcesRoot);
};
