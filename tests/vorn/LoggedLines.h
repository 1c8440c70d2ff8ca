#pragma once
// The program's log as the tests of this directory read it: with CaptureLogLine as the log's sink every
// line is kept, in order, until the lines are cleared.
#include <mutex>
#include <string>
#include <vector>

#include "vomos/VomLog.h"

namespace logged_lines {

inline std::mutex g_lock;
inline std::vector<std::string> g_lines;

} // namespace logged_lines

inline void CaptureLogLine(VomLogLevel, const char*, const char* text)
{
    std::lock_guard<std::mutex> guard(logged_lines::g_lock);
    logged_lines::g_lines.emplace_back(text);
}

inline void ClearLoggedLines()
{
    std::lock_guard<std::mutex> guard(logged_lines::g_lock);
    logged_lines::g_lines.clear();
}

inline std::vector<std::string> LoggedLines()
{
    std::lock_guard<std::mutex> guard(logged_lines::g_lock);
    return logged_lines::g_lines;
}

// Whether exactly this line was logged.
inline bool Logged(const std::string& line)
{
    for (const std::string& text : LoggedLines()) {
        if (text == line)
            return true;
    }
    return false;
}
