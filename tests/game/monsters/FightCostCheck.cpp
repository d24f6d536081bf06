// Temporary: measures one frame of a 10 against 10 fight. Not part of the suite.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "MonsterFixture.h"

namespace monsters_test {
namespace {

using FightCostCheck = MonsterFixture;

// GoogleTest skips a test with the DISABLED_ prefix unless it is told to run disabled tests. It
// prints its timings and sets no limit on them.
TEST_F(FightCostCheck, DISABLED_TenAgainstTen)
{
    // Set before Boot, which copies these stats into the catalogue.
    for (auto& s : species) {
        s.hp = 40;
        s.damages = 0.01f;  // nobody falls while the frames are timed
        s.range = 1.5f;
    }
    std::vector<Wild> wilds;
    for (int i = 0; i < 10; ++i) wilds.push_back({0, {-9.0f + 2.0f * static_cast<float>(i), 0, 14}});
    Boot(wilds, 2);
    Play();
    for (int i = 0; i < 10; ++i) Release(AddSlot(0)->Id, {-9.0f + 2.0f * static_cast<float>(i), 0, 4});
    // Two seconds of fight at 1/30 s a frame go untimed.
    Step(60);
    std::vector<double> times;
    for (int i = 0; i < 300; ++i) {
        const auto start = std::chrono::steady_clock::now();
        Step();
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    // With 300 sorted samples the median is entry 150 and p90 entry 270.
    std::printf("fight frame: median %.1f us, p90 %.1f us, max %.1f us\n", times[times.size() / 2],
                times[times.size() * 9 / 10], times.back());
    int hits = 0;
    for (Monster* m : Wilds()) hits += m->hp < m->maxHp ? 1 : 0;
    // Shows whether the timed frames really held a fight.
    std::printf("enemies hit: %d of 10\n", hits);
}

}  // namespace
}  // namespace monsters_test
