// The game binary as a player starts it, timed and measured from outside: the whole process from
// its start to its first frame at home (headless, a fresh data directory each run), and its peak
// resident memory while a level is played in a window (a level-2 fight through the real renderer).
//
//   bench_process                                   # the window on SDL's offscreen EGL driver
//   xvfb-run -a -s "-screen 0 1024x1536x24" bench_process
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DrawnFrame.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path Source(SPIRITPOD_SOURCE_DIR);
const fs::path Game(SPIRITPOD_GAME_BINARY);

struct Run {
    int status = -1;
    double seconds = 0;
    long peakKilobytes = 0;  // the child's peak resident set
};

// Runs the game with `arguments` to its end, in `directory` (where a script's dumps land).
Run RunGame(const std::vector<std::string>& arguments, const fs::path& directory)
{
    std::vector<char*> argv;
    std::string program = Game.string();
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) {
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            run.peakKilobytes = usage.ru_maxrss;
        }
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

fs::path FreshDirectory(const std::string& name)
{
    const fs::path dir = fs::temp_directory_path() / ("spiritpod-bench-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// `spiritpod --headless` on a fresh install until its first frame at home: the script's first line
// runs on the second frame, once the first has entered Home, and quits.
void BM_StartUpToFirstHomeFrame(benchmark::State& state)
{
    const fs::path dir = FreshDirectory("start");
    const fs::path script = dir / "home.txt";
    std::ofstream(script) << "expect state Home\nquit\n";
    std::vector<double> runs;
    for (auto _ : state) {
        fs::remove_all(dir / "data");
        const Run run = RunGame({"--headless", "--mute", "--data-dir", (dir / "data").string(), "--script", script.string()}, dir);
        if (run.status != 0) {
            state.SkipWithError("the game did not reach its home menu");
            break;
        }
        state.SetIterationTime(run.seconds);
        runs.push_back(run.seconds);
    }
    state.counters["median_ms"] = bench::Median(runs) * 1e3;
    fs::remove_all(dir);
}
BENCHMARK(BM_StartUpToFirstHomeFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The level-2 fight of tests/e2e/level played in a window at the phone's size (624 x 1344): the
// peak resident memory of the process, which includes the GL driver's.
void BM_PeakMemoryPlayingALevel(benchmark::State& state)
{
    bench::ChooseVideoDriver();
    const fs::path dir = FreshDirectory("memory");
    long peak = 0;
    for (auto _ : state) {
        fs::remove_all(dir / "data");
        const Run run = RunGame({"--mute", "--width", "624", "--height", "1344", "--data-dir", (dir / "data").string(),
                                 "--script", (Source / "tests/e2e/level/level2_fight.txt").string()},
                                dir);
        if (run.status != 0) {
            state.SkipWithError("the level script did not play to its end");
            break;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakKilobytes);
    }
    state.counters["peak_rss_mb"] = static_cast<double>(peak) / 1024.0;
    fs::remove_all(dir);
}
BENCHMARK(BM_PeakMemoryPlayingALevel)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
