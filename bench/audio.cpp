// Costs of the synthesised sound: rendering on first play (main thread) and mixing (audio thread).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/MonsterCry.h"
#include "engine/audio/SoundCatalog.h"
#include "engine/audio/SoundSynth.h"

using namespace engine;

namespace {

constexpr int Rate = 48000;

// Every effect of the catalogue once: the cost of rendering the whole bank ahead of time.
void BM_RenderAllEffects(benchmark::State& state)
{
    std::vector<SoundRecipe> recipes;
    for (const std::string& name : SoundCatalog::GetEffectNames()) recipes.push_back(*SoundCatalog::Find(name));
    for (auto _ : state) {
        for (const SoundRecipe& recipe : recipes) benchmark::DoNotOptimize(SoundSynth::Render(recipe, Rate));
    }
    state.counters["effects"] = double(recipes.size());
}
BENCHMARK(BM_RenderAllEffects)->Unit(benchmark::kMillisecond);

// One cry, the hitch of a species' first cry.
void BM_RenderCry(benchmark::State& state)
{
    int id = 0;
    for (auto _ : state) benchmark::DoNotOptimize(SoundSynth::Render(MonsterCry::Recipe(id++ % 76), Rate));
}
BENCHMARK(BM_RenderCry)->Unit(benchmark::kMicrosecond);

void BM_RenderMusicLoop(benchmark::State& state)
{
    const SoundRecipe recipe = SoundCatalog::MusicLoop();
    for (auto _ : state) benchmark::DoNotOptimize(SoundSynth::Render(recipe, Rate));
}
BENCHMARK(BM_RenderMusicLoop)->Unit(benchmark::kMillisecond);

// One callback's work with every voice busy and the music on: 1024 stereo frames (21 ms of sound).
void BM_MixFullCallback(benchmark::State& state)
{
    const SoundBuffer effect = SoundSynth::Render(*SoundCatalog::Find("FireBoom"), Rate);
    const SoundBuffer music = SoundSynth::Render(SoundCatalog::MusicLoop(), Rate);
    AudioMixer mixer(Rate);
    mixer.SetMusic(&music, 0.35f);
    std::vector<float> out(1024 * 2);
    for (auto _ : state) {
        state.PauseTiming();
        while (mixer.GetActiveVoiceCount() < AudioMixer::VoiceCount) {
            for (int i = 0; i < AudioMixer::VoiceCount; ++i) mixer.Play(effect, 0.5f, 0.8f + 0.03f * float(i));
            mixer.Mix(out.data(), 1, 2);
        }
        state.ResumeTiming();
        mixer.Mix(out.data(), 1024, 2);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixFullCallback)->Unit(benchmark::kMicrosecond);

}  // namespace
