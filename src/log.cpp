/*
 * Opens the log file through a POSIX descriptor wrapped in a GNU stdio_filebuf, and writes the
 * entries. log_report also ends the process on any level other than info and warning. While g_log
 * is null, reports are not written, but a fatal level still exits.
 */
#include "log.h"

#include <fcntl.h>

#include <ext/stdio_filebuf.h>

#include <cstdlib>

Log* g_log = nullptr;

Log::Log(const std::string& path)
{
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return;
    file = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(fd, std::ios::out);
    stream.rdbuf(file.get());
}

std::ostream& Log::entry(int level)
{
    // Any level other than 0 and 1 is shown as "EE".
    const char* code = level == LOG_INFO ? "II" : level == LOG_WARNING ? "WW" : "EE";
    return stream << code << ": ";
}

void log_report(int level, const char* unit, int line, const std::string& message)
{
    if (g_log)
        g_log->entry(level) << unit << ':' << line << ' ' << message << std::endl;
    if (level != LOG_INFO && level != LOG_WARNING)
        std::exit(1);
}

void log_fatal(const char* unit, int line, const std::string& message)
{
    log_report(LOG_ERROR, unit, line, message);
    std::exit(1);
}
