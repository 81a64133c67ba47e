#include "log.h"

#include <cstdlib>

Log* g_log = nullptr;

Log::Log(const std::string& path) : stream(path, std::ios::out | std::ios::trunc) {}

std::ostream& Log::entry(int level)
{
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
