#include "engine/audio/SoundCatalog.h"

#include <array>
#include <cmath>

#include "engine/audio/MonsterCry.h"

namespace engine {

namespace {

using W = Waveform;

// Envelope shapes shared by the recipes: attack, decay, sustain level, release (seconds).
constexpr Envelope Pluck{0.003f, 0.08f, 0.35f, 0.05f};
constexpr Envelope Hit{0.001f, 0.04f, 0.3f, 0.05f};
constexpr Envelope Held{0.01f, 0.05f, 0.8f, 0.08f};
constexpr Envelope Pad{0.25f, 0.2f, 0.8f, 0.5f};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float Note(int midi)
{
    return 440.0f * std::exp2(float(midi - 69) / 12.0f);
}

// Fluent construction of one layer, so that a recipe reads as a list of oscillators.
class Osc {
public:
    Osc(Waveform wave, float start, float duration, float hz)
    {
        _layer.wave = wave;
        _layer.start = start;
        _layer.duration = duration;
        _layer.freqStart = hz;
        _layer.freqEnd = hz;
    }
    Osc& To(float hz) { _layer.freqEnd = hz; return *this; }
    Osc& Gain(float gain) { _layer.gain = gain; return *this; }
    Osc& Env(const Envelope& envelope) { _layer.envelope = envelope; return *this; }
    Osc& Duty(float duty) { _layer.duty = duty; return *this; }
    Osc& Vibrato(float hz, float semitones) { _layer.vibratoHz = hz; _layer.vibratoDepth = semitones; return *this; }
    Osc& LowPass(float hz) { _layer.lowPassHz = hz; return *this; }
    Osc& HighPass(float hz) { _layer.highPassHz = hz; return *this; }
    operator SoundLayer() const { return _layer; }

private:
    SoundLayer _layer;
};

SoundRecipe Make(std::initializer_list<SoundLayer> layers, std::uint32_t seed = 1, float peak = 0.6f)
{
    SoundRecipe recipe;
    recipe.layers = layers;
    recipe.seed = seed;
    recipe.peak = peak;
    return recipe;
}

// A vocal sound: a buzzing saw softened by a low-pass, a little natural vibrato and breath.
void AddVoice(SoundRecipe& recipe, float start, float duration, float hzFrom, float hzTo, float brightness)
{
    recipe.layers.push_back(Osc(W::Saw, start, duration, hzFrom).To(hzTo).LowPass(brightness)
                                .Vibrato(5.5f, 0.35f).Env({0.02f, 0.06f, 0.8f, duration * 0.4f}));
    recipe.layers.push_back(Osc(W::Saw, start, duration, hzFrom * 2.01f).To(hzTo * 2.01f)
                                .LowPass(brightness * 1.5f).Gain(0.3f).Env({0.02f, 0.06f, 0.7f, duration * 0.4f}));
    recipe.layers.push_back(Osc(W::Noise, start, duration * 0.6f, 12000).HighPass(2500).Gain(0.08f)
                                .Env({0.005f, 0.05f, 0.4f, 0.05f}));
}

// A trainer's voice: a man's or a woman's pitch and brightness.
struct Speaker {
    float pitch;
    float brightness;
};
constexpr Speaker Man{125.0f, 1700.0f};
constexpr Speaker Woman{240.0f, 2900.0f};

// --- Fixed effects --------------------------------------------------------------------------

SoundRecipe Launch()  // a cube leaves the hand: a rising whoosh
{
    return Make({Osc(W::Noise, 0, 0.3f, 900).To(7000).Gain(0.8f).Env({0.08f, 0.05f, 0.7f, 0.15f}),
                 Osc(W::Sine, 0, 0.25f, 280).To(820).Gain(0.35f).Env({0.03f, 0.05f, 0.6f, 0.12f})},
                11);
}

SoundRecipe Woosh()  // the trainer's arm swing: a longer, falling whoosh
{
    return Make({Osc(W::Noise, 0, 0.45f, 6000).To(900).Gain(0.8f).LowPass(5000).Env({0.15f, 0.05f, 0.8f, 0.2f}),
                 Osc(W::Triangle, 0.05f, 0.3f, 500).To(180).Gain(0.2f).Env({0.08f, 0.0f, 1.0f, 0.15f})},
                12);
}

SoundRecipe CallMonster()  // a cube opens and a monster bursts out: pop, then a sparkle
{
    return Make({Osc(W::Square, 0, 0.12f, 180).To(760).Duty(0.3f).LowPass(3000).Env(Pluck),
                 Osc(W::Noise, 0, 0.18f, 5000).To(1200).Gain(0.5f).Env(Hit),
                 Osc(W::Triangle, 0.1f, 0.18f, Note(84)).Gain(0.5f).Env(Pluck),
                 Osc(W::Triangle, 0.17f, 0.25f, Note(91)).Gain(0.45f).Env(Pluck),
                 Osc(W::Sine, 0.17f, 0.3f, Note(96)).Gain(0.2f).Vibrato(9, 0.3f).Env(Pluck)},
                13);
}

SoundRecipe LaserSummon()  // the capture beam switches on: a charging sweep
{
    return Make({Osc(W::Saw, 0, 0.4f, 200).To(1600).LowPass(4000).Vibrato(28, 0.6f).Env({0.02f, 0.1f, 0.7f, 0.12f}),
                 Osc(W::Square, 0.25f, 0.3f, 1600).Duty(0.25f).Gain(0.35f).Vibrato(18, 0.4f).Env(Held)});
}

SoundRecipe LaserTouchWall()  // the beam hits nothing alive: a dull buzz
{
    return Make({Osc(W::Square, 0, 0.25f, 90).LowPass(800).Vibrato(30, 1.0f).Env({0.005f, 0.05f, 0.6f, 0.1f}),
                 Osc(W::Noise, 0, 0.08f, 2000).Gain(0.6f).LowPass(1500).Env(Hit)},
                14);
}

SoundRecipe LaserTouchMonster()  // the beam locks on a monster: a high warble
{
    return Make({Osc(W::Sine, 0, 0.6f, 1200).Vibrato(12, 2.0f).Env({0.02f, 0.1f, 0.8f, 0.2f}),
                 Osc(W::Triangle, 0, 0.6f, 600).To(900).Gain(0.5f).Vibrato(12, 2.0f).Env({0.02f, 0.1f, 0.7f, 0.2f})});
}

SoundRecipe ComeBack()  // a monster is drawn into its cube: a falling zap
{
    return Make({Osc(W::Sine, 0, 0.35f, 1400).To(280).Env({0.005f, 0.05f, 0.8f, 0.12f}),
                 Osc(W::Triangle, 0.02f, 0.33f, 700).To(140).Gain(0.5f).Env({0.005f, 0.05f, 0.8f, 0.12f}),
                 Osc(W::Noise, 0, 0.1f, 9000).HighPass(3000).Gain(0.2f).Env(Hit)},
                15);
}

SoundRecipe Gotcha()  // a capture succeeded: a bright rising jingle
{
    return Make({Osc(W::Square, 0.00f, 0.09f, Note(84)).Duty(0.25f).Env(Pluck),
                 Osc(W::Square, 0.08f, 0.09f, Note(88)).Duty(0.25f).Env(Pluck),
                 Osc(W::Square, 0.16f, 0.09f, Note(91)).Duty(0.25f).Env(Pluck),
                 Osc(W::Square, 0.24f, 0.4f, Note(96)).Duty(0.25f).Env(Held).Vibrato(6, 0.15f),
                 Osc(W::Triangle, 0.24f, 0.4f, Note(84)).Gain(0.5f).Env(Held)});
}

SoundRecipe PotionBreak()  // glass shatters
{
    return Make({Osc(W::Noise, 0, 0.16f, 20000).HighPass(3000).Env(Hit),
                 Osc(W::Sine, 0.0f, 0.25f, 2600).Gain(0.4f).Env(Pluck),
                 Osc(W::Sine, 0.03f, 0.2f, 3400).Gain(0.35f).Env(Pluck),
                 Osc(W::Sine, 0.06f, 0.18f, 4100).Gain(0.3f).Env(Pluck)},
                16);
}

SoundRecipe Shock()  // the stun potion: an electric crackle
{
    return Make({Osc(W::Square, 0, 0.4f, 60).Vibrato(25, 6.0f).LowPass(2500).Env({0.005f, 0.1f, 0.7f, 0.1f}),
                 Osc(W::Noise, 0, 0.4f, 3000).To(6000).Gain(0.5f).Vibrato(40, 12.0f).Env({0.005f, 0.1f, 0.6f, 0.1f})},
                17);
}

SoundRecipe HealPop()  // the healing potion: three rising bubbles
{
    return Make({Osc(W::Sine, 0.00f, 0.09f, 400).To(1200).Env(Pluck),
                 Osc(W::Sine, 0.08f, 0.09f, 550).To(1500).Env(Pluck),
                 Osc(W::Sine, 0.16f, 0.14f, 700).To(1900).Env(Pluck),
                 Osc(W::Triangle, 0.16f, 0.3f, Note(88)).Gain(0.3f).Env(Held)});
}

SoundRecipe FireBoom()  // the fire potion: a rumbling explosion
{
    return Make({Osc(W::Noise, 0, 0.7f, 3000).To(200).LowPass(2500).Env({0.002f, 0.15f, 0.5f, 0.4f}),
                 Osc(W::Sine, 0, 0.45f, 90).To(38).Gain(0.9f).Env({0.002f, 0.1f, 0.6f, 0.25f})},
                18);
}

SoundRecipe Iceboom()  // the ice potion: a crisp burst with crystal chimes
{
    return Make({Osc(W::Noise, 0, 0.2f, 20000).HighPass(4000).Env(Hit),
                 Osc(W::Sine, 0, 0.3f, 150).To(60).Gain(0.6f).Env(Hit),
                 Osc(W::Triangle, 0.03f, 0.35f, Note(96)).Gain(0.4f).Env(Pluck),
                 Osc(W::Triangle, 0.07f, 0.35f, Note(100)).Gain(0.35f).Env(Pluck),
                 Osc(W::Triangle, 0.11f, 0.4f, Note(103)).Gain(0.3f).Env(Pluck)},
                19);
}

SoundRecipe EvolutionMoment()  // an evolution begins: a long rising shimmer
{
    return Make({Osc(W::Saw, 0, 1.6f, 220).To(880).LowPass(2500).Vibrato(6, 0.3f).Env({0.6f, 0.0f, 1.0f, 0.4f}),
                 Osc(W::Triangle, 0, 1.6f, 440).To(1760).Gain(0.5f).Vibrato(7, 0.2f).Env({0.6f, 0.0f, 1.0f, 0.4f}),
                 Osc(W::Noise, 0.3f, 1.3f, 15000).HighPass(5000).Gain(0.1f).Env({0.6f, 0.0f, 1.0f, 0.3f})},
                20);
}

SoundRecipe ExplosionEvolution()  // the old form bursts into the new one: boom and a major chord
{
    return Make({Osc(W::Noise, 0, 0.9f, 2500).To(150).LowPass(3000).Env({0.002f, 0.2f, 0.4f, 0.5f}),
                 Osc(W::Sine, 0, 0.6f, 70).To(35).Gain(0.8f).Env({0.002f, 0.1f, 0.6f, 0.3f}),
                 Osc(W::Triangle, 0.1f, 0.8f, Note(72)).Gain(0.4f).Env({0.02f, 0.2f, 0.6f, 0.4f}),
                 Osc(W::Triangle, 0.1f, 0.8f, Note(76)).Gain(0.35f).Env({0.02f, 0.2f, 0.6f, 0.4f}),
                 Osc(W::Triangle, 0.1f, 0.8f, Note(79)).Gain(0.35f).Env({0.02f, 0.2f, 0.6f, 0.4f})},
                21);
}

SoundRecipe EvolutionSuccess()  // level up or evolution done: an arpeggio into a held chord
{
    return Make({Osc(W::Square, 0.00f, 0.1f, Note(79)).Env(Pluck),
                 Osc(W::Square, 0.09f, 0.1f, Note(84)).Env(Pluck),
                 Osc(W::Square, 0.18f, 0.1f, Note(88)).Env(Pluck),
                 Osc(W::Square, 0.27f, 0.6f, Note(91)).Env(Held).Vibrato(5, 0.2f),
                 Osc(W::Triangle, 0.27f, 0.6f, Note(84)).Gain(0.6f).Env(Held),
                 Osc(W::Triangle, 0.27f, 0.6f, Note(60)).Gain(0.6f).Env(Held)});
}

SoundRecipe Win()  // the level is won: a fanfare
{
    SoundRecipe r = Make({});
    const int melody[] = {72, 76, 79, 84, 79, 84};
    const float starts[] = {0.0f, 0.12f, 0.24f, 0.36f, 0.6f, 0.72f};
    const float lengths[] = {0.12f, 0.12f, 0.12f, 0.24f, 0.12f, 0.7f};
    for (int i = 0; i < 6; ++i) {
        r.layers.push_back(Osc(W::Square, starts[i], lengths[i], Note(melody[i])).Duty(0.35f).LowPass(5000).Env(Held));
    }
    r.layers.push_back(Osc(W::Triangle, 0.0f, 0.6f, Note(48)).Gain(0.7f).Env(Held));
    r.layers.push_back(Osc(W::Triangle, 0.6f, 0.8f, Note(48)).Gain(0.7f).Env(Held));
    r.layers.push_back(Osc(W::Triangle, 0.72f, 0.7f, Note(76)).Gain(0.5f).Env(Held));
    return r;
}

SoundRecipe Lose()  // the level is lost: a slow falling line
{
    return Make({Osc(W::Saw, 0.00f, 0.28f, Note(67)).LowPass(1800).Env(Held),
                 Osc(W::Saw, 0.28f, 0.28f, Note(66)).LowPass(1800).Env(Held),
                 Osc(W::Saw, 0.56f, 0.28f, Note(65)).LowPass(1800).Env(Held),
                 Osc(W::Saw, 0.84f, 0.7f, Note(64)).To(Note(62)).LowPass(1500).Vibrato(5, 0.4f)
                     .Env({0.01f, 0.1f, 0.8f, 0.4f}),
                 Osc(W::Triangle, 0.0f, 1.54f, Note(43)).Gain(0.5f).Env({0.05f, 0.2f, 0.7f, 0.5f})});
}

SoundRecipe BattleIntro()  // the stadium battle starts: a drum roll into a brass stab
{
    SoundRecipe r = Make({}, 22);
    for (int i = 0; i < 10; ++i) {
        const float gain = 0.3f + 0.07f * float(i);
        r.layers.push_back(Osc(W::Noise, 0.06f * float(i), 0.06f, 4000).LowPass(3000).Gain(gain).Env(Hit));
    }
    for (int midi : {55, 59, 62, 67}) {
        r.layers.push_back(Osc(W::Saw, 0.62f, 0.6f, Note(midi)).LowPass(2200).Gain(0.45f).Vibrato(5, 0.15f)
                               .Env({0.02f, 0.15f, 0.6f, 0.25f}));
    }
    r.layers.push_back(Osc(W::Sine, 0.62f, 0.4f, 110).To(50).Gain(0.9f).Env(Hit));
    return r;
}

// A crowd: band-limited noise for the roar and a few voices cheering above it.
SoundRecipe Crowd(float duration, std::uint32_t seed, float excitement)
{
    SoundRecipe r = Make({Osc(W::Noise, 0, duration, 20000).HighPass(400).LowPass(2500)
                              .Env({duration * 0.25f, 0.1f, 0.8f, duration * 0.4f})},
                         seed);
    const float pitches[] = {210, 260, 330, 290, 380, 240};
    const int voices = excitement > 0.5f ? 6 : 3;
    for (int i = 0; i < voices; ++i) {
        const float start = 0.05f * float(i);
        const float length = duration - start;
        r.layers.push_back(Osc(W::Saw, start, length, pitches[i]).To(pitches[i] * (1.0f + 0.3f * excitement))
                               .LowPass(1800).Gain(0.15f).Vibrato(4.0f + float(i), 0.8f)
                               .Env({length * 0.3f, 0.1f, 0.7f, length * 0.4f}));
    }
    return r;
}

SoundRecipe PublicEnjoy() { return Crowd(1.8f, 23, 1.0f); }       // the crowd cheers a defeat
SoundRecipe PublicEnjoyLittle() { return Crowd(0.9f, 24, 0.3f); }  // the crowd murmurs

SoundRecipe Egglosion()  // an egg starts to hatch: cracks over a wobble
{
    SoundRecipe r = Make({Osc(W::Sine, 0, 0.45f, 300).Vibrato(9, 1.5f).Gain(0.4f).Env({0.02f, 0.1f, 0.7f, 0.15f})}, 25);
    for (float at : {0.0f, 0.12f, 0.2f, 0.26f, 0.31f}) {
        r.layers.push_back(Osc(W::Noise, at, 0.03f, 20000).HighPass(2000).Env(Hit));
    }
    return r;
}

SoundRecipe EggAlive()  // the shell breaks and the monster is out: pop and twinkle
{
    return Make({Osc(W::Noise, 0, 0.2f, 6000).To(800).Env(Hit),
                 Osc(W::Sine, 0, 0.25f, 300).To(1200).Gain(0.7f).Env(Pluck),
                 Osc(W::Triangle, 0.15f, 0.25f, Note(93)).Gain(0.4f).Env(Pluck),
                 Osc(W::Triangle, 0.22f, 0.3f, Note(98)).Gain(0.4f).Env(Pluck)},
                26);
}

SoundRecipe TradeConfirmed()  // a trade is done: a till ring
{
    return Make({Osc(W::Noise, 0, 0.04f, 20000).HighPass(3000).Gain(0.5f).Env(Hit),
                 Osc(W::Square, 0.03f, 0.12f, Note(91)).Duty(0.25f).Env(Pluck),
                 Osc(W::Square, 0.13f, 0.45f, Note(96)).Duty(0.25f).Env(Held).Vibrato(7, 0.1f),
                 Osc(W::Sine, 0.13f, 0.45f, Note(103)).Gain(0.3f).Env(Pluck)},
                27);
}

SoundRecipe TradeVoice()  // the trader greets: a friendly two-note hum
{
    SoundRecipe r = Make({}, 28);
    AddVoice(r, 0.0f, 0.22f, 170, 200, 2000);
    AddVoice(r, 0.26f, 0.32f, 230, 180, 2000);
    return r;
}

SoundRecipe TrainerBattle(const Speaker& s, std::uint32_t seed)  // the trainer's battle shout
{
    SoundRecipe r = Make({}, seed);
    AddVoice(r, 0.0f, 0.18f, s.pitch * 1.1f, s.pitch * 1.3f, s.brightness);
    AddVoice(r, 0.2f, 0.4f, s.pitch * 1.5f, s.pitch * 1.1f, s.brightness * 1.2f);
    return r;
}

SoundRecipe Click()  // a UI button of the platform's panels
{
    return Make({Osc(W::Square, 0, 0.035f, 1000).LowPass(4000).Env({0.001f, 0.01f, 0.5f, 0.015f}),
                 Osc(W::Noise, 0, 0.01f, 20000).HighPass(4000).Gain(0.3f).Env(Hit)},
                29, 0.45f);
}

SoundRecipe Reward()  // a coin or reward is granted, by the platform's panels
{
    return Make({Osc(W::Square, 0, 0.08f, Note(83)).Duty(0.5f).Env(Held),
                 Osc(W::Square, 0.07f, 0.4f, Note(88)).Duty(0.5f).Env(Pluck)});
}

// --- Numbered families ----------------------------------------------------------------------

SoundRecipe Punch(int n)  // a monster is hit; three variants of a thud
{
    const float pitch = std::array{1.0f, 0.82f, 1.2f}[std::size_t(n - 1)];
    return Make({Osc(W::Sine, 0, 0.16f, 170 * pitch).To(48 * pitch).Env({0.001f, 0.04f, 0.5f, 0.08f}),
                 Osc(W::Noise, 0, 0.07f, 4000 * pitch).To(500).LowPass(3500).Gain(0.7f).Env(Hit),
                 Osc(W::Triangle, 0, 0.05f, 420 * pitch).To(160).Gain(0.4f).Env(Hit)},
                30 + std::uint32_t(n));
}

SoundRecipe Defeat(const Speaker& s, int n)  // the trainer groans as a round is lost
{
    SoundRecipe r = Make({}, 40 + std::uint32_t(n) + (s.pitch > 200 ? 10 : 0));
    switch (n) {
    case 1: AddVoice(r, 0, 0.35f, s.pitch * 1.05f, s.pitch * 0.72f, s.brightness); break;  // "ugh"
    case 2: AddVoice(r, 0, 0.6f, s.pitch * 1.25f, s.pitch * 0.75f, s.brightness * 1.1f); break;  // "nooo"
    default:  // "ah-ah"
        AddVoice(r, 0, 0.18f, s.pitch * 1.2f, s.pitch * 1.05f, s.brightness);
        AddVoice(r, 0.22f, 0.3f, s.pitch * 1.1f, s.pitch * 0.8f, s.brightness);
        break;
    }
    return r;
}

SoundRecipe TrainerLaunch(const Speaker& s, int n)  // the trainer's throw: "go!" or "ha!"
{
    SoundRecipe r = Make({}, 60 + std::uint32_t(n) + (s.pitch > 200 ? 10 : 0));
    if (n == 1) {
        AddVoice(r, 0, 0.12f, s.pitch * 0.95f, s.pitch * 1.35f, s.brightness);
        AddVoice(r, 0.12f, 0.16f, s.pitch * 1.35f, s.pitch * 1.05f, s.brightness);
    } else {
        r.layers.push_back(Osc(W::Noise, 0, 0.05f, 20000).HighPass(2000).Gain(0.4f).Env(Hit));
        AddVoice(r, 0.02f, 0.22f, s.pitch * 1.45f, s.pitch * 1.1f, s.brightness * 1.3f);
    }
    return r;
}

struct FixedEffect {
    std::string_view name;
    SoundRecipe (*recipe)();
};

struct EffectFamily {
    std::string_view prefix;
    int count;  // variants are numbered 1 to count
    SoundRecipe (*recipe)(int variant);
};

constexpr FixedEffect FixedEffects[] = {
    {"Launch", Launch},
    {"Woosh", Woosh},
    {"CallMonster", CallMonster},
    {"LaserSummon", LaserSummon},
    {"LaserTouchWall", LaserTouchWall},
    {"LaserTouchMonster", LaserTouchMonster},
    {"ComeBack", ComeBack},
    {"Gotcha !", Gotcha},
    {"PotionBreak", PotionBreak},
    {"Shock", Shock},
    {"HealPop", HealPop},
    {"FireBoom", FireBoom},
    {"Iceboom", Iceboom},
    {"EvolutionMoment", EvolutionMoment},
    {"ExplosionEvolution", ExplosionEvolution},
    {"EvolutionSuccess", EvolutionSuccess},
    {"Win", Win},
    {"Lose", Lose},
    {"BattleIntro", BattleIntro},
    {"PublicEnjoy", PublicEnjoy},
    {"PublicEnjoyLittle", PublicEnjoyLittle},
    {"TrainerBattleMan", [] { return TrainerBattle(Man, 50); }},
    {"TrainerBattleWoman", [] { return TrainerBattle(Woman, 51); }},
    {"Egglosion", Egglosion},
    {"EggAlive", EggAlive},
    {"TradeConfirmed", TradeConfirmed},
    {"TradeVoice", TradeVoice},
    {"Click", Click},
    {"Reward", Reward},
};

constexpr EffectFamily Families[] = {
    {"Punch", 3, Punch},
    {"ManDefeat", 3, [](int n) { return Defeat(Man, n); }},
    {"WomanDefeat", 3, [](int n) { return Defeat(Woman, n); }},
    {"TrainerLaunchMan", 2, [](int n) { return TrainerLaunch(Man, n); }},
    {"TrainerLaunchWoman", 2, [](int n) { return TrainerLaunch(Woman, n); }},
};

}  // namespace

std::optional<SoundRecipe> SoundCatalog::Find(std::string_view name)
{
    for (const FixedEffect& effect : FixedEffects) {
        if (effect.name == name) return effect.recipe();
    }
    for (const EffectFamily& family : Families) {
        if (!name.starts_with(family.prefix) || name.size() != family.prefix.size() + 1) continue;
        const int variant = name.back() - '0';
        if (variant >= 1 && variant <= family.count) return family.recipe(variant);
    }
    if (const auto species = MonsterCry::ParseName(name)) return MonsterCry::Recipe(*species);
    return std::nullopt;
}

std::vector<std::string> SoundCatalog::GetEffectNames()
{
    std::vector<std::string> names;
    for (const FixedEffect& effect : FixedEffects) names.emplace_back(effect.name);
    for (const EffectFamily& family : Families) {
        for (int n = 1; n <= family.count; ++n) names.push_back(std::string(family.prefix) + std::to_string(n));
    }
    return names;
}

SoundRecipe SoundCatalog::MusicLoop()
{
    // Four chords of two seconds (C, A minor, F, G); every layer ends inside the loop, so the end
    // joins the start without a click.
    constexpr float ChordLength = 2.0f;
    constexpr int Chords[4][4] = {{48, 60, 64, 67}, {45, 57, 60, 64}, {41, 57, 60, 65}, {43, 55, 59, 62}};
    SoundRecipe r = Make({}, 90, 0.5f);
    for (int c = 0; c < 4; ++c) {
        const float start = ChordLength * float(c);
        for (int v = 0; v < 4; ++v) {
            const Waveform wave = v == 0 ? W::Triangle : W::Sine;
            r.layers.push_back(Osc(wave, start, ChordLength, Note(Chords[c][v])).Gain(v == 0 ? 0.6f : 0.35f).Env(Pad));
        }
    }
    return r;
}

}  // namespace engine
