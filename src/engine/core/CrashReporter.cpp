#include "engine/core/CrashReporter.h"

#include <array>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr std::array<int, 5> CrashSignals{SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr std::size_t LogTailBytes = 6 * 1024;  // about the last 60 lines
constexpr int MaxFrames = 64;

// A signal handler may use nothing but what it finds ready: the paths and buffers are made at
// Install, and this is the one place of the engine that keeps process-wide state, as signals are
// process-wide.
struct CrashState {
    bool installed = false;
    char reportPath[4096] = {};
    char logPath[4096] = {};
    char logTail[LogTailBytes] = {};
    std::array<struct sigaction, CrashSignals.size()> previous{};
    std::array<char, 64 * 1024> altStack{};  // a stack overflow leaves no stack for the handler
};
CrashState crash;

const char* SignalName(int signal)
{
    switch (signal) {
    case SIGSEGV: return "SIGSEGV (invalid memory access)";
    case SIGABRT: return "SIGABRT (aborted)";
    case SIGBUS: return "SIGBUS (bus error)";
    case SIGFPE: return "SIGFPE (arithmetic error)";
    case SIGILL: return "SIGILL (illegal instruction)";
    default: return "an unknown signal";
    }
}

// Only async-signal-safe calls from here to the end of OnCrash.
void Put(int fd, const char* text)
{
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t written = write(fd, text, left);
        if (written <= 0) return;
        text += written;
        left -= static_cast<std::size_t>(written);
    }
}

void PutHex(int fd, std::uintptr_t value)
{
    char digits[2 + 2 * sizeof(value) + 1];
    int i = sizeof(digits) - 1;
    digits[i] = '\0';
    do {
        digits[--i] = "0123456789abcdef"[value & 0xf];
        value >>= 4;
    } while (value && i > 2);
    digits[--i] = 'x';
    digits[--i] = '0';
    Put(fd, digits + i);
}

void PutLogTail(int fd)
{
    const int log = open(crash.logPath, O_RDONLY | O_CLOEXEC);
    if (log < 0) {
        Put(fd, "(the log cannot be read)\n");
        return;
    }
    const off_t size = lseek(log, 0, SEEK_END);
    const off_t from = size > static_cast<off_t>(LogTailBytes) ? size - static_cast<off_t>(LogTailBytes) : 0;
    ssize_t length = 0;
    if (size > 0 && lseek(log, from, SEEK_SET) == from) length = read(log, crash.logTail, LogTailBytes - 1);
    close(log);
    if (length <= 0) return;
    crash.logTail[length] = '\0';
    const char* start = crash.logTail;
    if (from > 0)  // the first line was cut: start at the next whole one
        if (const char* newline = std::strchr(start, '\n')) start = newline + 1;
    Put(fd, start);
}

void OnCrash(int signal, siginfo_t* info, void*)
{
    const int fd = open(crash.reportPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        Put(fd, "spiritpod crashed: ");
        Put(fd, SignalName(signal));
        if ((signal == SIGSEGV || signal == SIGBUS) && info) {
            Put(fd, " at address ");
            PutHex(fd, reinterpret_cast<std::uintptr_t>(info->si_addr));
        }
        Put(fd, "\n\nBacktrace:\n");
        void* frames[MaxFrames];
        backtrace_symbols_fd(frames, backtrace(frames, MaxFrames), fd);
        Put(fd, "\nLast lines of the log (");
        Put(fd, crash.logPath);
        Put(fd, "):\n");
        PutLogTail(fd);
        close(fd);
    }
    // The handler from before finishes the crash: it runs when this one returns, the signal
    // being blocked until then (a fault, returning, faults again).
    for (std::size_t i = 0; i < CrashSignals.size(); ++i)
        if (CrashSignals[i] == signal) sigaction(signal, &crash.previous[i], nullptr);
    raise(signal);
}

bool CopyPath(char (&target)[4096], const std::filesystem::path& path)
{
    const std::string text = path.string();
    if (text.size() >= sizeof(target)) return false;
    std::memcpy(target, text.c_str(), text.size() + 1);
    return true;
}

}  // namespace

std::filesystem::path CrashReporter::Install(const std::filesystem::path& logFile)
{
    const std::filesystem::path folder = logFile.parent_path();
    std::filesystem::path previous;
    std::error_code error;
    if (std::filesystem::exists(folder / ReportName, error)) {
        previous = folder / PreviousReportName;
        std::filesystem::rename(folder / ReportName, previous, error);
        if (error) previous = folder / ReportName;  // it stays where it is; say so all the same
        log::Warn("the last run crashed: its report is {}", previous.string());
    }

    Uninstall();
    if (!CopyPath(crash.reportPath, folder / ReportName) || !CopyPath(crash.logPath, logFile)) {
        log::Warn("crash reports: the path {} is too long; a crash will leave no report", logFile.string());
        return previous;
    }
    // glibc loads the unwinder at the first backtrace, which may allocate: never inside the handler.
    void* frame = nullptr;
    backtrace(&frame, 1);

    stack_t stack{};
    if (sigaltstack(nullptr, &stack) == 0 && (stack.ss_flags & SS_DISABLE)) {  // keep one a sanitizer set up
        stack.ss_sp = crash.altStack.data();
        stack.ss_size = crash.altStack.size();
        stack.ss_flags = 0;
        sigaltstack(&stack, nullptr);
    }
    struct sigaction action {};
    action.sa_sigaction = OnCrash;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < CrashSignals.size(); ++i) sigaction(CrashSignals[i], &action, &crash.previous[i]);
    crash.installed = true;
    return previous;
}

void CrashReporter::Uninstall()
{
    if (!crash.installed) return;
    for (std::size_t i = 0; i < CrashSignals.size(); ++i) sigaction(CrashSignals[i], &crash.previous[i], nullptr);
    crash.installed = false;
}

}  // namespace engine
