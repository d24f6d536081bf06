#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A small parser of long options ("--name", "--name VALUE", "--name=VALUE") that also writes the
// usage text. Each part of the program registers its own options, so new ones are one call away:
//
//     CommandLine commandLine("spiritpod", "A monster-capture game.");
//     options.Register(commandLine);
//     commandLine.AddOption("--script", "FILE", "run a driver script", scriptPath);
//     if (auto result = commandLine.Parse(argc, argv); result.status != CommandLine::Status::Ok)
//         return commandLine.Report(result);
//
// "-h" and "--help" are built in. An option given twice keeps its last value.
class CommandLine {
public:
    enum class Status { Ok, Help, Error };
    struct Result {
        Status status = Status::Ok;
        std::string message;  // what was wrong, for Status::Error
    };
    // Checks and stores one value; returns an error text, empty when the value is accepted.
    using ValueHandler = std::function<std::string(std::string_view value)>;

    explicit CommandLine(std::string program, std::string description = {});

    void AddFlag(std::string name, std::string help, std::function<void()> onSeen);
    void AddFlag(std::string name, std::string help, bool& target);
    void AddOption(std::string name, std::string valueName, std::string help, ValueHandler onValue);
    void AddOption(std::string name, std::string valueName, std::string help, std::string& target);
    void AddOption(std::string name, std::string valueName, std::string help, std::filesystem::path& target);
    // A whole number in [min, max].
    void AddOption(std::string name, std::string valueName, std::string help, int& target, int min, int max);
    void AddOption(std::string name, std::string valueName, std::string help, std::uint32_t& target);
    void AddOption(std::string name, std::string valueName, std::string help, std::optional<std::uint32_t>& target);

    // argv[0] is the program and is skipped.
    Result Parse(int argc, const char* const* argv) const;
    Result Parse(std::span<const std::string_view> arguments) const;

    std::string GetUsage() const;
    // Prints the usage to stdout for Help (returns 0), or the error and the usage to stderr
    // (returns 2, the exit status of a bad command line).
    int Report(const Result& result) const;

private:
    struct Option {
        std::string name;
        std::string valueName;  // empty for flags
        std::string help;
        std::function<void()> onSeen;
        ValueHandler onValue;
    };
    const Option* Find(std::string_view name) const;

    std::string _program;
    std::string _description;
    std::vector<Option> _options;
};

}  // namespace engine
