/*
 * Renders sounds on first request and keeps them by name. Get and Knows share Lookup, which asks
 * the catalog once per name and remembers the answer.
 */
#include "engine/audio/SoundBank.h"

#include "engine/audio/SoundCatalog.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"

namespace engine {

SoundBank::Entry& SoundBank::Lookup(std::string_view name)
{
    if (auto it = _entries.find(name); it != _entries.end()) return it->second;
    // Unknown names are stored too, which is what limits the warning to one per name.
    Entry& entry = _entries[std::string(name)];
    entry.known = SoundCatalog::Find(name).has_value();
    if (!entry.known) log::Warn("Audio: no sound named \"{}\"; it stays silent", name);
    return entry;
}

const SoundBuffer* SoundBank::Get(std::string_view name)
{
    Entry& entry = Lookup(name);
    if (!entry.known) return nullptr;
    if (!entry.buffer) {
        // The entry is known, so the same search succeeded before and the result can be
        // dereferenced.
        entry.buffer = std::make_unique<const SoundBuffer>(SoundSynth::Render(*SoundCatalog::Find(name), _sampleRate));
    }
    return entry.buffer.get();
}

bool SoundBank::Knows(std::string_view name)
{
    return Lookup(name).known;
}

std::size_t SoundBank::GetRenderedCount() const
{
    std::size_t count = 0;
    for (const auto& [name, entry] : _entries) count += entry.buffer ? 1 : 0;
    return count;
}

}  // namespace engine
