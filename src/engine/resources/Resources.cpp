/*
 * Loads game content by path under a root folder: JSON templates through registered builders,
 * texts, and pictures as sprites. Callers give paths without the extension; a path must pass a
 * check of its text before AssetFile reads the file. Templates and sprites are cached by path,
 * failed reads included, while texts are read afresh on each call. A builder must be registered
 * before a load needs it, but a load that found none is not cached and can succeed later. The
 * cache owns the templates; callers get plain pointers.
 */
#include "engine/resources/Resources.h"

#include "engine/resources/AssetFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>
#include <stb/stb_image.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {
namespace fs = std::filesystem;

// Judges the text alone, without touching the disk: the path must be relative, separated by '/',
// and made of named parts. "Monsters/Monster3" passes; "/a", "a//b", "a/", "../a" and the empty
// path do not.
bool Resources::IsInsideRoot(std::string_view path)
{
    if (path.empty() || path.front() == '/') return false;
    // A backslash is a separator on Windows and would hide parts from the loop below; a zero
    // character would cut the path short where it is passed on as a C string.
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = path.find('/', start);
        const std::string_view part = path.substr(start, end == std::string_view::npos ? end : end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

namespace {

bool CheckPath(std::string_view path)
{
    if (Resources::IsInsideRoot(path)) return true;
    std::string printable(path);
    for (char& c : printable)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    log::Error("resources: '{}' is not a path inside the resources folder; refused", printable);
    return false;
}

using ReadStatus = AssetFile::Status;

ReadStatus ReadWhole(const fs::path& file, std::string& out)
{
    return AssetFile::Read(file, out);
}

// nlohmann's messages start with "[json.exception.parse_error.101] ": keep only the reason.
std::string_view ParseReason(const char* what)
{
    std::string_view reason(what);
    if (reason.starts_with("[json.exception.")) {
        const std::size_t end = reason.find("] ");
        if (end != std::string_view::npos) reason.remove_prefix(end + 2);
    }
    return reason;
}

std::string_view LastPart(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

Resources::Resources(fs::path root) : _root(std::move(root))
{
    std::error_code ec;
    // The error-code overload does not throw. A missing root is only logged, and the object is
    // still built.
    if (!fs::is_directory(_root, ec)) log::Error("resources: the folder {} does not exist", _root.string());
}

Resources::~Resources() = default;

Resources& Resources::Install(Engine& engine, fs::path root)
{
    return engine.GetContext().Emplace<Resources>(std::move(root));
}

// Registering a folder again replaces its builder, but templates already cached stay as they were
// built.
void Resources::RegisterBuilder(std::string folder, Builder builder)
{
    _builders[std::move(folder)] = std::move(builder);
}

// The nearest enclosing folder wins: "Monsters/Bosses/Big" tries "Monsters/Bosses", then
// "Monsters", then "". A builder registered under "" therefore serves any path that no other
// claims.
const Resources::Builder* Resources::FindBuilder(std::string_view path) const
{
    std::string_view folder = path;
    while (true) {
        const std::size_t slash = folder.rfind('/');
        folder = slash == std::string_view::npos ? std::string_view() : folder.substr(0, slash);
        if (auto it = _builders.find(folder); it != _builders.end()) return &it->second;
        if (folder.empty()) return nullptr;
    }
}

const GameObject* Resources::Load(std::string_view path)
{
    return LoadTemplate(path, true);
}

const GameObject* Resources::LoadTemplate(std::string_view path, bool reportMissing)
{
    // Looked up before the path check, as only paths that passed it are ever stored. A stored null
    // is a remembered failure and is returned without another read.
    if (auto it = _templates.find(path); it != _templates.end()) return it->second.get();
    if (!CheckPath(path)) return nullptr;
    const Builder* builder = FindBuilder(path);
    if (!builder) {
        // Not remembered: the game may register the builder later.
        log::Error("resources: no template builder is registered for '{}'", path);
        return nullptr;
    }
    std::unique_ptr<GameObject> built = Build(path, *builder, reportMissing);
    // Null is stored as well, so a broken file is read and logged once, and a file added later is
    // not noticed under this path.
    return _templates.emplace(std::string(path), std::move(built)).first->second.get();
}

// Reads, parses and builds one template, and returns null after any failure. `reportMissing`
// silences only the missing file; other failures are logged regardless.
std::unique_ptr<GameObject> Resources::Build(std::string_view path, const Builder& builder, bool reportMissing)
{
    const std::string file = std::string(path) + ".json";
    std::string text;
    switch (ReadWhole(_root / file, text)) {
    case ReadStatus::Ok: break;
    case ReadStatus::Missing:
        if (reportMissing) log::Warn("resources: {} not found", file);
        return nullptr;
    case ReadStatus::Failed:
        log::Error("resources: {}: cannot be read", file);
        return nullptr;
    }

    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::exception& e) {
        // A syntax error, or a number too large for any type (out_of_range): both not JSON we can use.
        log::Error("resources: {}: invalid JSON: {}", file, ParseReason(e.what()));
        return nullptr;
    }
    if (!document.is_object()) {
        log::Error("resources: {}: expected an object at the top, found {}", file, document.type_name());
        return nullptr;
    }

    // The reader only points into `document`, and both end with this call, so a builder has to
    // copy whatever it keeps.
    JsonReader content(document, file);
    std::unique_ptr<GameObject> built;
    try {
        built = builder(content, path);
    } catch (const nlohmann::json::exception& e) {
        // A builder reading the JSON directly (GetJson) met a value of the wrong type.
        for (const std::string& error : content.GetErrors()) log::Error("resources: {}", error);
        log::Error("resources: {}: {}", file, ParseReason(e.what()));
        return nullptr;
    }
    // Recorded errors outweigh a built object: the builder may have filled it with neutral values,
    // so it is dropped.
    if (content.HasErrors()) {
        for (const std::string& error : content.GetErrors()) log::Error("resources: {}", error);
        return nullptr;
    }
    if (!built) {
        log::Error("resources: {}: the builder made no template", file);
        return nullptr;
    }
    // Set last, so the file's name replaces any name the builder gave: "Monsters/Monster3" becomes
    // "Monster3".
    built->SetName(std::string(LastPart(path)));
    return built;
}

// Loads prefix + number, counting up from `first`, until a number has no file. Missing files are
// not reported, since the probe after the last number is how the series ends.
std::vector<const GameObject*> Resources::LoadSeries(std::string_view prefix, int first)
{
    std::vector<const GameObject*> series;
    std::size_t loaded = 0;
    for (int n = first;; ++n) {
        const std::string path = std::string(prefix) + std::to_string(n);
        const GameObject* item = LoadTemplate(path, false);
        if (!item) {
            std::error_code ec;
            // A null item has two meanings: with no file the series is over, but a file that is
            // there and failed must not hide the numbers after it.
            if (!IsInsideRoot(path) || !fs::exists(_root / (path + ".json"), ec)) break;
            log::Error("resources: {}.json did not load; number {} of {} is left out", path, n, prefix);
        }
        series.push_back(item);
        if (item) ++loaded;
    }
    log::Info("resources: {}: {} loaded", prefix, loaded);
    return series;
}

// Counts files by presence, without parsing them, and stops at the first gap: with numbers 1, 2
// and 4 present and `first` 1 the result is 2. The number can exceed what LoadSeries reports as
// loaded.
int Resources::CountSeries(std::string_view prefix, int first) const
{
    int count = 0;
    std::error_code ec;
    for (int n = first;; ++n, ++count) {
        const std::string path = std::string(prefix) + std::to_string(n);
        if (!IsInsideRoot(path) || !fs::exists(_root / (path + ".json"), ec)) return count;
    }
}

// Returns nullopt for a refused, missing or unreadable file; an empty file gives an empty string.
std::optional<std::string> Resources::LoadText(std::string_view path)
{
    if (!CheckPath(path)) return std::nullopt;
    const std::string file = std::string(path) + ".txt";
    std::string text;
    switch (ReadWhole(_root / file, text)) {
    case ReadStatus::Ok: break;
    case ReadStatus::Missing: log::Warn("resources: {} not found", file); return std::nullopt;
    case ReadStatus::Failed: log::Error("resources: {}: cannot be read", file); return std::nullopt;
    }
    // Spreadsheet exports often start with a UTF-8 byte order mark; the tables' header must not.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view path)
{
    if (auto it = _sprites.find(path); it != _sprites.end()) return it->second;
    // A refused path is not cached, so it is logged on each call.
    if (!CheckPath(path)) return GetPlaceholder();
    const std::string file = std::string(path) + ".png";
    std::string bytes;
    std::shared_ptr<Sprite> sprite;
    switch (ReadWhole(_root / file, bytes)) {
    case ReadStatus::Missing: log::Warn("resources: {} not found; using the placeholder", file); break;
    case ReadStatus::Failed: log::Error("resources: {}: cannot be read; using the placeholder", file); break;
    case ReadStatus::Ok: {
        int width = 0, height = 0, channels = 0;
        const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
        // Reads only the picture's header: the texture needs its size now, while the pixels can
        // wait until they are asked for.
        if (!stbi_info_from_memory(data, static_cast<int>(bytes.size()), &width, &height, &channels)) {
            log::Error("resources: {}: not a readable picture ({}); using the placeholder", file, stbi_failure_reason());
            break;
        }
        // The file's bytes are kept, a fraction of the decoded picture's: most pictures are never
        // drawn in a session, and a drawn one is decoded for its upload and freed after it.
        auto encoded = std::make_shared<const std::string>(std::move(bytes));
        // The lambda shares the encoded bytes by pointer, so copying the function does not copy
        // the file, and the bytes live as long as the texture keeps its source. It may run more
        // than once, after each release of the pixels.
        auto decode = [encoded, file](std::vector<std::uint8_t>& out) {
            int w = 0, h = 0, n = 0;
            // Four channels whatever the file holds; rows come top to bottom, as Texture keeps them.
            stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(encoded->data()),
                                                    static_cast<int>(encoded->size()), &w, &h, &n, 4);
            // `out` was sized from the header, so the decoded size has to agree or the copy would
            // run past one of the buffers. The cast makes the product a size_t, where a large
            // picture could overflow int.
            const bool whole = pixels && static_cast<std::size_t>(w) * h * 4 == out.size();
            if (whole) std::memcpy(out.data(), pixels, out.size());
            else log::Error("resources: {}: the picture cannot be decoded ({})", file, stbi_failure_reason());
            stbi_image_free(pixels);
            return whole;
        };
        sprite = Sprite::FromTexture(Texture::CreateFromSource(width, height, Texture::Format::Rgba8, std::move(decode)));
        break;
    }
    }
    // The placeholder is cached under this path too, so a missing or broken picture is reported
    // once and not retried.
    if (!sprite) sprite = GetPlaceholder();
    _sprites.emplace(std::string(path), sprite);
    return sprite;
}

// Made on first use and then shared by each path that needs it, so a change to its pixels would
// show in all of them.
std::shared_ptr<Sprite> Resources::GetPlaceholder()
{
    if (!_placeholder) {
        constexpr int Size = 8;
        auto texture = std::make_shared<Texture>(Size, Size, Texture::Format::Rgba8);
        auto& pixels = texture->GetPixels();
        // Four bytes per pixel, in the order red, green, blue, alpha: an opaque magenta that
        // stands out on screen.
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = 255;
            pixels[i + 1] = 0;
            pixels[i + 2] = 255;
            pixels[i + 3] = 255;
        }
        _placeholder = Sprite::FromTexture(std::move(texture));
    }
    return _placeholder;
}

}  // namespace engine
