#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/time/DateTime.h"

namespace engine {
class Scene;
}

// Small shared functions of the reward features, the table readers and combat. Random draws take
// the engine's generator explicitly, so that seeded runs repeat.
class CommonTools {
public:
    // --- random draws ---
    // True when a uniform real number in [1, 100] is below `probability` (a percentage).
    static bool RandomProbability(float probability, engine::Random& random);
    // An index drawn with chance weight / sum; 0 for lists of at most one element or no usable sum.
    static int RandomProbability(const std::vector<int>& listProps, engine::Random& random);
    // The element at a uniformly drawn index; none (and no draw) for an empty list.
    template <class T>
    static const T* ListRandomItem(const std::vector<T>& list, engine::Random& random)
    {
        if (list.empty()) return nullptr;
        return &list[static_cast<std::size_t>(random.Range(std::int64_t{0}, static_cast<std::int64_t>(list.size())))];
    }

    // --- dates and times (local date-times of the device) ---
    // The game's "now": the scene's engine::Clock (which tests and the driver set and move). A scene
    // without a clock reads the device's local time.
    static engine::DateTime Now(const engine::Scene* scene);
    static bool IsSameDay(const engine::DateTime& time1, const engine::DateTime& time2);
    // The calendar date of `compare` is strictly earlier than that of `target`.
    static bool CompareDay(const engine::DateTime& compare, const engine::DateTime& target);
    // A new calendar day, or with calulate24Hours at least 24 hours in between.
    static bool IsNewDay(const engine::DateTime& before, const engine::DateTime& after, bool calulate24Hours);
    // The time of day of `compare` is at or before that of `target`.
    static bool CompareInOneDay(const engine::DateTime& compare, const engine::DateTime& target);
    static double InverseSeconds(const engine::DateTime& before, const engine::DateTime& after);
    static double InverseHours(const engine::DateTime& before, const engine::DateTime& after);
    // The Unix time of a local date-time, and back (the text is a whole number of seconds; none
    // when it is not).
    static long long DateTimeToStamp(const engine::DateTime& time);
    static std::optional<engine::DateTime> StampToDateTime(std::string_view timeStamp);

    // --- time texts ---
    // "mm:ss", or "hh:mm:ss" with hours; the seconds are rounded, the rest truncated.
    static std::string FloatToTimeFormat(float seconds, bool hasHour);

    // --- text conversions (failures are logged and give 0 / none) ---
    static int StringConverInt(std::string_view str);
    static float StringConverFloat(std::string_view str);
    static bool StringConverBool(std::string_view str);
    static std::optional<std::vector<int>> SplitIntBySign(std::string_view str, char sign);
    static std::optional<std::vector<float>> SplitFloatBySign(std::string_view str, char sign);
    // The enumerator named `str` ignoring case, or the zero value. T must have EnumNames(T).
    template <class T>
    static T StringConvertStruct(std::string_view str)
    {
        const auto names = EnumNames(T{});
        for (std::size_t i = 0; i < names.size(); ++i)
            if (EqualsIgnoreCase(names[i], str)) return static_cast<T>(i);
        return T{};
    }

    // Strict parses without logging: the whole text (surrounding spaces allowed) must be a number.
    static std::optional<int> TryParseInt(std::string_view str);
    static std::optional<float> TryParseFloat(std::string_view str);
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);

    // --- geometry ---
    static engine::Vector3 Bezier2(const engine::Vector3& startPos, const engine::Vector3& controlPos,
                                   const engine::Vector3& endPos, float t);
    // pointCount points at t = i / pointCount; the end point itself is not included.
    static std::vector<engine::Vector3> Bezier2Path(const engine::Vector3& startPos, const engine::Vector3& controlPos,
                                                    const engine::Vector3& endPos, int pointCount);
    static engine::Vector3 GetPoint(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                                    float t);
    static float GetAcceleratedSpeed(float initSpeed, float lastSpeed, float dis);
    static engine::Vector3 Vector3X(engine::Vector3 v, float value) { return {value, v.y, v.z}; }
    static engine::Vector3 Vector3Y(engine::Vector3 v, float value) { return {v.x, value, v.z}; }
    static engine::Vector3 Vector3Z(engine::Vector3 v, float value) { return {v.x, v.y, value}; }
    static engine::Vector2 Vector2X(engine::Vector2 v, float value) { return {value, v.y}; }
    static engine::Vector2 Vector2Y(engine::Vector2 v, float value) { return {v.x, value}; }

    // --- other ---
    // The first digit and the Chinese unit of the digit count, from five digits up ("5万").
    static std::string CnCurrencyUnit(std::uint64_t amount);
    static void Log(std::string_view text);
    static bool AddTxtTextByFileInfo(const std::string& path, std::string_view txt);
};
