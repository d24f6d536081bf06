/*
 * Turns a species id into a sound recipe and converts between ids and cry names. Recipe takes its
 * random choices from one chain of hashes started by the id, so the order and number of draws are
 * part of the result: adding, removing or moving one changes what the later draws give, and with
 * it existing cries.
 */
#include "engine/audio/MonsterCry.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

constexpr std::string_view Prefix = "Monster";

// SplitMix64 finaliser: neighbouring ids land far apart, so species 12 and 13 share nothing.
std::uint64_t Mix(std::uint64_t x)
{
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// Draws uniform numbers in [0, 1) from successive hashes of the id.
class IdDice {
public:
    explicit IdDice(int id) : _state(std::uint64_t(std::uint32_t(id)) * 0x100000001b3ull) {}
    float Unit()
    {
        _state = Mix(_state);
        // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and
        // rounding cannot reach 1.
        return float(_state >> 40) / float(1u << 24);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
    // A draw of 0.7 with count 4 gives int(2.8) = 2; the remainder keeps the result below count
    // whatever the rounding.
    int Pick(int count) { return int(Unit() * float(count)) % count; }

private:
    std::uint64_t _state;
};

}  // namespace

SoundRecipe MonsterCry::Recipe(int speciesId)
{
    IdDice dice(speciesId);
    SoundRecipe recipe;
    recipe.seed = std::uint32_t(speciesId) + 1;
    recipe.peak = 0.55f;

    // Square is listed twice, so it comes up for about half the ids, saw and triangle for a
    // quarter each.
    static constexpr Waveform Timbres[] = {Waveform::Square, Waveform::Saw, Waveform::Triangle, Waveform::Square};
    const Waveform wave = Timbres[dice.Pick(4)];
    const float duty = dice.Range(0.15f, 0.5f);
    // Drawing the exponent spreads pitches evenly over octaves rather than hertz; a draw of 1
    // gives 360 Hz.
    const float basePitch = 180.0f * std::exp2(dice.Range(0.0f, 2.3f));  // 180 Hz to about 900 Hz
    const float brightness = dice.Range(1500.0f, 5500.0f);
    const float vibratoHz = dice.Range(3.0f, 16.0f);
    const float vibratoDepth = dice.Range(0.0f, 1.6f);
    const float breath = dice.Range(0.0f, 0.3f);
    const int syllables = 1 + dice.Pick(3);
    // Contour across syllables: each one starts where a random walk in semitones has got to.
    float semitone = 0;
    float time = 0;
    for (int i = 0; i < syllables; ++i) {
        const float length = dice.Range(0.12f, 0.32f);
        const float glide = dice.Range(-7.0f, 7.0f);  // semitones over the syllable
        SoundLayer voice;
        voice.wave = wave;
        voice.duty = duty;
        voice.start = time;
        voice.duration = length;
        voice.freqStart = basePitch * std::exp2(semitone / 12.0f);
        voice.freqEnd = basePitch * std::exp2((semitone + glide) / 12.0f);
        voice.vibratoHz = vibratoHz;
        voice.vibratoDepth = vibratoDepth;
        voice.lowPassHz = brightness;
        // Decay and release scale with the syllable. For the shortest, 0.12 s, attack, decay and
        // release add up to 0.015 + 0.036 + 0.042 = 0.093 s, which still fits its length.
        voice.envelope = {0.015f, length * 0.3f, 0.7f, length * 0.35f};
        recipe.layers.push_back(voice);
        // An octave-up whisper on top gives the timbre a second, id-specific colour.
        SoundLayer overtone = voice;
        overtone.wave = Waveform::Sine;
        overtone.freqStart *= 2.0f;
        overtone.freqEnd *= 2.0f;
        overtone.gain = dice.Range(0.1f, 0.5f);
        recipe.layers.push_back(overtone);
        // Breath is drawn from 0 to 0.3, so about one id in six gets no noise layer. This branch
        // makes no draws of its own, so skipping it leaves the later ones unchanged.
        if (breath > 0.05f) {
            SoundLayer noise = voice;
            noise.wave = Waveform::Noise;
            noise.freqStart = voice.freqStart * 6.0f;
            noise.freqEnd = voice.freqEnd * 6.0f;
            noise.gain = breath;
            noise.vibratoDepth = 0;
            recipe.layers.push_back(noise);
        }
        // The next syllable starts near where this glide ended: a glide of +4 and a jump of -2
        // move it up 2 semitones.
        semitone += glide + dice.Range(-5.0f, 5.0f);
        time += length + dice.Range(0.01f, 0.08f);
    }
    return recipe;
}

// A negative id yields a name such as "Monster-3", which ParseName refuses.
std::string MonsterCry::Name(int speciesId)
{
    return std::string(Prefix) + std::to_string(speciesId);
}

std::optional<int> MonsterCry::ParseName(std::string_view name)
{
    if (!name.starts_with(Prefix)) return std::nullopt;
    const std::string_view digits = name.substr(Prefix.size());
    // Nine digits reach at most 999999999, which fits a 32-bit int. Refusing leading zeros gives
    // each id a single name: "Monster0" passes, "Monster012" does not.
    if (digits.empty() || digits.size() > 9 || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
    if (digits[0] < '0' || digits[0] > '9') return std::nullopt;  // from_chars would take a minus sign
    int id = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    // Parsing stops at the first non-digit, so the end check is what rejects "Monster12a".
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return id;
}

}  // namespace engine
