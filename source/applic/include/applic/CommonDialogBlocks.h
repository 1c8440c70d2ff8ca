#pragma once
// The settings blocks of the server's common-dialog requests (colour 133, file open 134 and save 135,
// font 136, print 137) and the answer blocks the client writes back, in the client's own byte order. A
// block is read within its length: one that breaks off is refused whole.
#include <cstdint>
#include <string>
#include <vector>

class CWriteDataStream;

constexpr uint32_t DIALOG_CUSTOM_COLORS = 16;
constexpr uint32_t DIALOG_COLOR_WHITE = 0xFFFFFF;

struct CColorDialogSettings {
    uint32_t color = 0;
    uint32_t flags = 0;            // bit 1 open full, bit 2 prevent full open
    uint32_t customCount = 0;      // as the server gave it
    uint32_t custom[DIALOG_CUSTOM_COLORS] = {}; // the first 16, white where the server gave fewer
    std::string title;
    bool OpenFull() const { return (flags & 0x2) != 0; }
    // Full open is prevented only while there are custom colours to show.
    bool FullOpenAllowed() const { return (flags & 0x4) == 0 || customCount == 0; }
};

struct CColorDialogAnswer {
    uint32_t color = 0;
    uint32_t customCount = 0; // at most 16
    uint32_t custom[DIALOG_CUSTOM_COLORS] = {};
};

struct CFileDialogSettings {
    uint32_t flags = 0; // bits 0 and 10 returned, 2 hide read-only, 9 several files, 12 must exist
    uint32_t filterIndex = 0;
    std::string title;
    std::string initialDirectory;
    std::string filter;
    std::string fileName;
    bool SeveralFiles() const { return (flags & 0x200) != 0; }
    bool HideReadOnly() const { return (flags & 0x4) != 0; }
    bool MustExist() const { return (flags & 0x1000) != 0; }
};

struct CFileDialogAnswer {
    uint32_t flags = 0;            // the settings' flags: bits 10 and 0 go back
    std::string directoryOrPath;   // the path, or with several files their directory
    std::vector<std::string> names; // with several files: each file's name
};

struct CFontDialogSettings {
    uint32_t value = 0; // returned unchanged
    uint32_t color = 0;
    bool bold = false;
    bool italic = false;
    bool strikeOut = false;
    bool underline = false;
    uint32_t size = 0;
    std::string name;
    std::string secondText;
};

struct CFontDialogAnswer {
    uint32_t color = 0;
    bool bold = false;
    bool italic = false;
    bool strikeOut = false;
    bool underline = false;
    uint32_t size = 0;
    uint32_t value = 0;
    std::string name;
};

struct CPrintDialogSettings {
    uint32_t copies = 0;
    uint32_t firstPage = 0;
    uint32_t lastPage = 0;
    uint32_t orientation = 0;
    uint32_t documentType = 0;
    uint32_t paperSource = 0;
    uint32_t duplex = 0;
    bool collate = false;
    std::string printer;
};

struct CPrintDialogAnswer {
    uint32_t firstPage = 0;
    uint32_t lastPage = 0;
    bool printToFile = false;
    bool allPages = false;
    bool pageRange = false;
    bool selection = false;
    std::string printer;
    uint32_t copies = 0;
    uint32_t orientation = 0;
    uint32_t documentType = 0;
    uint32_t paperSource = 0;
    uint32_t duplex = 0;
    bool collate = false;
};

// Each answers 0, or 14006 with one log line for a block that breaks off.
uint32_t ReadColorDialogSettings(const uint8_t* block, uint32_t length, CColorDialogSettings& settings);
uint32_t ReadFileDialogSettings(const uint8_t* block, uint32_t length, CFileDialogSettings& settings);
uint32_t ReadFontDialogSettings(const uint8_t* block, uint32_t length, CFontDialogSettings& settings);
uint32_t ReadPrintDialogSettings(const uint8_t* block, uint32_t length, CPrintDialogSettings& settings);

void WriteColorDialogAnswer(CWriteDataStream& stream, const CColorDialogAnswer& answer);
void WriteFileDialogAnswer(CWriteDataStream& stream, const CFileDialogAnswer& answer);
void WriteFontDialogAnswer(CWriteDataStream& stream, const CFontDialogAnswer& answer);
void WritePrintDialogAnswer(CWriteDataStream& stream, const CPrintDialogAnswer& answer);

// A page range as the print dialog gives it ("3 - 7", "5"): the first page, then after blanks an optional
// '-' and the last page; without a last page it equals the first. Numbers are clamped to 32 bits.
void ParsePageRange(const char* text, uint32_t& firstPage, uint32_t& lastPage);
// The part of a path after its last '/' or '\'.
std::string FileTitleOf(const std::string& path);
