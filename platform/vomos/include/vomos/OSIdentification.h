#pragma once
// This system's identity and the list of the client files a server may download to it. The list is
// compiled into the OS layer: Linux has no installation registry it could be read from. Entries carry
// the platform's own file names ("vornpg.exe", "vomview.dll"), the names servers and patch numbers use;
// osLocalFileName maps them to the files next to the program.
#include <cstdint>
#include <string>

namespace VomOs {

// Identity values of the systems the platform knows. Servers of identity 40 are treated apart by the
// connect check, so a client's value must differ from it.
using OSIdentity = uint32_t;
constexpr OSIdentity OS_ID_UNKNOWN = 0;
constexpr OSIdentity OS_ID_LINUX_X86_64 = 41;

// One patch number per downloadable file, by the file's number.
constexpr uint32_t OS_DOWNLOAD_FILE_COUNT = 25;

// Kinds of downloadable files.
constexpr uint32_t OS_FILE_KIND_INSTALLED = 1; // the program or a library of the install directory
constexpr uint32_t OS_FILE_KIND_THIN_ONLY = 3; // needed in thin-client mode only; always version-checked

// Version words: the file type the version check is given.
constexpr uint32_t OS_FILE_TYPE_PROGRAM = 0;
constexpr uint32_t OS_FILE_TYPE_LIBRARY = 1;

struct OSDownloadFile {
    uint32_t number;       // 0 .. 24: the slot of its patch number in the hand-shake
    const char* name;      // the platform's name of the file
    uint32_t kind;         // OS_FILE_KIND_...
    bool active;           // false: kept in the list, not in use on this system
    bool thinClientOnly;   // skipped in standard mode
    bool noCheck;          // not located before its version check
    bool upgrade;          // a wrong version may be replaced by a download
    uint32_t versionWord;  // OS_FILE_TYPE_...
};

class OSIdentification {
public:
    // A walk over the download list of the identity.
    explicit OSIdentification(OSIdentity identity) : m_identity(identity) {}

    // This system's identity: OS_ID_LINUX_X86_64 on x86-64, OS_ID_UNKNOWN (an empty list) elsewhere.
    static OSIdentity getMyId();

    // true answers the list's first entry, false the one after the entry answered last by this walk;
    // null after the last. Each walk keeps its own place, so threads may walk at the same time.
    const OSDownloadFile* osGetNextDownloadFile(bool first);

    // The patch number of the file with that number (the build of the file found here); a number
    // outside 0 .. 24 is refused (false) or answers 0.
    static bool osSetFilePatchNumber(uint32_t number, uint32_t patchNumber);
    static uint32_t osGetFilePatchNumber(uint32_t number);
    // The hand-shake's 25 patch numbers: that of every active file of this system's list in the slot
    // of its number, 0 in the others.
    static void osGetHandshakePatchNumbers(uint32_t (&numbers)[OS_DOWNLOAD_FILE_COUNT]);

    // The file next to the program for a name of the list: "x.exe" is the program "x", "x.dll" the
    // library "libx.so", any other plain name stays. Empty for a name with a directory part, "." or "..".
    static std::string osLocalFileName(const char* name);

    // Tests only: another list in place of the compiled-in one for this system (null restores it), and
    // every patch number back to 0.
    static void osReplaceDownloadListForTests(const OSDownloadFile* files, uint32_t count);
    static void osClearPatchNumbersForTests();

private:
    OSIdentity m_identity;
    uint32_t m_next = 0;
};

} // namespace VomOs
