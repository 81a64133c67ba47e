// The program's one log file and the helper behind every log entry.
#pragma once

#include <memory>
#include <ostream>
#include <string>

enum LogLevel { LOG_INFO = 0, LOG_WARNING = 1, LOG_ERROR = 2 };

// The log file, truncated at every start and closed on exec, so that the
// browser the game starts does not keep it open. A log that could not be
// opened leaves `stream` failed, so every later entry is dropped silently.
struct Log {
    explicit Log(const std::string& path);

    // Writes the level code ("II", "WW", "EE" for 2 or any other value) and
    // ": "; the caller writes the rest of the entry.
    std::ostream& entry(int level);

    std::unique_ptr<std::streambuf> file;
    std::ostream stream{nullptr};
};

extern Log* g_log;

// Writes "<code>: <unit>:<line> <message>\n" and flushes. A level other than
// LOG_INFO and LOG_WARNING is fatal: the process exits at once with status 1
// (exit handlers run, destructors of the global objects do not).
void log_report(int level, const char* unit, int line, const std::string& message);
[[noreturn]] void log_fatal(const char* unit, int line, const std::string& message);

// Every unit that logs defines `static const char k_log_unit[] = "src/<unit>";`
// so that the entry names the unit and the real line of the reporting site.
#define LOG_WARNING_ENTRY(message) log_report(LOG_WARNING, k_log_unit, __LINE__, (message))
#define LOG_FATAL(message) log_fatal(k_log_unit, __LINE__, (message))
