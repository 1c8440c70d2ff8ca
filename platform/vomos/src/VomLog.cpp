/*
 * Formats log messages and passes them to one replaceable sink, by default a function that writes
 * to stderr and, if one is set, to a log file. The free functions vomLog, vomInfo and vomInfoDump
 * go through the shared log named "vomos", while other VomLog objects carry their own names. Each
 * message is formatted into a fixed buffer, so long ones are cut.
 */
#include "vomos/VomLog.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>
#include <sys/syscall.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

std::atomic<VomLogSink> g_sink{vomDefaultLogSink};
// Guards g_logFile, so that the file is not closed while another thread writes to it.
std::mutex g_fileLock;
FILE* g_logFile = nullptr;

void formatLine(char* line, std::size_t size, VomLogLevel level, const char* logName, const char* text)
{
    timeval now{};
    gettimeofday(&now, nullptr);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    std::snprintf(line, size, "%04d-%02d-%02d %02d:%02d:%02d.%03ld %s[%ld] %s: %s\n", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<long>(now.tv_usec / 1000), logName, static_cast<long>(syscall(SYS_gettid)),
                  level == VomLogLevel::Info ? "info" : "log", text);
}

} // namespace

void vomSetLogSink(VomLogSink sink)
{
    // Null brings back the default, so write can call the sink without testing it.
    g_sink.store(sink ? sink : vomDefaultLogSink);
}

VomLogSink vomGetLogSink()
{
    return g_sink.load();
}

void vomDefaultLogSink(VomLogLevel level, const char* logName, const char* text)
{
    // The text brings at most 4095 characters, which leaves about a hundred for time, log name and
    // thread id.
    char line[4200];
    formatLine(line, sizeof line, level, logName, text);
    std::fputs(line, stderr);
    std::lock_guard<std::mutex> guard(g_fileLock);
    if (g_logFile) {
        std::fputs(line, g_logFile);
        // Flushed line by line, so that the log is complete up to an abrupt end of the process.
        std::fflush(g_logFile);
    }
}

bool vomSetLogFile(const char* path)
{
    std::lock_guard<std::mutex> guard(g_fileLock);
    // The old file is closed before the new one is tried; if that fails, lines go to stderr alone.
    // A null path ends file logging and counts as success.
    if (g_logFile)
        std::fclose(g_logFile);
    g_logFile = path ? std::fopen(path, "a") : nullptr;
    return path == nullptr || g_logFile != nullptr;
}

void VomLog::write(VomLogLevel level, const char* format, va_list args)
{
    char text[4096];
    std::vsnprintf(text, sizeof text, format, args);
    // The text lives on this stack frame, so a sink that wants to keep it must copy it.
    g_sink.load()(level, m_name, text);
}

void VomLog::info(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    write(VomLogLevel::Info, format, args);
    va_end(args);
}

void VomLog::log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    write(VomLogLevel::Log, format, args);
    va_end(args);
}

VomLog& vomOsLog()
{
    // Made at first use, so code that logs during static initialisation finds it ready.
    static VomLog log("vomos");
    return log;
}

void vomLog(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    vomOsLog().write(VomLogLevel::Log, format, args);
    va_end(args);
}

void vomInfo(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    vomOsLog().write(VomLogLevel::Info, format, args);
    va_end(args);
}

void vomInfoDump(const char* title, const void* data, std::size_t length)
{
    std::string text = title ? title : "";
    const auto* bytes = static_cast<const unsigned char*>(data);
    char cell[24];
    for (std::size_t i = 0; bytes && i < length; ++i) {
        // Every 16 bytes a new row opens with its offset in hex: 18 bytes give the rows 0000 and
        // 0010. Null data leaves the title alone.
        if (i % 16 == 0) {
            std::snprintf(cell, sizeof cell, "\n%04zx:", i);
            text += cell;
        }
        std::snprintf(cell, sizeof cell, " %02x", bytes[i]);
        text += cell;
    }
    // Passed as an argument, so a percent sign in the title is not read as a format. A full row
    // takes 54 characters, so write keeps about 75 rows of a long dump.
    vomOsLog().info("%s", text.c_str());
}
