/*
 * Builds the parameter kinds and checks one token against one of them, answering with a message
 * for the script writer or an empty text. Number kinds are tested in two steps, first whether the
 * token parses, then whether it at least has the form of a number, so that a value too large gets
 * a range message and not a complaint about its spelling. The named functions fill just the fields
 * their kind uses; the rest keep their defaults.
 */
#include "engine/app/DriverParameter.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/app/DriverArguments.h"

namespace engine {

namespace {

// A number written in digits that fits no int or double: beyond every limit on its side.
double BeyondAnyValue(std::string_view token)
{
    return token.starts_with('-') ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

}  // namespace

DriverParameter DriverParameter::Word(std::string name)
{
    DriverParameter p;
    p.kind = Kind::Word;
    p.name = std::move(name);
    return p;
}

DriverParameter DriverParameter::Integer(std::string name, int min, int max)
{
    DriverParameter p;
    p.kind = Kind::Integer;
    p.name = std::move(name);
    p.min = min;
    p.max = max;
    return p;
}

DriverParameter DriverParameter::Number(std::string name, double min, double max)
{
    DriverParameter p;
    p.kind = Kind::Number;
    p.name = std::move(name);
    p.min = min;
    p.max = max;
    return p;
}

DriverParameter DriverParameter::Seconds(std::string name)
{
    return Number(std::move(name), 0, MaxSeconds);
}

DriverParameter DriverParameter::Choice(std::vector<std::string> choices)
{
    DriverParameter p;
    p.kind = Kind::Choice;
    // Joined before the choices are moved out on the next line; "yes" and "no" give "yes|no".
    p.name = fmt::format("{}", fmt::join(choices, "|"));
    p.choices = std::move(choices);
    return p;
}

DriverParameter DriverParameter::Text(std::string name)
{
    DriverParameter p;
    p.kind = Kind::Text;
    p.name = std::move(name);
    return p;
}

// Meant for a value already known to be outside [min, max]: what is not below `min` is taken to be
// above `max`. With min 0 and an int's own max, "-5" gives "must be at least 0" and "3000000000"
// gives "must be at most 2147483647".
std::string DriverParameter::OutOfRange(std::string_view token, double value) const
{
    // An int's own limits are no limit a script writer needs to read, unless the value passed one.
    const bool noMin = std::isinf(min) || min == std::numeric_limits<int>::min();
    const bool noMax = std::isinf(max) || max == std::numeric_limits<int>::max();
    if (!noMin && !noMax) return fmt::format("{} must be from {} to {}, got {}", name, min, max, token);
    if (value < min) return fmt::format("{} must be at least {}, got {}", name, min, token);
    return fmt::format("{} must be at most {}, got {}", name, max, token);
}

int DriverParameter::FindChoice(std::string_view token) const
{
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (choices[i] == token) return static_cast<int>(i);
    return -1;
}

std::string DriverParameter::Check(std::string_view token) const
{
    switch (kind) {
    case Kind::Word:
    case Kind::Text:
        if (token.empty()) return fmt::format("{} is missing", name);
        return {};
    case Kind::Integer: {
        const auto value = DriverArguments::ParseInteger(token);
        if (value) return *value < min || *value > max ? OutOfRange(token, *value) : std::string();
        // Digits that overflow an int are passed on as an infinity, so the sign alone picks the
        // limit to name.
        if (DriverArguments::HasNumberForm(token, true)) return OutOfRange(token, BeyondAnyValue(token));
        return fmt::format("{} must be a whole number, got '{}'", name, token);
    }
    case Kind::Number: {
        const auto value = DriverArguments::ParseNumber(token);
        if (value) return *value < min || *value > max ? OutOfRange(token, *value) : std::string();
        if (DriverArguments::HasNumberForm(token, false)) return OutOfRange(token, BeyondAnyValue(token));
        return fmt::format("{} must be a number, got '{}'", name, token);
    }
    case Kind::Choice:
        // Case counts: "Yes" is not "yes".
        if (FindChoice(token) < 0) return fmt::format("expected {}, got '{}'", name, token);
        return {};
    }
    return {};
}

}  // namespace engine
