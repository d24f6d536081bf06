#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One argument of a driver command as the script parser checks it. Every argument but Text is one
// blank-separated word; Text takes the rest of the line, inner blanks included (and must come last).
struct DriverParameter {
    enum class Kind {
        Word,     // any word: a UI path, a pref key, a file
        Integer,  // a whole number in [min, max]
        Number,   // a decimal number in [min, max]
        Choice,   // one of `choices`, exactly as written
        Text,     // the rest of the line, trimmed; not empty
    };

    // The longest a line may hold the script or keep a finger down: a day. A run that waits longer
    // is a mistake in the script, not a test.
    static constexpr double MaxSeconds = 86'400;

    Kind kind = Kind::Word;
    std::string name;  // as the usage shows it: "PATH", "SECONDS", "yes|no"
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    std::vector<std::string> choices;

    static DriverParameter Word(std::string name);
    static DriverParameter Integer(std::string name, int min = std::numeric_limits<int>::min(),
                                   int max = std::numeric_limits<int>::max());
    static DriverParameter Number(std::string name, double min = -std::numeric_limits<double>::infinity(),
                                  double max = std::numeric_limits<double>::infinity());
    // A duration of SECONDS: a Number from 0 to MaxSeconds.
    static DriverParameter Seconds(std::string name = "SECONDS");
    // Named after its choices joined by '|'.
    static DriverParameter Choice(std::vector<std::string> choices);
    static DriverParameter Text(std::string name);

    // Why `token` does not fit, or empty when it does.
    std::string Check(std::string_view token) const;
    // The index of `token` among the choices, -1 when it is none of them.
    int FindChoice(std::string_view token) const;

private:
    std::string OutOfRange(std::string_view token, double value) const;
};

}  // namespace engine
