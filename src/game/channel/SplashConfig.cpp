/*
 * Turns the text of the splash configuration into a checked resource path. The text is trimmed,
 * loses its extension, and is then tested for content, for staying inside the resources folder and
 * for an existing picture; the first test that fails logs and returns none.
 */
#include "game/channel/SplashConfig.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/resources/AssetFile.h"
#include "engine/resources/Resources.h"

namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view PictureExtension = ".png";

std::string_view Trim(std::string_view text)
{
    // The mark goes first, because it is not in Blank and would otherwise shield any spaces that
    // follow it.
    if (text.starts_with(Utf8Mark)) text.remove_prefix(Utf8Mark.size());
    constexpr std::string_view Blank = " \t\r\n";
    const std::size_t first = text.find_first_not_of(Blank);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(Blank);
    // The result is a view into the caller's text, which must outlive it.
    return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<std::string> SplashConfig::ReadPicturePath(const std::filesystem::path& configFile,
                                                         const std::filesystem::path& resourcesRoot)
{
    std::string text;
    if (engine::AssetFile::Read(configFile, text) != engine::AssetFile::Status::Ok) {
        engine::log::Warn("splash: cannot read {}; the default splash is shown", configFile.string());
        return std::nullopt;
    }
    std::string_view path = Trim(text);
    if (path.ends_with(PictureExtension)) path.remove_suffix(PictureExtension.size());
    // Tested after the extension is removed, so a text of just ".png" counts as empty too.
    if (path.empty()) {
        engine::log::Warn("splash: {} names no picture; the default splash is shown", configFile.string());
        return std::nullopt;
    }
    // This must precede the join below, where an absolute path would replace resourcesRoot
    // altogether.
    if (!engine::Resources::IsInsideRoot(path)) {
        engine::log::Warn("splash: '{}' in {} is not a path inside the resources folder; the default splash is shown",
                          path, configFile.string());
        return std::nullopt;
    }
    std::error_code ec;
    const std::filesystem::path picture = resourcesRoot / (std::string(path) + std::string(PictureExtension));
    // With the error code the check does not throw; a path that cannot be examined counts as
    // missing.
    if (!std::filesystem::is_regular_file(picture, ec)) {
        engine::log::Warn("splash: the picture '{}' named by {} does not exist; the default splash is shown", path,
                          configFile.string());
        return std::nullopt;
    }
    return std::string(path);
}
