#pragma once

#include <filesystem>

namespace engine {

// A report of a crash, for the player to send and the developer to read: when the process dies of
// SIGSEGV, SIGABRT, SIGBUS, SIGFPE or SIGILL, a handler writes the signal, a backtrace (glibc's
// backtrace; function names need the binary's symbols exported) and the log file's last lines
// into ReportName in the log's folder, then hands the signal back to the handler that was there
// before (the default one ends the process with the signal, as without the report).
//
// Install: after log::OpenFile, with the log's path. When the folder holds the report of an
// earlier run, Install moves it to PreviousReportName (replacing an older one) and says once, in
// the log, where it is; the next start says nothing more of it. Returns that path, or empty.
// Uninstall gives the signals their earlier handlers back (tests).
class CrashReporter {
public:
    static constexpr const char* ReportName = "spiritpod-crash.txt";
    static constexpr const char* PreviousReportName = "spiritpod-crash.previous.txt";

    static std::filesystem::path Install(const std::filesystem::path& logFile);
    static void Uninstall();
};

}  // namespace engine
