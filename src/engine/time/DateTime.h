#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A local calendar date and time of day to the whole second, with no time zone attached: the value
// the game shows, compares and stores. Proleptic Gregorian calendar, years 1 to 9999.
//
// Arithmetic (AddSeconds, AddDays, SecondsBetween) counts civil seconds: every day has 86,400 of
// them whatever the device's time zone does. Only ToUnixSeconds / FromUnixSeconds consult the time
// zone, through the C library.
//
// Text: ToString writes "2026/12/22 22:40:15" (zero-padded), the one form the game stores; Parse
// reads that and the looser forms people and older saves write (see Parse).
class DateTime {
public:
    static constexpr int MinYear = 1;
    static constexpr int MaxYear = 9999;

    // 0001/01/01 00:00:00, the zero date-time.
    constexpr DateTime() = default;
    // The fields must form a valid date-time (checked by assert); use Make for untrusted input.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static std::optional<DateTime> Make(int year, int month, int day, int hour = 0, int minute = 0,
                                        int second = 0);
    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxYear, 12, 31, 23, 59, 59); }

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);  // 0 for a month outside 1..12

    int GetYear() const { return _year; }
    int GetMonth() const { return _month; }    // 1..12
    int GetDay() const { return _day; }        // 1..31
    int GetHour() const { return _hour; }      // 0..23
    int GetMinute() const { return _minute; }  // 0..59
    int GetSecond() const { return _second; }  // 0..59
    DayOfWeek GetDayOfWeek() const;
    DateTime GetDate() const { return DateTime(_year, _month, _day); }  // midnight of the same day
    int GetSecondsOfDay() const { return _hour * 3600 + _minute * 60 + _second; }

    // Results outside years 1..9999 are clamped to MinValue / MaxValue.
    DateTime AddSeconds(std::int64_t seconds) const;
    DateTime AddDays(std::int64_t days) const { return AddSeconds(days * 86400); }
    // `to` - `from` in civil seconds; negative when `to` is earlier.
    static std::int64_t SecondsBetween(const DateTime& from, const DateTime& to);

    // Days since 1970/01/01 on the civil calendar (negative before it), independent of the time zone.
    std::int64_t GetCivilDays() const;
    // Seconds since 1970/01/01 00:00:00 on the civil calendar, independent of the time zone.
    std::int64_t GetCivilSeconds() const { return GetCivilDays() * 86400 + GetSecondsOfDay(); }
    static DateTime FromCivilSeconds(std::int64_t seconds);  // clamped like AddSeconds

    // The Unix time of this value read as the device's local time (mktime: the TZ rules, daylight
    // saving included).
    std::int64_t ToUnixSeconds() const;
    // The device's local date-time of a Unix time (localtime_r).
    static DateTime FromUnixSeconds(std::int64_t unixSeconds);

    // "YYYY/MM/DD hh:mm:ss", zero-padded; Parse reads it back exactly.
    std::string ToString() const;
    // Tolerant: a date of year, month and day separated by '-' or '/' with or without leading zeros
    // ("1970-1-1", "2026/12/22", "0001/01/01"), optionally followed by a space or 'T' and a time
    // "h:m" or "h:m:s" (a fraction of a second is accepted and dropped). Surrounding spaces are
    // ignored. Anything else, and any field out of range (month 13, February 30, hour 24), gives none.
    static std::optional<DateTime> Parse(std::string_view text);

    friend auto operator<=>(const DateTime&, const DateTime&) = default;

private:
    // Declaration order is the comparison order.
    std::int16_t _year = 1;
    std::int8_t _month = 1;
    std::int8_t _day = 1;
    std::int8_t _hour = 0;
    std::int8_t _minute = 0;
    std::int8_t _second = 0;
};

}  // namespace engine
