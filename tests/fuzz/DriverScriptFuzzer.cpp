// The driver-script parser on any text, with the whole language of the game: it accepts or it
// names the line of its error, and a script it accepts parses again the same from its own lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/app/DriverCommandSet.h"
#include "engine/app/DriverScript.h"
#include "engine/app/EngineDriverCommands.h"
#include "game/infra/GameDriverCommands.h"
#include "platform/channel_sdk/ChannelDriverCommands.h"

namespace {

const engine::DriverCommandSet& Language()
{
    static const engine::DriverCommandSet commands = [] {
        engine::DriverCommandSet set;
        engine::EngineDriverCommands::Register(set);
        platform::ChannelDriverCommands::Register(set);
        GameDriverCommands::Register(set);
        return set;
    }();
    return commands;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::DriverScriptParse parsed = engine::DriverScript::Parse(text, Language(), "fuzz.txt");
    if (!parsed.script) {
        if (parsed.error.empty() || parsed.line < 1) std::abort();
        return 0;
    }
    // The lines as parsed (comments gone) make a script with the same commands. CR LF ends them, so
    // that a line's own last CR (a word of its own) stays.
    std::string again;
    for (const engine::DriverScript::Line& line : parsed.script->GetLines()) again += line.text + "\r\n";
    const engine::DriverScriptParse reparsed = engine::DriverScript::Parse(again, Language(), "again.txt");
    if (!reparsed.script || reparsed.script->GetLines().size() != parsed.script->GetLines().size()) std::abort();
    for (std::size_t i = 0; i < reparsed.script->GetLines().size(); ++i)
        if (reparsed.script->GetLines()[i].command != parsed.script->GetLines()[i].command) std::abort();
    return 0;
}
