#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/DriverCommand.h"

namespace engine {

class DriverContext;

// The driver's language: the commands by name and the fields of `dump`. The engine's commands come
// first (EngineDriverCommands::Register); the platform and the game add theirs from their own files,
// all before the script is parsed. Adding a name again replaces the earlier command.
class DriverCommandSet {
public:
    // The value of one field of the `dump` object, read when the dump is written.
    using DumpField = std::function<nlohmann::ordered_json(DriverContext& context)>;

    void Add(DriverCommand command);
    void Add(std::string name, std::vector<DriverParameter> parameters, DriverHandler handler, bool setup = false)
    {
        Add(DriverCommand{std::move(name), std::move(parameters), std::move(handler), {}, setup});
    }
    // Null when no command has this name.
    std::shared_ptr<const DriverCommand> Find(std::string_view name) const;
    // The second words of the two-word commands starting with `first` ("expect" -> state, text, ...).
    std::vector<std::string> GetSubcommands(std::string_view first) const;
    std::size_t GetCount() const { return _commands.size(); }

    // Fields of `dump`, in the order added (a name added again keeps its place, with the new value),
    // before the engine's "prefs".
    void AddDumpField(std::string name, DumpField field);
    const std::vector<std::pair<std::string, DumpField>>& GetDumpFields() const { return _dumpFields; }

private:
    std::map<std::string, std::shared_ptr<const DriverCommand>, std::less<>> _commands;
    std::vector<std::pair<std::string, DumpField>> _dumpFields;
};

}  // namespace engine
