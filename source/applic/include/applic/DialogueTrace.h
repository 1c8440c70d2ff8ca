#pragma once
// The trace of an application's dialogue with its server: a file with one line per message, or per
// request record, giving the time since the previous line, the processing depth and the names of what
// was exchanged. Written on the application's event thread only, so it takes no lock.
#include <cstddef>
#include <cstdint>
#include <string>

class CBaseObject;
class VornFile;
struct DskParam;
struct VosTime;

constexpr uint8_t TRACE_LEVEL_NONE = 0;
constexpr uint8_t TRACE_LEVEL_MESSAGES = 1; // one line per message
constexpr uint8_t TRACE_LEVEL_ALL = 2;      // one line per request record, queued requests too

// Direction marks.
constexpr const char* TRACE_RECEIVED = "<<";
constexpr const char* TRACE_SENT = ">>";

// Shows the text when the trace file cannot be opened, in a message box of the given style. The runtime
// sets it; until then the text goes to the program's log.
using TraceMessageBoxHook = void (*)(const char* text, uint32_t style);
// Null puts the default back.
void SetTraceMessageBoxHook(TraceMessageBoxHook hook);

class CDialogueTrace {
public:
    static constexpr std::size_t kLineSize = 512;
    static constexpr uint32_t kFileVersion = 1;
    static constexpr uint32_t kOpenFailedStyle = 0x12000;

    CDialogueTrace() = default;
    ~CDialogueTrace();
    CDialogueTrace(const CDialogueTrace&) = delete;
    CDialogueTrace& operator=(const CDialogueTrace&) = delete;

    // Reads the level and the directory from the settings and opens a new trace file; true when one is
    // open. A file that cannot be opened is reported once and the application goes on without a trace.
    bool Open();
    // Opens at a given level into a given directory (ending in '/'); what Open does after the settings.
    bool OpenFile(uint8_t level, const char* directory);
    void Close();

    bool IsOpen() const { return m_pFile != nullptr; }
    uint8_t GetLevel() const { return m_level; }
    uint32_t GetMessageCounter() const { return m_messageCounter; }
    uint32_t GetLastTraceTick() const { return m_lastTraceTick; }
    // The path of the open file; empty while none is open.
    const char* GetFileName() const;

    // Writes one line: the time of day, the message number or its blanks, the time since the previous
    // line, the direction mark, the text and "\r\n". A new message advances the message counter.
    void WriteTraceLine(const char* mark, bool newMessage, const char* text);
    // Builds that line into line (kLineSize bytes) at the given tick and time of day, moving the counter
    // and the last tick as writing does; answers its length. A text too long for the line is cut; the
    // line keeps its "\r\n".
    std::size_t FormatTraceLine(char* line, uint32_t tick, const VosTime& now, const char* mark, bool newMessage,
                                const char* text);

    // --- the lines of the receive and send paths. Each writes only while a file is open, and picks the
    // record's or the whole message's length by the level. messageHasLine belongs to the caller's message:
    // false until the first line of that message is written, so that the first is a message line and
    // the others continue it.

    // A request record after its parameters were read; written for the last record of its message, or
    // for every record at level 2.
    void TraceReceived(const CBaseObject* target, uint32_t processingDepth, uint8_t recordDepth,
                       uint32_t recordLength, uint32_t messageLength, uint32_t command, uint32_t option,
                       DskParam* param1, bool lastRecord, bool& messageHasLine);
    // The first failure among a message's records: a continuation line.
    void TraceFirstError(uint32_t error);
    // The client's reply to a server message has been sent: replyLength is the reply's own length,
    // batchLength that of the whole outgoing message.
    void TraceEndReceive(uint32_t processingDepth, uint8_t requestDepth, uint32_t replyLength,
                         uint32_t batchLength);
    // The server's reply to the client's own request.
    void TraceEndSend(uint8_t replyDepth, uint32_t recordLength, uint32_t messageLength, bool& messageHasLine);
    // A request the client sends (flushes: sent and waited for now) or only queues. For request 31 below
    // level 2 the caller passes the last queued record's target, command, option and name instead, and
    // no parameter. name: the one given with the request, or null.
    void TraceSend(const CBaseObject* target, uint32_t processingDepth, uint32_t recordLength, uint32_t batchLength,
                   uint32_t command, uint32_t option, DskParam* param1, const char* name, bool flushes);

    // "messages" (level 1) and "all" (2) without regard to case; anything else 0.
    static uint8_t LevelFromText(const char* text);
    // An empty setting is "logs"; a relative one lies under the program-data directory; the answer ends
    // in '/'.
    static std::string ResolveDirectory(const char* setting, const std::string& programDataDirectory);
    // directory + "ThinClientTrace-" + user + "-YYYYMMDD-HHMMSS-ms.log".
    static std::string MakeFileName(const std::string& directory, const std::string& userName,
                                    const VosTime& now);

private:
    void writeLine(const char* mark, bool newMessage, const char* text);
    uint32_t pickLength(uint32_t recordLength, uint32_t messageLength) const;

    uint8_t m_level = TRACE_LEVEL_NONE;
    VornFile* m_pFile = nullptr;
    uint32_t m_messageCounter = 0;
    uint32_t m_lastTraceTick = 0;
};
