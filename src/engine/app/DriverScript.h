#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/DriverArguments.h"
#include "engine/app/DriverCommand.h"

namespace engine {

class DriverCommandSet;
struct DriverScriptParse;

// A driver script, parsed whole before anything runs so that a mistake on line 40 is found before
// the game has started.
//
// The language, one command a line: the command's name (one or two words), then its arguments
// separated by blanks. A `#` at the start of a word begins a comment that runs to the end of the
// line, after a TEXT argument too; a TEXT argument takes the rest of the line up to the comment,
// inner blanks included, trimmed. Blank and comment-only lines are skipped. Lines may end in CR LF; a UTF-8 byte-order mark is skipped.
class DriverScript {
public:
    struct Line {
        int number = 0;    // 1-based, in the file
        std::string text;  // the command as written, without its comment
        std::shared_ptr<const DriverCommand> command;
        DriverArguments arguments;
    };
    // `name` stands for the script in messages (the file's path).
    static DriverScriptParse Parse(std::string_view text, const DriverCommandSet& commands, std::string name = "script");
    static DriverScriptParse Load(const std::filesystem::path& file, const DriverCommandSet& commands);

    const std::string& GetName() const { return _name; }
    const std::vector<Line>& GetLines() const { return _lines; }

private:
    std::string _name;
    std::vector<Line> _lines;
};

struct DriverScriptParse {
    std::optional<DriverScript> script;  // none on error
    int line = 0;                        // of the error, 0 when the file could not be read
    std::string error;                   // "NAME:LINE: what is wrong"
};

}  // namespace engine
