#pragma once
#include <cstdarg>
#include <cstddef>

// Levels of a log line: "info" for the course of things, "log" for what went wrong.
enum class VomLogLevel { Info, Log };

// Where log lines go. The default sink writes to standard error and, once vomSetLogFile has named one, to
// that file. Tests install their own sink to read what was logged.
using VomLogSink = void (*)(VomLogLevel level, const char* logName, const char* text);
void vomSetLogSink(VomLogSink sink);
VomLogSink vomGetLogSink();
void vomDefaultLogSink(VomLogLevel level, const char* logName, const char* text);
// Appends the default sink's lines to a file as well; null stops that.
bool vomSetLogFile(const char* path);

// A named log, such as the program's "vornpg".
class VomLog {
public:
    explicit VomLog(const char* name) : m_name(name) {}
    VomLog(const VomLog&) = delete;
    VomLog& operator=(const VomLog&) = delete;

    void info(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void log(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void write(VomLogLevel level, const char* format, va_list args) __attribute__((format(printf, 3, 0)));
    const char* name() const { return m_name; }

private:
    const char* m_name;
};

// The OS library's own log, used by the free functions below (the Java bridge and its natives write here).
VomLog& vomOsLog();
void vomLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void vomInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
// An info line followed by a hex dump of the given bytes.
void vomInfoDump(const char* title, const void* data, std::size_t length);
