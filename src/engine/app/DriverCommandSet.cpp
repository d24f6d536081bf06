/*
 * Commands sit in a map sorted by full name, so the two-word commands that share a first word are
 * neighbours and can be listed by one short walk.
 */
#include "engine/app/DriverCommandSet.h"

namespace engine {

void DriverCommandSet::Add(DriverCommand command)
{
    // Copied before the command is moved into its shared pointer, which leaves `command.name`
    // unspecified.
    std::string name = command.name;
    _commands[std::move(name)] = std::make_shared<const DriverCommand>(std::move(command));
}

std::shared_ptr<const DriverCommand> DriverCommandSet::Find(std::string_view name) const
{
    const auto it = _commands.find(name);
    return it == _commands.end() ? nullptr : it->second;
}

std::vector<std::string> DriverCommandSet::GetSubcommands(std::string_view first) const
{
    std::vector<std::string> words;
    // The added blank keeps "clockwork" out when `first` is "clock".
    const std::string prefix = std::string(first) + " ";
    for (auto it = _commands.lower_bound(prefix); it != _commands.end() && it->first.starts_with(prefix); ++it)
        words.push_back(it->first.substr(prefix.size()));
    return words;
}

void DriverCommandSet::AddDumpField(std::string name, DumpField field)
{
    for (auto& [existing, value] : _dumpFields)
        if (existing == name) {
            value = std::move(field);
            return;
        }
    _dumpFields.emplace_back(std::move(name), std::move(field));
}

}  // namespace engine
