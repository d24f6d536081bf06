/*
 * Turns command-line arguments into values in the caller's variables and writes the usage text
 * from the same table. Each AddFlag or AddOption call appends a row with a handler, and Parse
 * looks rows up by name and runs their handlers. The typed overloads wrap a variable in a handler
 * that holds a reference to it, so that variable must outlive the parsing. Handlers report trouble
 * as text, which Parse turns into an error result and Report into output and an exit status.
 */
#include "engine/app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include <fmt/format.h>

namespace engine {

namespace {

// Accepts text only if the number uses all of it: "12x" stops before the end and fails, as do an
// empty text, a leading space or plus sign, and a value too big for T.
template <class T>
bool ParseWhole(std::string_view text, T& out)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Returns the error text, empty on success. A minus sign is refused, since from_chars takes none
// for unsigned types, and 4294967296 is out of range.
std::string ParseUnsigned(std::string_view text, std::uint32_t& out)
{
    if (!ParseWhole(text, out)) return fmt::format("expected a whole number from 0 to 4294967295, got '{}'", text);
    return {};
}

}  // namespace

CommandLine::CommandLine(std::string program, std::string description)
    : _program(std::move(program)), _description(std::move(description))
{
}

void CommandLine::AddFlag(std::string name, std::string help, std::function<void()> onSeen)
{
    // The empty value name marks the row as a flag; Parse and GetUsage both tell flags from
    // options by it. An option added with an empty value name would be treated as a flag, with no
    // onSeen to call.
    _options.push_back({std::move(name), {}, std::move(help), std::move(onSeen), {}});
}

void CommandLine::AddFlag(std::string name, std::string help, bool& target)
{
    AddFlag(std::move(name), std::move(help), [&target] { target = true; });
}

void CommandLine::AddOption(std::string name, std::string valueName, std::string help, ValueHandler onValue)
{
    _options.push_back({std::move(name), std::move(valueName), std::move(help), {}, std::move(onValue)});
}

void CommandLine::AddOption(std::string name, std::string valueName, std::string help, std::string& target)
{
    AddOption(std::move(name), std::move(valueName), std::move(help), [&target](std::string_view v) {
        target = std::string(v);
        return std::string();
    });
}

void CommandLine::AddOption(std::string name, std::string valueName, std::string help, std::filesystem::path& target)
{
    AddOption(std::move(name), std::move(valueName), std::move(help), [&target](std::string_view v) {
        // An empty value can arrive as "--name=" or as an empty argument; the string overload
        // accepts it, a path does not.
        if (v.empty()) return std::string("expected a path, got nothing");
        target = std::filesystem::path(std::string(v));
        return std::string();
    });
}

void CommandLine::AddOption(std::string name, std::string valueName, std::string help, int& target, int min, int max)
{
    AddOption(std::move(name), std::move(valueName), std::move(help), [&target, min, max](std::string_view v) {
        int value = 0;
        // The value goes to the target only after the range check, so a refused one leaves the
        // default in place. Both limits are allowed.
        if (!ParseWhole(v, value) || value < min || value > max)
            return fmt::format("expected a whole number from {} to {}, got '{}'", min, max, v);
        target = value;
        return std::string();
    });
}

void CommandLine::AddOption(std::string name, std::string valueName, std::string help, std::uint32_t& target)
{
    AddOption(std::move(name), std::move(valueName), std::move(help), [&target](std::string_view v) {
        std::uint32_t value = 0;
        std::string error = ParseUnsigned(v, value);
        if (error.empty()) target = value;
        return error;
    });
}

void CommandLine::AddOption(std::string name, std::string valueName, std::string help,
                            std::optional<std::uint32_t>& target)
{
    AddOption(std::move(name), std::move(valueName), std::move(help), [&target](std::string_view v) {
        std::uint32_t value = 0;
        std::string error = ParseUnsigned(v, value);
        // Assigning makes the optional hold a value, so a given 0 differs from an option that was
        // not given.
        if (error.empty()) target = value;
        return error;
    });
}

const CommandLine::Option* CommandLine::Find(std::string_view name) const
{
    // The first match wins, so a second row with the same name would show in the usage but never
    // run. Names are compared with their leading dashes.
    for (const Option& o : _options)
        if (o.name == name) return &o;
    return nullptr;
}

CommandLine::Result CommandLine::Parse(int argc, const char* const* argv) const
{
    std::vector<std::string_view> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return Parse(arguments);
}

// Works from left to right and stops at the first problem or request for help. Handlers run as
// their options are met, so the targets of earlier options are already changed when a later one
// fails.
CommandLine::Result CommandLine::Parse(std::span<const std::string_view> arguments) const
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        if (argument == "-h" || argument == "--help") return {Status::Help, {}};
        if (!argument.starts_with("--")) return {Status::Error, fmt::format("unexpected argument '{}'", argument)};

        std::string_view name = argument;
        std::optional<std::string_view> inlineValue;
        // Splits at the first equals sign only, so "--name=a=b" gives the value "a=b".
        if (const auto equals = argument.find('='); equals != std::string_view::npos) {
            name = argument.substr(0, equals);
            inlineValue = argument.substr(equals + 1);
        }
        const Option* option = Find(name);
        if (!option) return {Status::Error, fmt::format("unknown option '{}'", name)};

        if (option->valueName.empty()) {
            // Tests whether an equals sign was there, not whether text followed it, so "--mute="
            // is refused too.
            if (inlineValue) return {Status::Error, fmt::format("{} takes no value", name)};
            option->onSeen();
            continue;
        }
        std::string_view value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < arguments.size()) {
            // Takes the next argument whatever it looks like, and the increment keeps the loop
            // from reading it again. This lets negative numbers through, but "--script --mute"
            // makes "--mute" the script's value.
            value = arguments[++i];
        } else {
            return {Status::Error, fmt::format("{} needs a value ({})", name, option->valueName)};
        }
        if (std::string error = option->onValue(value); !error.empty())
            return {Status::Error, fmt::format("{}: {}", name, error)};
    }
    return {};
}

std::string CommandLine::GetUsage() const
{
    std::string usage = fmt::format("usage: {} [options]\n", _program);
    if (!_description.empty()) usage += _description + "\n";
    usage += "\noptions:\n";
    std::vector<std::pair<std::string, std::string>> rows{{"-h, --help", "show this help and exit"}};
    for (const Option& o : _options)
        rows.emplace_back(o.valueName.empty() ? o.name : o.name + " " + o.valueName, o.help);
    std::size_t width = 0;
    // The widest left column sets the padding for every row, so the help texts line up.
    for (const auto& row : rows) width = std::max(width, row.first.size());
    for (const auto& [left, help] : rows) usage += fmt::format("  {:<{}}  {}\n", left, width, help);
    return usage;
}

int CommandLine::Report(const Result& result) const
{
    switch (result.status) {
    case Status::Ok: return 0;
    case Status::Help: std::fputs(GetUsage().c_str(), stdout); return 0;
    case Status::Error: break;
    }
    // Errors go to stderr, which keeps them out of output piped from stdout.
    std::fprintf(stderr, "%s: %s\n%s", _program.c_str(), result.message.c_str(), GetUsage().c_str());
    return 2;
}

}  // namespace engine
