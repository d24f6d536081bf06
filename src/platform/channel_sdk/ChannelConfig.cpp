/*
 * Decides how placements, level switches and channel values behave. Parse reads JSON through
 * ChannelConfigReader, which writes into a fresh config and throws at the first bad field; Parse
 * turns that into an error text and the defaults, and LoadFile logs it. Placement entries keep
 * unset fields empty, so lookups fall back to the "*" defaults at query time, whatever the order
 * in the file. ApplySetting validates a key and value with CheckSetting, then passes them to the
 * ordinary setters.
 */
#include "platform/channel_sdk/ChannelConfig.h"

#include <charconv>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/AssetFile.h"
#include "engine/ui/Utf8.h"

namespace platform {

using Json = nlohmann::json;

// Reads the file's fields into a config, throwing a SchemaError that names the field at the first
// value that is not what the format allows.
class ChannelConfigReader {
public:
    struct SchemaError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // Fields are written as they are read, so a throw leaves the config half filled and the caller
    // must discard it. Keys missing from the file keep the values the constructor gave.
    static void Read(const Json& root, ChannelConfig& config)
    {
        ExpectObject(root, "the top level");
        OnlyKeys(root, "", {"channel", "exitDialog", "moreGames", "placements", "levelSwitches", "customSwitches", "config"});
        if (root.contains("channel")) config._channel = String(root["channel"], "channel");
        if (root.contains("exitDialog")) config._exitDialog = Bool(root["exitDialog"], "exitDialog");
        if (root.contains("moreGames")) config._moreGames = Bool(root["moreGames"], "moreGames");
        if (root.contains("placements")) ReadPlacements(root["placements"], config);
        if (root.contains("levelSwitches")) ReadLevelSwitches(root["levelSwitches"], config);
        if (root.contains("customSwitches")) ReadStrings(root["customSwitches"], "customSwitches", config._customSwitches);
        if (root.contains("config")) ReadStrings(root["config"], "config", config._values);
    }

private:
    static void ReadPlacements(const Json& node, ChannelConfig& config)
    {
        ExpectObject(node, "placements");
        // Set by the mere presence of the key: with only a "*" entry listed, no placement is known
        // until a setter adds one.
        config._restrictPlacements = true;
        for (const auto& [name, entry] : node.items()) {
            const std::string field = "placements." + name;
            ExpectObject(entry, field);
            OnlyKeys(entry, field, {"ready", "result"});
            ChannelConfig::Placement placement;
            if (entry.contains("ready")) placement.ready = Bool(entry["ready"], field + ".ready");
            if (entry.contains("result")) {
                const std::string text = String(entry["result"], field + ".result");
                placement.result = ParseAdResult(text);
                if (!placement.result)
                    throw SchemaError(field + ".result: \"" + text + "\" is not one of success, failed, notready");
            }
            // The "*" entry never enters _placements. It changes only the defaults it names, so a
            // "*" without "ready" leaves the default readiness as it was.
            if (name == ChannelConfig::AllPlacements) {
                if (placement.ready) config._defaultReady = *placement.ready;
                if (placement.result) config._defaultResult = *placement.result;
            } else {
                config._placements[name] = placement;
            }
        }
    }

    static void ReadLevelSwitches(const Json& node, ChannelConfig& config)
    {
        ExpectObject(node, "levelSwitches");
        for (const auto& [name, entry] : node.items()) {
            const std::string field = "levelSwitches." + name;
            ExpectObject(entry, field);
            OnlyKeys(entry, field, {"default", "levels"});
            ChannelConfig::LevelSwitches switches;
            if (entry.contains("default")) switches.defaultOn = Bool(entry["default"], field + ".default");
            if (entry.contains("levels")) {
                const Json& levels = entry["levels"];
                ExpectObject(levels, field + ".levels");
                for (const auto& [levelText, on] : levels.items()) {
                    int level = 0;
                    const char* end = levelText.data() + levelText.size();
                    // from_chars must use up the whole key: "12a" stops at the a, an empty key has
                    // no number, and one too big for int sets ec; all three are errors. A minus
                    // sign is accepted.
                    if (auto [at, ec] = std::from_chars(levelText.data(), end, level); ec != std::errc{} || at != end)
                        throw SchemaError(field + ".levels: \"" + levelText + "\" is not a level number");
                    switches.levels[level] = Bool(on, field + ".levels." + levelText);
                }
            }
            if (name == ChannelConfig::AllPlacements) {
                config._allLevels = std::move(switches);
            } else {
                config._levelSwitches[name] = std::move(switches);
            }
        }
    }

    static void ReadStrings(const Json& node, const std::string& field, ChannelConfig::Strings& out)
    {
        ExpectObject(node, field);
        // Entries go over those of the constructor, so a "config" with only "Feedback" keeps
        // "PackageMode" at "0".
        for (const auto& [name, value] : node.items()) out[name] = String(value, field + "." + name);
    }

    static void ExpectObject(const Json& node, const std::string& field)
    {
        if (!node.is_object()) throw SchemaError(field + ": expected an object");
    }
    static void OnlyKeys(const Json& node, const std::string& field, std::initializer_list<std::string_view> keys)
    {
        for (const auto& [key, value] : node.items()) {
            bool listed = false;
            for (std::string_view k : keys) listed = listed || k == key;
            // An empty field means the top level and avoids a leading dot: "x: unknown key" there,
            // "placements.game_win.x: unknown key" further down.
            if (!listed) throw SchemaError((field.empty() ? "" : field + ".") + key + ": unknown key");
        }
    }
    static bool Bool(const Json& node, const std::string& field)
    {
        // Nothing is converted: 1 or "true" is an error here, just as a bare 1 is where String
        // expects "1".
        if (!node.is_boolean()) throw SchemaError(field + ": expected true or false");
        return node.get<bool>();
    }
    static std::string String(const Json& node, const std::string& field)
    {
        if (!node.is_string()) throw SchemaError(field + ": expected a string");
        return node.get<std::string>();
    }
};

ChannelConfig::ChannelConfig()
{
    _customSwitches["vlogo"] = "1";
    _values["PackageMode"] = "0";
    _values["Feedback"] = "";
}

ChannelConfigParse ChannelConfig::Parse(std::string_view json)
{
    ChannelConfigParse result;
    try {
        const Json root = Json::parse(json.begin(), json.end(), nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
        ChannelConfigReader::Read(root, result.config);
    } catch (const Json::exception& e) {
        result.error = e.what();
    } catch (const ChannelConfigReader::SchemaError& e) {
        result.error = e.what();
    }
    // The reader may have stopped midway, so its partial work is replaced. An empty error is the
    // sign of success, which works because each SchemaError thrown carries text.
    if (!result.error.empty()) result.config = ChannelConfig{};
    return result;
}

ChannelConfig ChannelConfig::LoadFile(const std::filesystem::path& file)
{
    std::string text;
    if (engine::AssetFile::Read(file, text) != engine::AssetFile::Status::Ok) {
        engine::log::Warn("channel configuration {}: cannot be read; using the defaults", file.string());
        return {};
    }
    ChannelConfigParse parsed = Parse(text);
    if (!parsed.error.empty())
        engine::log::Warn("channel configuration {}: {}; using the defaults", file.string(), parsed.error);
    // After an error this already holds the defaults. A member of a local is not moved implicitly,
    // hence std::move.
    return std::move(parsed.config);
}

const ChannelConfig::Placement* ChannelConfig::FindPlacement(std::string_view placement) const
{
    auto it = _placements.find(placement);
    return it == _placements.end() ? nullptr : &it->second;
}

bool ChannelConfig::IsKnownPlacement(std::string_view placement) const
{
    // These two names are never placements, even when no list restricts the names: "*" only
    // addresses the defaults.
    if (placement.empty() || placement == AllPlacements) return false;
    return !_restrictPlacements || FindPlacement(placement) != nullptr;
}

bool ChannelConfig::IsReady(std::string_view placement) const
{
    const Placement* p = FindPlacement(placement);
    // Tests whether the entry has a value of its own, not what it is, so an own false wins over a
    // default of true. Unknown names get the default too; AdService checks IsKnownPlacement first.
    return p && p->ready ? *p->ready : _defaultReady;
}

AdResult ChannelConfig::GetResult(std::string_view placement) const
{
    const Placement* p = FindPlacement(placement);
    return p && p->result ? *p->result : _defaultResult;
}

void ChannelConfig::SetReady(std::string_view placement, bool ready)
{
    if (placement == AllPlacements) {
        _defaultReady = ready;
        // Only the own readiness is cleared: the entries stay, so their names remain known and
        // keep their own results.
        for (auto& [name, p] : _placements) p.ready.reset();
        return;
    }
    // Indexing creates a missing entry, and that is what makes a new name known once placements
    // are restricted.
    _placements[std::string(placement)].ready = ready;
}

void ChannelConfig::SetResult(std::string_view placement, AdResult result)
{
    if (placement == AllPlacements) {
        _defaultResult = result;
        // Readiness set for single placements is untouched.
        for (auto& [name, p] : _placements) p.result.reset();
        return;
    }
    _placements[std::string(placement)].result = result;
}

bool ChannelConfig::IsLevelSwitchOn(std::string_view placement, int level) const
{
    auto own = _levelSwitches.find(placement);
    if (own != _levelSwitches.end())
        if (auto it = own->second.levels.find(level); it != own->second.levels.end()) return it->second;
    // A "*" level beats a placement's own default: with level 3 off under "*" and the placement's
    // default on, level 3 is off and level 4, listed nowhere, is on.
    if (auto it = _allLevels.levels.find(level); it != _allLevels.levels.end()) return it->second;
    if (own != _levelSwitches.end() && own->second.defaultOn) return *own->second.defaultOn;
    return _allLevels.defaultOn.value_or(true);
}

void ChannelConfig::SetLevelSwitch(std::string_view placement, int level, bool on)
{
    if (placement == AllPlacements) {
        _allLevels.levels[level] = on;
        // Without this an own entry for the level would be found first and hide the new value. Own
        // defaults can stay, as they are consulted after the "*" levels.
        for (auto& [name, switches] : _levelSwitches) switches.levels.erase(level);
        return;
    }
    auto it = _levelSwitches.find(placement);
    if (it == _levelSwitches.end()) it = _levelSwitches.emplace(std::string(placement), LevelSwitches{}).first;
    it->second.levels[level] = on;
}

std::string ChannelConfig::GetCustomSwitch(std::string_view name) const
{
    auto it = _customSwitches.find(name);
    return it == _customSwitches.end() ? std::string{} : it->second;
}

void ChannelConfig::SetCustomSwitch(std::string name, std::string value)
{
    _customSwitches[std::move(name)] = std::move(value);
}

std::string ChannelConfig::GetValue(std::string_view name) const
{
    auto it = _values.find(name);
    return it == _values.end() ? std::string{} : it->second;
}

void ChannelConfig::SetValue(std::string name, std::string value)
{
    _values[std::move(name)] = std::move(value);
}

namespace {

constexpr std::string_view VLogoKey = "vlogo";
constexpr std::string_view PackageModeKey = "PackageMode";
constexpr std::string_view FeedbackKey = "Feedback";
constexpr std::string_view MoreGamesKey = "moreGames";

// Valid UTF-8 without control characters: the feedback text is shown as it is.
bool IsPrintableText(std::string_view text)
{
    // Decode moves pos past each character, and the loop depends on that to end.
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const char32_t c = engine::utf8::Decode(text, pos);
        // A malformed sequence decodes as U+FFFD from one byte; the character itself takes three.
        if (c == engine::utf8::Replacement && pos - start == 1) return false;
        // Refuses line breaks, tabs and DEL as well as 0x80 to 0x9F; 0xA0 and above pass.
        if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return false;
    }
    return true;
}

}  // namespace

const std::vector<std::string>& ChannelConfig::SettingKeys()
{
    // Built on the first call and kept until the program exits, so callers can hold on to the
    // returned reference.
    static const std::vector<std::string> keys = {std::string(VLogoKey), std::string(PackageModeKey),
                                                  std::string(FeedbackKey), std::string(MoreGamesKey)};
    return keys;
}

std::string ChannelConfig::CheckSetting(std::string_view key, std::string_view value)
{
    if (key == VLogoKey) return value == "0" || value == "1" ? "" : "vlogo takes 0 or 1";
    // The length is tested first, so value[0] is read only when it exists, and "10" is refused.
    if (key == PackageModeKey)
        return value.size() == 1 && value[0] >= '0' && value[0] <= '4' ? "" : "PackageMode takes 0, 1, 2, 3 or 4";
    if (key == FeedbackKey) return IsPrintableText(value) ? "" : "Feedback takes UTF-8 text without control characters";
    if (key == MoreGamesKey) return value == "yes" || value == "no" ? "" : "moreGames takes yes or no";
    return "unknown channel setting '" + std::string(key) + "' (vlogo, PackageMode, Feedback, moreGames)";
}

bool ChannelConfig::ApplySetting(std::string_view key, std::string_view value)
{
    // The check comes before any store, so a refused setting leaves everything as it was. It also
    // means the last branch below receives only PackageMode and Feedback; a new key needs its
    // place in SettingKeys, in CheckSetting and, unless it is a plain configuration value, here.
    if (!CheckSetting(key, value).empty()) return false;
    if (key == VLogoKey)
        SetCustomSwitch(std::string(key), std::string(value));
    else if (key == MoreGamesKey)
        SetShowsMoreGames(value == "yes");
    else
        SetValue(std::string(key), std::string(value));
    return true;
}

}  // namespace platform
