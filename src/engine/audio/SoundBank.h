#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/SoundBuffer.h"

namespace engine {

// The rendered sounds of one output, by name. A sound is rendered from its SoundCatalog recipe the
// first time it is asked for and kept until the bank is destroyed; its buffer never moves, so the
// mixer may read it from the audio thread meanwhile. An unknown name is reported once in the log
// and answers null from then on. Main thread only.
class SoundBank {
public:
    explicit SoundBank(int sampleRate) : _sampleRate(sampleRate) {}
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // The buffer of `name`, rendering it if needed; null for an unknown name.
    const SoundBuffer* Get(std::string_view name);
    // Whether `name` has a recipe, without rendering it (the muted path).
    bool Knows(std::string_view name);
    std::size_t GetRenderedCount() const;
    int GetSampleRate() const { return _sampleRate; }

private:
    struct Entry {
        bool known = false;
        std::unique_ptr<const SoundBuffer> buffer;  // null until first rendered
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    Entry& Lookup(std::string_view name);

    int _sampleRate;
    std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> _entries;
};

}  // namespace engine
