#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/DriverParameter.h"

namespace engine {

// The arguments of one script line, checked against the command's parameters when the script was
// parsed: each getter answers for the kind its parameter declared (an Integer is also a Number; every
// argument has its text as written). Indices are those of the parameters.
class DriverArguments {
public:
    std::size_t GetCount() const { return _values.size(); }
    const std::string& GetText(std::size_t index) const { return _values.at(index).text; }
    int GetInt(std::size_t index) const { return _values.at(index).integer; }
    double GetNumber(std::size_t index) const { return _values.at(index).number; }
    // The index of the chosen word among a Choice's choices.
    int GetChoice(std::size_t index) const { return _values.at(index).choice; }
    bool Is(std::size_t index, std::string_view word) const { return GetText(index) == word; }

    // Adds the value of `token` for a parameter it was checked against (the parser's side).
    void Add(const DriverParameter& parameter, std::string token);

    // The number forms of the language: an optional '-', digits, for a number an optional '.' and
    // digits (no exponent, no hexadecimal, no blanks). None when the text is not such a number or
    // does not fit.
    static std::optional<int> ParseInteger(std::string_view text);
    static std::optional<double> ParseNumber(std::string_view text);
    // Written as such a number, whether or not it fits.
    static bool HasNumberForm(std::string_view text, bool whole);

private:
    struct Value {
        std::string text;
        double number = 0;
        int integer = 0;
        int choice = -1;
    };
    std::vector<Value> _values;
};

}  // namespace engine
