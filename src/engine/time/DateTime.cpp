/*
 * Does calendar arithmetic by mapping date-time fields to a count of days or seconds from
 * 1970/01/01 and back, without regard to time zones. Only ToUnixSeconds and FromUnixSeconds
 * consult the device's zone rules, through the C library. IsValid decides which fields may form a
 * DateTime: Make, and Parse through it, return nothing for bad ones, while the constructor merely
 * asserts. Conversions from a count of seconds clamp to MinValue or MaxValue when the result falls
 * outside the supported years.
 */
#include "engine/time/DateTime.h"

#include <cassert>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

// Howard Hinnant's days_from_civil / civil_from_days: exact for the whole proleptic Gregorian range.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end.
    y -= m <= 2;
    // Subtracting 399 makes the division round down for negative years: -1 gives era -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);                 // [0, 399]
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;  // [0, 365]
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;            // [0, 146096]
    // For 1970/01/01 the shifted year is 1969, so era is 4, yoe 369, doy 306 and doe 135080; 4 *
    // 146097 + 135080 - 719468 is 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    std::int64_t year;
    unsigned month;
    unsigned day;
};

// The inverse of DaysFromCivil, using the same March-based years and 400-year eras of 146097 days.
Civil CivilFromDays(std::int64_t z)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);                    // [0, 146096]
    // The corrections take out leap days before dividing by 365. On an era's last day, 146096,
    // this is (146096 - 100 + 4 - 1) / 365 = 399, where a plain division would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);  // [0, 365]
    // Month 0 is March. Day 306 of the shifted year gives mp 10, d 1 and m 1, which is January 1,
    // and the return below moves the year forward by one.
    const unsigned mp = (5 * doy + 2) / 153;                       // [0, 11]
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;               // [1, 31]
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;                  // [1, 12]
    return {y + (m <= 2), m, d};
}

// Second 60 is refused, which is why FromUnixSeconds folds a leap second before constructing.
bool IsValid(int year, int month, int day, int hour, int minute, int second)
{
    return year >= DateTime::MinYear && year <= DateTime::MaxYear && month >= 1 && month <= 12 && day >= 1 &&
           day <= DateTime::DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
           second >= 0 && second <= 59;
}

// Reads 1..maxDigits decimal digits at `pos`; none if there is no digit or more than maxDigits.
std::optional<int> ReadNumber(std::string_view text, std::size_t& pos, int maxDigits)
{
    int value = 0;
    int digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        // The digit limit also keeps the value far from int overflow. A refusal leaves pos inside
        // the number, so the caller has to give up on the text.
        if (++digits > maxDigits) return std::nullopt;
        value = value * 10 + (text[pos] - '0');
        ++pos;
    }
    if (digits == 0) return std::nullopt;
    return value;
}

// Moves pos only on a match, so callers can try one separator after another at the same place.
bool Accept(std::string_view text, std::size_t& pos, char c)
{
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

std::string_view Trim(std::string_view s)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second)
    : _year(static_cast<std::int16_t>(year)),
      _month(static_cast<std::int8_t>(month)),
      _day(static_cast<std::int8_t>(day)),
      _hour(static_cast<std::int8_t>(hour)),
      _minute(static_cast<std::int8_t>(minute)),
      _second(static_cast<std::int8_t>(second))
{
    // Tests the ints as passed, not the narrowed fields: a month of 260 would otherwise be stored
    // as 4 and look valid. Where asserts are compiled out nothing is checked, so unchecked input
    // belongs in Make.
    assert(IsValid(year, month, day, hour, minute, second) && "invalid date-time fields");
}

std::optional<DateTime> DateTime::Make(int year, int month, int day, int hour, int minute, int second)
{
    if (!IsValid(year, month, day, hour, minute, second)) return std::nullopt;
    return DateTime(year, month, day, hour, minute, second);
}

bool DateTime::IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Guards the table index; the 0 means that no day fits such a month.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

DayOfWeek DateTime::GetDayOfWeek() const
{
    // 1970/01/01 was a Thursday.
    const std::int64_t days = GetCivilDays();
    // Day 0 gives 4, Thursday; day -1 gives (-1 + 7 + 4) % 7 = 3, Wednesday. Adding 7 keeps
    // negative remainders in range, and the cast relies on the enum counting from Sunday as 0.
    const std::int64_t weekday = ((days % 7) + 7 + 4) % 7;
    return static_cast<DayOfWeek>(weekday);
}

std::int64_t DateTime::GetCivilDays() const
{
    return DaysFromCivil(_year, static_cast<unsigned>(_month), static_cast<unsigned>(_day));
}

DateTime DateTime::FromCivilSeconds(std::int64_t seconds)
{
    static const std::int64_t minSeconds = MinValue().GetCivilSeconds();
    static const std::int64_t maxSeconds = MaxValue().GetCivilSeconds();
    // Clamping first keeps the year within what the int casts and the constructor's assert accept.
    if (seconds <= minSeconds) return MinValue();
    if (seconds >= maxSeconds) return MaxValue();
    std::int64_t days = seconds / 86400;
    std::int64_t secondsOfDay = seconds % 86400;
    // Division rounds toward zero, so -1 splits into day 0 and second -1; this turns it into day
    // -1 and second 86399.
    if (secondsOfDay < 0) {
        secondsOfDay += 86400;
        --days;
    }
    const Civil c = CivilFromDays(days);
    const int s = static_cast<int>(secondsOfDay);
    return DateTime(static_cast<int>(c.year), static_cast<int>(c.month), static_cast<int>(c.day), s / 3600,
                    s / 60 % 60, s % 60);
}

// A sum past either end of the supported range stays at that end.
DateTime DateTime::AddSeconds(std::int64_t seconds) const
{
    return FromCivilSeconds(GetCivilSeconds() + seconds);
}

// Negative when `to` is the earlier one. The difference is between clock readings, so an hour
// skipped or repeated by daylight saving is not accounted for.
std::int64_t DateTime::SecondsBetween(const DateTime& from, const DateTime& to)
{
    return to.GetCivilSeconds() - from.GetCivilSeconds();
}

std::int64_t DateTime::ToUnixSeconds() const
{
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0, so 2026/12 becomes 126 and 11.
    tm.tm_year = _year - 1900;
    tm.tm_mon = _month - 1;
    tm.tm_mday = _day;
    tm.tm_hour = _hour;
    tm.tm_min = _minute;
    tm.tm_sec = _second;
    tm.tm_isdst = -1;  // let the zone rules decide whether daylight saving applies
    return static_cast<std::int64_t>(std::mktime(&tm));
}

DateTime DateTime::FromUnixSeconds(std::int64_t unixSeconds)
{
    const auto t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    // A null result means the time could not be converted, so the sign picks the end of the range
    // to return.
    if (!localtime_r(&t, &tm)) return unixSeconds < 0 ? MinValue() : MaxValue();
    const int year = tm.tm_year + 1900;
    if (year < MinYear) return MinValue();
    if (year > MaxYear) return MaxValue();
    // A leap second (tm_sec 60) is folded into the last ordinary second.
    return DateTime(year, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec > 59 ? 59 : tm.tm_sec);
}

std::string DateTime::ToString() const
{
    char text[32];  // room for any int8 field, so the compiler sees no truncation
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", _year, _month, _day, _hour, _minute, _second);
    return text;
}

// Accepts forms such as "2026/1/5", "2026-01-05 8:30" and "2026-01-05T08:30:15.250". A date alone
// means midnight, and seconds are optional once a time is given.
std::optional<DateTime> DateTime::Parse(std::string_view text)
{
    text = Trim(text);
    std::size_t pos = 0;
    const auto year = ReadNumber(text, pos, 4);
    if (!year) return std::nullopt;
    const bool dash = Accept(text, pos, '-');
    if (!dash && !Accept(text, pos, '/')) return std::nullopt;
    const auto month = ReadNumber(text, pos, 2);
    // The second separator must match the first: "2026-12/22" is a typo, not a date.
    if (!month || !Accept(text, pos, dash ? '-' : '/')) return std::nullopt;
    const auto day = ReadNumber(text, pos, 2);
    if (!day) return std::nullopt;

    int hour = 0, minute = 0, second = 0;
    if (pos < text.size()) {
        if (!Accept(text, pos, 'T') && !Accept(text, pos, ' ')) return std::nullopt;
        while (Accept(text, pos, ' ')) {
        }
        const auto h = ReadNumber(text, pos, 2);
        if (!h || !Accept(text, pos, ':')) return std::nullopt;
        const auto m = ReadNumber(text, pos, 2);
        if (!m) return std::nullopt;
        hour = *h;
        minute = *m;
        if (Accept(text, pos, ':')) {
            const auto s = ReadNumber(text, pos, 2);
            if (!s) return std::nullopt;
            second = *s;
            if (Accept(text, pos, '.')) {
                std::size_t digitsStart = pos;
                while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
                // The fraction needs at least one digit but is then dropped, not rounded: 15.999
                // stays second 15.
                if (pos == digitsStart) return std::nullopt;
            }
        }
        // Leftover text, such as a zone suffix "Z", rejects the whole string.
        if (pos != text.size()) return std::nullopt;
    }
    // Only the shape has been checked so far; Make refuses impossible values such as 2026/02/30 or
    // hour 24.
    return Make(*year, *month, *day, hour, minute, second);
}

}  // namespace engine
