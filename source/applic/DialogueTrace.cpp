/*
 * Writes a text trace of the client's dialogue, in a file named after the user and the time of
 * opening. Open reads the level and directory from the settings and passes them to OpenFile, which
 * creates the file and writes a heading. After that WriteTraceLine has FormatTraceLine build one
 * line at a time, until Close or the destructor ends the file. The file pointer, the message
 * counter and the tick of the last line are the state they share; a null file pointer means that
 * tracing is off.
 */
#include "applic/DialogueTrace.h"

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <new>

#include "applic/ProgramLog.h"
#include "general/ResultCodes.h"
#include "vomos/Directories.h"
#include "vomos/FileSystem.h"
#include "vomos/IniSettings.h"
#include "vomos/SystemInfo.h"
#include "vomos/VomLog.h"
#include "vomos/VornFile.h"
#include "win32/Time.h"

namespace {

constexpr const char* kTraceSection = "VornThinClient";
constexpr const char* kDefaultDirectory = "logs";
// The file is new for every run (its name carries the time), created when missing, and no other opener
// may share it.
constexpr uint32_t kTraceOpenFlags = VOS_FILE_CREATE | VOS_FILE_TRUNCATE | VOS_FILE_NORMAL;

constexpr const char* kLegend = "  legend: msg=  is message transmission number\r\n"
                                "          time= is milli-seconds since last msg\r\n"
                                "          #=    is processing depth\r\n";

void logMessageBoxText(const char* text, uint32_t style)
{
    (void)style;
    ProgramLog().log("%s", text);
}

// Atomic, so that one thread may replace the hook while another is loading it in OpenFile.
std::atomic<TraceMessageBoxHook> g_traceMessageBoxHook{logMessageBoxText};

bool equalWithoutCase(const char* a, const char* b)
{
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    // The loop ends at the shorter text, so this last comparison holds only if both ended
    // together: "all" against "allx" compares the nul with 'x' and fails.
    return *a == *b;
}

// Counts by repeated division: 120 gives 12, 1, 0 and so 3. Zero gives 0 digits, not 1.
uint32_t decimalDigits(uint32_t value)
{
    uint32_t digits = 0;
    for (; value != 0; value /= 10)
        ++digits;
    return digits;
}

// Copies text at line[length] while room is left before limit; answers the new length.
std::size_t appendBounded(char* line, std::size_t length, std::size_t limit, const char* text)
{
    // No nul is added here, so the caller must end the line itself. A null text appends nothing.
    while (text != nullptr && *text != '\0' && length < limit)
        line[length++] = *text++;
    return length;
}

void writeText(VornFile& file, const char* text)
{
    file.write(text, std::strlen(text));
}

// A user name from the environment could hold a '/': it must not lead the file elsewhere.
std::string fileNamePart(const std::string& text)
{
    std::string part = text;
    for (char& c : part)
        if (c == '/' || c == '\\')
            c = '_';
    return part;
}

} // namespace

// Null brings back the default hook, which logs the text, so the stored pointer is never null and
// OpenFile can call it unchecked.
void SetTraceMessageBoxHook(TraceMessageBoxHook hook)
{
    g_traceMessageBoxHook.store(hook != nullptr ? hook : logMessageBoxText);
}

CDialogueTrace::~CDialogueTrace()
{
    Close();
}

// Case does not matter, so "ALL" equals "all". Null and unknown words both turn the trace off
// instead of being reported.
uint8_t CDialogueTrace::LevelFromText(const char* text)
{
    if (text == nullptr)
        return TRACE_LEVEL_NONE;
    if (equalWithoutCase(text, "messages"))
        return TRACE_LEVEL_MESSAGES;
    if (equalWithoutCase(text, "all"))
        return TRACE_LEVEL_ALL;
    return TRACE_LEVEL_NONE;
}

std::string CDialogueTrace::ResolveDirectory(const char* setting, const std::string& programDataDirectory)
{
    std::string directory = setting != nullptr && *setting != '\0' ? setting : kDefaultDirectory;
    // A relative setting is simply joined to the program-data directory, which must therefore end
    // with its separator: "trace" under "/data/" gives "/data/trace" before normalising.
    if (directory[0] != '/')
        directory = programDataDirectory + directory;
    return vosNormaliseDirectory(directory);
}

std::string CDialogueTrace::MakeFileName(const std::string& directory, const std::string& userName,
                                         const VosTime& now)
{
    char stamp[64];
    // The time fields are padded but the milliseconds are not: 09:05:02 and 45 ms end the name
    // with "-090502-45.log". The directory goes in front unchanged, so it must already end with a
    // separator.
    std::snprintf(stamp, sizeof stamp, "-%4u%.2u%.2u-%.2u%.2u%.2u-%u", unsigned{now.year}, unsigned{now.month},
                  unsigned{now.day}, unsigned{now.hour}, unsigned{now.minute}, unsigned{now.second},
                  unsigned{now.milliseconds});
    return directory + "ThinClientTrace-" + fileNamePart(userName) + stamp + ".log";
}

bool CDialogueTrace::Open()
{
    if (IsOpen())
        return true;
    const std::string level = getIniFileStringParam(kTraceSection, "Trace", "none");
    if (LevelFromText(level.c_str()) == TRACE_LEVEL_NONE)
        return false;
    const std::string setting = getIniFileStringParam(kTraceSection, "TraceDirectory", kDefaultDirectory);
    const std::string directory = ResolveDirectory(setting.c_str(), vosGetProgramDataDirectory());
    return OpenFile(LevelFromText(level.c_str()), directory.c_str());
}

// Returns true at once if a trace is open, leaving its file and level alone. Otherwise the level
// is stored even when the opening then fails; IsOpen, not the level, tells whether lines are
// written.
bool CDialogueTrace::OpenFile(uint8_t level, const char* directory)
{
    if (IsOpen())
        return true;
    m_level = level;
    if (level == TRACE_LEVEL_NONE || directory == nullptr)
        return false;
    // A fresh program-data directory has no "logs" yet; a failure shows when the file is opened.
    vosCreateDirectory(directory);

    VosTime now;
    vosGetLocalTime(now);
    const std::string userName = vosGetUserName();
    const std::string name = MakeFileName(directory, userName, now);
    VornFile* file = new (std::nothrow) VornFile();
    // A failed allocation is turned into an error code here, so that both failures take the same
    // path below. Deleting the null pointer there does nothing.
    const uint32_t error = file != nullptr ? file->open(name.c_str(), VOS_FILE_KIND_BINARY, VOS_FILE_MODE_WRITE,
                                                        VOS_FILE_SHARE_EXCLUSIVE, kTraceOpenFlags)
                                           : VR_OUT_OF_MEMORY;
    if (error != 0) {
        const std::string text = "Unable to open the vorn trace file:" + name + " error = " + std::to_string(error);
        // The text is a local string, so the hook may use the pointer only until it returns.
        g_traceMessageBoxHook.load()(text.c_str(), kOpenFailedStyle);
        delete file;
        return false;
    }
    file->seek(0, VOS_SEEK_END);

    char line[kLineSize];
    std::snprintf(line, sizeof line,
                  "********** Thin Client trace file (version %u) opened: %04u-%02u-%02u %02u:%02u:%02u.%03u\r\n",
                  kFileVersion, unsigned{now.year}, unsigned{now.month}, unsigned{now.day}, unsigned{now.hour},
                  unsigned{now.minute}, unsigned{now.second}, unsigned{now.milliseconds});
    writeText(*file, line);
    std::snprintf(line, sizeof line, "  UserName: %s\r\n", userName.c_str());
    writeText(*file, line);
    writeText(*file, kLegend);
    // Set only once the heading and legend are written, so a failed opening leaves the pointer
    // null.
    m_pFile = file;
    return true;
}

// May be called repeatedly: the pointer is cleared after the delete, so a later call, or the
// destructor, finds nothing to do.
void CDialogueTrace::Close()
{
    if (m_pFile == nullptr)
        return;
    m_pFile->close();
    delete m_pFile;
    m_pFile = nullptr;
}

const char* CDialogueTrace::GetFileName() const
{
    return m_pFile != nullptr ? m_pFile->name() : "";
}

// Changes the counter and the last tick as well as the buffer, so call it exactly once for each
// line written. The buffer must hold kLineSize bytes.
std::size_t CDialogueTrace::FormatTraceLine(char* line, uint32_t tick, const VosTime& now, const char* mark,
                                            bool newMessage, const char* text)
{
    // A new message takes the next number. Any other line leaves the counter alone and uses the
    // coming number just for its width: with the counter at 41, it leaves two blanks for 42.
    const uint32_t number = newMessage ? ++m_messageCounter : m_messageCounter + 1;
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    const uint32_t elapsed = tick - m_lastTraceTick;
    m_lastTraceTick = tick;

    // Room for "\r\n" and the nul stays at the end whatever the text.
    const std::size_t limit = kLineSize - 3;
    int written = std::snprintf(line, kLineSize, "%02u:%02u:%02u ", unsigned{now.hour}, unsigned{now.minute},
                                unsigned{now.second});
    std::size_t length = written > 0 ? static_cast<std::size_t>(written) : 0;
    if (newMessage) {
        written = std::snprintf(line + length, kLineSize - length, "msg=%-u time=%-4u ", number, elapsed);
    } else {
        // One blank per digit of the number, so that the time column stands under the message lines'.
        const int blanks = static_cast<int>(decimalDigits(number));
        written = std::snprintf(line + length, kLineSize - length, "    %*s time=%-4u ", blanks, "", elapsed);
    }
    length += written > 0 ? static_cast<std::size_t>(written) : 0;
    // snprintf answers the length it wanted, not the length it wrote, so the sum is cut back
    // before it is used as an index.
    if (length > limit)
        length = limit;
    length = appendBounded(line, length, limit, mark);
    length = appendBounded(line, length, limit, text);
    line[length++] = '\r';
    line[length++] = '\n';
    line[length] = '\0';
    return length;
}

void CDialogueTrace::WriteTraceLine(const char* mark, bool newMessage, const char* text)
{
    // Returning before the formatting keeps the counter and the last tick unchanged while no file
    // is open.
    if (m_pFile == nullptr)
        return;
    VosTime now;
    vosGetLocalTime(now);
    char line[kLineSize];
    const std::size_t length = FormatTraceLine(line, GetTickCount(), now, mark, newMessage, text);
    // Write errors of the trace are not reported: the dialogue goes on without them.
    m_pFile->write(line, length);
}
