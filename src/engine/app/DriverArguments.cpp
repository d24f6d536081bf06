/*
 * Checks the text of driver arguments and stores them as typed values in the order they are added.
 * The two parsers first test the form of the text and then convert it with from_chars, and Add
 * picks the conversion by the parameter's kind.
 */
#include "engine/app/DriverArguments.h"

#include <charconv>
#include <cmath>

namespace engine {

// Digits with an optional sign and, for numbers, one decimal point: what from_chars accepts beyond
// that (exponents, "inf", "nan") is no part of the language.
bool DriverArguments::HasNumberForm(std::string_view text, bool whole)
{
    const bool allowPoint = !whole;
    // Skips a leading minus sign; "-" alone or "-." then fails for want of a digit.
    std::size_t i = text.starts_with('-') ? 1 : 0;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && allowPoint && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits;
}

std::optional<int> DriverArguments::ParseInteger(std::string_view text)
{
    // Refuses "3.0" here; digits too large for an int pass this test and fail in from_chars.
    if (!HasNumberForm(text, true)) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> DriverArguments::ParseNumber(std::string_view text)
{
    if (!HasNumberForm(text, false)) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Stores 0 for a number that does not parse, so a caller that must tell a bad token from a real 0
// has to check it beforehand.
void DriverArguments::Add(const DriverParameter& parameter, std::string token)
{
    Value value;
    switch (parameter.kind) {
    case DriverParameter::Kind::Integer:
        value.integer = ParseInteger(token).value_or(0);
        // Filled as well, so an integer can also be read as a number.
        value.number = value.integer;
        break;
    case DriverParameter::Kind::Number: value.number = ParseNumber(token).value_or(0); break;
    case DriverParameter::Kind::Choice: value.choice = parameter.FindChoice(token); break;
    case DriverParameter::Kind::Word:
    case DriverParameter::Kind::Text: break;
    }
    // The token is moved last, since the conversions above still read it; its text is kept for
    // every kind.
    value.text = std::move(token);
    _values.push_back(std::move(value));
}

}  // namespace engine
