#include "engine/app/DriverScript.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fmt/format.h>

#include "engine/app/DriverCommandSet.h"

namespace engine {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Reads a line's words from left to right; the rest of the line is there for a TEXT argument.
class LineReader {
public:
    explicit LineReader(std::string_view line) : _line(line) {}

    // The next word, empty at the end of the line or at a comment (which ends the line).
    std::string_view Next()
    {
        SkipBlanks();
        if (_pos >= _line.size() || _line[_pos] == '#') {
            _pos = _line.size();
            return {};
        }
        const std::size_t start = _pos;
        while (_pos < _line.size() && !IsBlank(_line[_pos])) ++_pos;
        _end = _pos;
        return _line.substr(start, _pos - start);
    }
    std::string_view Peek()
    {
        const std::size_t pos = _pos, end = _end;
        const std::string_view word = Next();
        _pos = pos;
        _end = end;
        return word;
    }
    // Everything left up to a comment, trimmed: a TEXT argument.
    std::string_view Rest()
    {
        SkipBlanks();
        std::size_t end = _pos;
        for (; end < _line.size(); ++end)
            if (_line[end] == '#' && (end == _pos || IsBlank(_line[end - 1]))) break;
        while (end > _pos && IsBlank(_line[end - 1])) --end;
        const std::string_view rest = _line.substr(_pos, end - _pos);
        _pos = _line.size();
        if (!rest.empty()) _end = end;
        return rest;
    }
    // The line from its first word to the end of the last word read.
    std::string_view Consumed() const
    {
        std::size_t start = 0;
        while (start < _line.size() && IsBlank(_line[start])) ++start;
        return _line.substr(start, _end > start ? _end - start : 0);
    }

private:
    void SkipBlanks()
    {
        while (_pos < _line.size() && IsBlank(_line[_pos])) ++_pos;
    }

    std::string_view _line;
    std::size_t _pos = 0;
    std::size_t _end = 0;
};

// The command a line names, its two-word form first; the reader is left after the name.
std::shared_ptr<const DriverCommand> FindCommand(LineReader& reader, const DriverCommandSet& commands,
                                                 std::string_view first, std::string& error)
{
    const std::string_view second = reader.Peek();
    if (!second.empty()) {
        if (auto command = commands.Find(fmt::format("{} {}", first, second))) {
            reader.Next();
            return command;
        }
    }
    if (auto command = commands.Find(first)) return command;
    const std::vector<std::string> subcommands = commands.GetSubcommands(first);
    if (subcommands.empty()) {
        error = fmt::format("unknown command '{}'", first);
    } else if (second.empty()) {
        error = fmt::format("'{}' needs one of: {}", first, fmt::join(subcommands, ", "));
    } else {
        error = fmt::format("unknown command '{} {}' ('{}' takes: {})", first, second, first, fmt::join(subcommands, ", "));
    }
    return nullptr;
}

// The arguments of one line for `command`, or the reason they do not fit.
std::string ReadArguments(LineReader& reader, const DriverCommand& command, DriverArguments& arguments)
{
    for (const DriverParameter& parameter : command.parameters) {
        const std::string_view token =
            parameter.kind == DriverParameter::Kind::Text ? reader.Rest() : reader.Next();
        if (token.empty()) return fmt::format("{} is missing", parameter.name);
        if (std::string problem = parameter.Check(token); !problem.empty()) return problem;
        arguments.Add(parameter, std::string(token));
    }
    if (const std::string_view extra = reader.Next(); !extra.empty())
        return fmt::format("unexpected '{}' after the arguments", extra);
    if (command.check) return command.check(arguments);
    return {};
}

}  // namespace

DriverScriptParse DriverScript::Parse(std::string_view text, const DriverCommandSet& commands, std::string name)
{
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    DriverScript script;
    script._name = std::move(name);
    int number = 0;
    while (!text.empty() || number == 0) {
        ++number;
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);

        LineReader reader(line);
        const std::string_view first = reader.Next();
        if (first.empty()) continue;
        std::string error;
        auto command = FindCommand(reader, commands, first, error);
        Line parsed;
        if (command) {
            error = ReadArguments(reader, *command, parsed.arguments);
            if (!error.empty()) error = fmt::format("{}: {} (usage: {})", command->name, error, command->GetUsage());
        }
        if (!error.empty())
            return {std::nullopt, number, fmt::format("{}:{}: {}", script._name, number, error)};
        parsed.number = number;
        parsed.text = std::string(reader.Consumed());
        parsed.command = std::move(command);
        script._lines.push_back(std::move(parsed));
    }
    return {std::move(script), 0, {}};
}

DriverScriptParse DriverScript::Load(const std::filesystem::path& file, const DriverCommandSet& commands)
{
    auto unreadable = [&file](std::string_view why) {
        return DriverScriptParse{std::nullopt, 0, fmt::format("{}: cannot read the script ({})", file.string(), why)};
    };
    // A directory opens like a file and reads as nothing, which would pass for an empty script.
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) return unreadable("it is a directory");
    std::ifstream in(file, std::ios::binary);
    if (!in) return unreadable(std::strerror(errno));
    std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return unreadable("a read failed");
    return Parse(content, commands, file.string());
}

}  // namespace engine
