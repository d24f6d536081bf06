/*
 * Stateless helpers for weighted draws, date arithmetic, text parsing, curves and small log and
 * file output. Parsing is layered: the TryParse functions check the whole text and give nothing on
 * failure, the StringConver number functions turn that into a log entry and a zero, and the Split
 * functions apply a TryParse function to each part. The random draws take their generator from the
 * caller and Now prefers the scene's clock, so results can be repeated.
 */
#include "game/infra/CommonTools.h"

#include <array>
#include <charconv>
#include <cmath>
#include <ctime>
#include <fstream>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/time/Clock.h"

// Returns a view into the caller's text, so the result lives only as long as that text. The number
// parsers need it because from_chars does not skip leading white space.
static std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

bool CommonTools::RandomProbability(float probability, engine::Random& random)
{
    return random.Range(1.0f, 100.0f) < probability;
}

// Lays the weights end to end from 0 and returns the index whose interval holds the draw. For {2,
// 3, 5} the sum is 10, and a draw of 4 falls in [2, 5), which is index 1. A weight of 0 has an
// empty interval, so no draw can land in it.
int CommonTools::RandomProbability(const std::vector<int>& listProps, engine::Random& random)
{
    // This return and the one for an unusable sum come before the draw, so they leave a seeded
    // sequence where it was.
    if (listProps.size() <= 1) return 0;
    // Summed in 64 bits, as several large int weights could overflow an int.
    std::int64_t sum = 0;
    for (int w : listProps) sum += w;
    if (sum <= 0) return 0;
    // Sums that fit an int draw as they always did, so seeded runs repeat; wider ones draw 64-bit.
    const std::int64_t r = sum <= std::numeric_limits<int>::max() ? random.Range(0, static_cast<int>(sum))
                                                                   : random.Range(std::int64_t{0}, sum);
    std::int64_t total = 0;
    for (std::size_t i = 0; i < listProps.size(); ++i) {
        if (total <= r && r < total + listProps[i]) return static_cast<int>(i);
        total += listProps[i];
    }
    // With weights of 0 and above the intervals cover the whole range of the draw, so the loop has
    // already returned.
    return 0;
}

bool CommonTools::IsSameDay(const engine::DateTime& time1, const engine::DateTime& time2)
{
    return time1.GetDate() == time2.GetDate();
}

bool CommonTools::CompareDay(const engine::DateTime& compare, const engine::DateTime& target)
{
    return compare.GetDate() < target.GetDate();
}

// The two modes can disagree: from 23:00 to 01:00 the next morning is a new day by the calendar,
// but not with calulate24Hours, as only two hours have passed.
bool CommonTools::IsNewDay(const engine::DateTime& before, const engine::DateTime& after, bool calulate24Hours)
{
    if (!calulate24Hours) return CompareDay(before, after);
    // The division drops the part of a day: 86399 seconds give 0 and 86400 give 1. An earlier
    // `after` gives no positive number and so false.
    return engine::DateTime::SecondsBetween(before, after) / 86400 > 0;
}

// The dates play no part, so 08:00 tomorrow counts as before 09:00 today.
bool CommonTools::CompareInOneDay(const engine::DateTime& compare, const engine::DateTime& target)
{
    return compare.GetSecondsOfDay() <= target.GetSecondsOfDay();
}

// The sign is kept: the result is negative when `after` is the earlier time.
double CommonTools::InverseSeconds(const engine::DateTime& before, const engine::DateTime& after)
{
    return static_cast<double>(engine::DateTime::SecondsBetween(before, after));
}

double CommonTools::InverseHours(const engine::DateTime& before, const engine::DateTime& after)
{
    return InverseSeconds(before, after) / 3600.0;
}

long long CommonTools::DateTimeToStamp(const engine::DateTime& time)
{
    return time.ToUnixSeconds();
}

std::optional<engine::DateTime> CommonTools::StampToDateTime(std::string_view timeStamp)
{
    timeStamp = Trim(timeStamp);
    long long seconds = 0;
    const auto [end, ec] = std::from_chars(timeStamp.data(), timeStamp.data() + timeStamp.size(), seconds);
    // from_chars stops at the first character that does not fit, so the end check is what refuses
    // a text like "12a"; a number out of range shows in ec.
    if (timeStamp.empty() || ec != std::errc{} || end != timeStamp.data() + timeStamp.size()) {
        engine::log::Error("time stamp '{}' is not a number of seconds", timeStamp);
        return std::nullopt;
    }
    return engine::DateTime::FromUnixSeconds(seconds);
}

// With hasHour, 3725 seconds give "01:02:05": the remainder of 60 is 5, the 125 seconds left
// within the hour make 2 whole minutes, and 3725 / 3600 rounds down to 1.
std::string CommonTools::FloatToTimeFormat(float seconds, bool hasHour)
{
    const long long secondsPart = std::llround(std::fmod(seconds, 60.0f));
    const long long minutesPart = static_cast<long long>(std::floor(std::fmod(seconds, 3600.0f) / 60.0f));
    if (hasHour) {
        const long long hours = static_cast<long long>(std::floor(seconds / 3600.0f));
        return fmt::format("{:02}:{:02}:{:02}", hours, minutesPart, secondsPart);
    }
    return fmt::format("{:02}:{:02}", minutesPart, secondsPart);
}

std::optional<int> CommonTools::TryParseInt(std::string_view str)
{
    str = Trim(str);
    // from_chars takes a minus sign but no plus sign, so a leading plus has to go first.
    if (!str.empty() && str.front() == '+') str.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(str.data(), str.data() + str.size(), value);
    if (str.empty() || ec != std::errc{} || end != str.data() + str.size()) return std::nullopt;
    return value;
}

std::optional<float> CommonTools::TryParseFloat(std::string_view str)
{
    str = Trim(str);
    if (!str.empty() && str.front() == '+') str.remove_prefix(1);
    float value = 0;
    // from_chars reads a point as the decimal mark whatever the locale, so the same text parses
    // alike on each device.
    const auto [end, ec] = std::from_chars(str.data(), str.data() + str.size(), value);
    if (str.empty() || ec != std::errc{} || end != str.data() + str.size()) return std::nullopt;
    return value;
}

// A 0 can be a real value or a failure; a caller that must tell them apart needs TryParseInt.
int CommonTools::StringConverInt(std::string_view str)
{
    if (auto v = TryParseInt(str)) return *v;
    engine::log::Error("string can't convert to int");
    return 0;
}

float CommonTools::StringConverFloat(std::string_view str)
{
    if (auto v = TryParseFloat(str)) return *v;
    engine::log::Error("string can't convert to float");
    return 0;
}

// Folds only the letters A to Z, independent of the locale; other bytes, such as those of accented
// or Chinese characters, have to match exactly.
bool CommonTools::EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Any text other than "true" is false without a log entry, including "1" and a "true" with spaces
// around it, as nothing is trimmed here.
bool CommonTools::StringConverBool(std::string_view str)
{
    return EqualsIgnoreCase(str, "true");
}

// Cuts the text at each sign and then parses the parts, all or nothing. "1,2,3" cut at commas
// gives three values, while "1,,2" and "1,2," contain an empty part, which does not parse and
// drops the whole list.
template <class T, class Parse>
static std::optional<std::vector<T>> SplitBySign(std::string_view str, char sign, Parse parse, const char* what)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = str.find(sign, start);
        parts.push_back(str.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    // A text without the sign is a single part and is refused, even when it is a valid number.
    if (parts.size() < 2) {
        engine::log::Warn("check the sign");
        return std::nullopt;
    }
    std::vector<T> values;
    values.reserve(parts.size());
    for (std::string_view part : parts) {
        std::optional<T> v = parse(part);
        if (!v) {
            engine::log::Error("{}can't parse to {}", part, what);
            return std::nullopt;
        }
        values.push_back(*v);
    }
    return values;
}

std::optional<std::vector<int>> CommonTools::SplitIntBySign(std::string_view str, char sign)
{
    return SplitBySign<int>(str, sign, TryParseInt, "int");
}

std::optional<std::vector<float>> CommonTools::SplitFloatBySign(std::string_view str, char sign)
{
    return SplitBySign<float>(str, sign, TryParseFloat, "float");
}

// The three weights add up to 1 for any t; at 0.5 they are 0.25, 0.5 and 0.25. The curve touches
// startPos at 0 and endPos at 1 but is only pulled towards controlPos.
engine::Vector3 CommonTools::Bezier2(const engine::Vector3& startPos, const engine::Vector3& controlPos,
                                     const engine::Vector3& endPos, float t)
{
    return (1 - t) * (1 - t) * startPos + 2 * t * (1 - t) * controlPos + t * t * endPos;
}

std::vector<engine::Vector3> CommonTools::Bezier2Path(const engine::Vector3& startPos, const engine::Vector3& controlPos,
                                                      const engine::Vector3& endPos, int pointCount)
{
    std::vector<engine::Vector3> path;
    // Also keeps a negative count from becoming a huge size in reserve. With a count of 4 the loop
    // takes t = 0, 0.25, 0.5 and 0.75.
    if (pointCount < 1) return path;
    path.reserve(static_cast<std::size_t>(pointCount));
    for (int i = 0; i < pointCount; ++i)
        path.push_back(Bezier2(startPos, controlPos, endPos, static_cast<float>(i) / pointCount));
    return path;
}

// The same curve as Bezier2 with p1 as the control point, reached by interpolating between two
// interpolated points instead of by weights.
engine::Vector3 CommonTools::GetPoint(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                                      float t)
{
    const engine::Vector3 a = glm::mix(p0, p1, t);
    const engine::Vector3 b = glm::mix(p1, p2, t);
    return glm::mix(a, b, t);
}

// Solves v² = u² + 2as for the acceleration: from speed 2 to 4 over a distance of 3 gives (16 - 4)
// / 6 = 2. It is negative when slowing down, and dis must not be 0.
float CommonTools::GetAcceleratedSpeed(float initSpeed, float lastSpeed, float dis)
{
    return (lastSpeed * lastSpeed - initSpeed * initSpeed) / (2 * dis);
}

std::string CommonTools::CnCurrencyUnit(std::uint64_t amount)
{
    static constexpr std::array<const char*, 20> Units = {
        "万", "十万", "百万", "千万", "亿", "十亿", "百亿", "千亿", "兆", "十兆",
        "百兆", "千兆", "京", "十京", "百京", "垓", "十垓", "百垓", "千垓", "秭"};
    const std::string digits = std::to_string(amount);
    if (digits.size() < 5) return digits;
    // Five digits take the first unit and each further digit the next one, so 52300 gives "5万";
    // the digits after the first are dropped, not rounded. A 64-bit amount has at most 20 digits,
    // which is index 15 and inside the table.
    const std::size_t unit = std::min(digits.size() - 5, Units.size() - 1);
    return digits.substr(0, 1) + Units[unit];
}

void CommonTools::Log(std::string_view text)
{
    engine::log::Debug("[CommonTools] {}", text);
}

bool CommonTools::AddTxtTextByFileInfo(const std::string& path, std::string_view txt)
{
    // Appending creates a missing file but no missing directory. Binary mode keeps the line end a
    // single byte on each platform.
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (!out) {
        engine::log::Error("cannot append to {}", path);
        return false;
    }
    out << txt << '\n';
    return static_cast<bool>(out);
}

engine::DateTime CommonTools::Now(const engine::Scene* scene)
{
    // A null scene is allowed and takes the same way as a scene without a clock.
    if (const engine::Clock* clock = scene ? scene->GetContext().Get<engine::Clock>() : nullptr) return clock->Now();
    return engine::DateTime::FromUnixSeconds(static_cast<std::int64_t>(std::time(nullptr)));
}
