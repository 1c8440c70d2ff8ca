/*
 * Reads the two replies of a download, the list of files and the files themselves, writes the
 * request for one file, and checks and maps the paths. Both readers share one layout: a tagged
 * path followed by five 32-bit words, after which the list may carry a digest and the files reply
 * carries the content. Broken input is logged with its offset and answered with one error code.
 * MapDownloadPaths then turns the listed paths into those of the local installation.
 */
#include "applic/DownloadList.h"

#include "applic/ProgramLog.h"
#include "datastrm/CReadDataStream.h"
#include "datastrm/CWriteDataStream.h"
#include "general/ResultCodes.h"
#include "general/ReportAssertion.h"
#include "vomos/VomLog.h"
#include "vomos/IniFile.h"

#include <cctype>
#include <cstring>

namespace {

constexpr uint32_t kMalformed = 14173;
constexpr uint8_t kEmptyString = 36; // '$'
constexpr uint8_t kTextString = 1;
constexpr char kProgramEntry[] = "vornpg.exe";

// A string of the list: its tag byte, then for tag 1 the text and its nul. false when it breaks off.
bool readString(CReadDataUniversal& stream, std::string& text)
{
    text.clear();
    if (stream.IsEof())
        return false;
    const uint8_t tag = stream.ReadByte();
    if (tag == kEmptyString)
        return true;
    // Any other tag is reported; if the report returns, the bytes are still read as text, as for
    // tag 1.
    if (tag != kTextString)
        ReportAssertion("typ == DSKCSTRING", __FILE__, __LINE__);
    const char* value = stream.ReadText();
    if (!value)
        return false;
    text = value;
    return true;
}

// The 20 bytes after an entry's path: a word the client does not use, size, kind, day and milliseconds.
void readEntryWords(CReadDataUniversal& stream, CDownloadEntry& entry)
{
    stream.ReadUInt32();
    entry.size = stream.ReadUInt32();
    entry.kind = stream.ReadUInt32();
    entry.stamp.date = stream.ReadUInt32();
    entry.stamp.milliseconds = stream.ReadUInt32();
}

// Returns the code as well as logging, so that a reader can leave with one statement.
uint32_t malformed(const char* what, uint32_t offset)
{
    ProgramLog().log("The download list is malformed: %s at offset %u", what, offset);
    return kMalformed;
}

std::string lastComponent(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool startsWithAnyCase(const std::string& text, const std::string& prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

} // namespace

// digests must match how the list was written: with the wrong value the flag byte is taken for the
// next path's tag, or the reverse, and all later reads are shifted. On failure the list keeps what
// was read before the break, so use it only after VR_OK.
uint32_t ReadDownloadList(const uint8_t* data, std::size_t length, bool digests, CDownloadList& list)
{
    list = {};
    // The stream takes a 32-bit length, so a longer buffer is refused before the cast could
    // shorten it.
    if (!data || length == 0 || length > UINT32_MAX)
        return malformed("no header count", 0);
    CReadDataUniversal stream(const_cast<uint8_t*>(data), static_cast<uint32_t>(length));
    const uint8_t count = stream.ReadByte();
    if (count < DOWNLOAD_HEADER_MINIMUM)
        return malformed("fewer than four header strings", 0);
    list.header.resize(count);
    for (std::string& text : list.header)
        if (!readString(stream, text))
            return malformed("a header string breaks off", stream.Position());
    while (!stream.IsEof()) {
        const uint32_t start = stream.Position();
        CDownloadEntry entry;
        if (!readString(stream, entry.path))
            return malformed("an entry's path breaks off", start);
        readEntryWords(stream, entry);
        if (digests) {
            entry.digestFlagPresent = true;
            entry.hasDigest = stream.ReadByte() != 0;
            const uint8_t* digest = entry.hasDigest ? stream.Skip(sizeof entry.digest) : nullptr;
            if (digest)
                std::memcpy(entry.digest, digest, sizeof entry.digest);
        }
        // One test after the whole entry covers the words, the flag and the digest, so a partial
        // entry never reaches the list.
        if (stream.HasOverrun())
            return malformed("an entry breaks off", start);
        list.entries.push_back(std::move(entry));
    }
    return VR_OK;
}

uint32_t ReadDownloadedFiles(const uint8_t* data, std::size_t length, std::vector<CDownloadedFile>& files)
{
    files.clear();
    // Here an empty reply is a valid answer with no files, whereas ReadDownloadList treats empty
    // input as malformed.
    if (!data || length == 0)
        return VR_OK;
    if (length > UINT32_MAX)
        return malformed("a files reply beyond 4 GB", 0);
    CReadDataUniversal stream(const_cast<uint8_t*>(data), static_cast<uint32_t>(length));
    while (!stream.IsEof()) {
        const uint32_t start = stream.Position();
        CDownloadedFile file;
        if (!readString(stream, file.entry.path))
            return malformed("a file's path breaks off", start);
        readEntryWords(stream, file.entry);
        // Must come before the content is skipped, because the size is meaningless if the words
        // ran past the end.
        if (stream.HasOverrun())
            return malformed("a file's header breaks off", start);
        // An empty file has no bytes to point at; its content stays null.
        file.content = stream.Skip(file.entry.size);
        if (file.entry.size > 0 && !file.content)
            return malformed("a file's content runs past the reply", start);
        // The content is kept as a pointer and not copied here, so the reply's buffer has to
        // outlive the files.
        files.push_back(std::move(file));
    }
    return VR_OK;
}

// Writes the path in the form readString takes: an empty path is the '$' tag alone, without a nul.
void WriteDownloadFileRequest(CWriteDataStream& stream, uint32_t kind, const std::string& path)
{
    stream.WriteUInt32(kind);
    if (path.empty()) {
        stream.WriteByte(kEmptyString);
        return;
    }
    stream.WriteByte(kTextString);
    stream.WriteString(path.c_str());
}

// Accepts relative paths whose parts are all real names: no empty part, no "." or "..", no control
// character and no colon. Both slashes count as separators.
bool IsSafeDownloadPath(const std::string& path)
{
    if (path.empty() || path[0] == '/' || path[0] == '\\')
        return false;
    if (path.size() >= 2 && path[1] == ':')
        return false;
    std::size_t begin = 0;
    // The comparison includes the end so that a trailing separator is noticed: for "a/" the second
    // round starts at 2, finds an empty part and refuses the path.
    while (begin <= path.size()) {
        std::size_t end = path.find_first_of("/\\", begin);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(begin, end - begin);
        if (part.empty() || part == "." || part == "..")
            return false;
        for (const char c : part)
            if (static_cast<unsigned char>(c) < 0x20 || c == ':')
                return false;
        begin = end + 1;
    }
    return true;
}

// Answers one path for each entry, in the same order. The first entry named vornpg.exe shows the
// server's program directory, which is replaced by equally many trailing directory names of the
// installation. With "srv/bin/vornpg.exe" and "/opt/vorn/prog/", "srv/bin/" becomes "vorn/prog/",
// so "srv/bin/x.dll" maps to "vorn/prog/x.dll" and "srv/help/a" stays as it is.
std::vector<std::string> MapDownloadPaths(const std::vector<CDownloadEntry>& entries, const std::string& installDirectory,
                                          const std::string& programName)
{
    std::string serverPrefix;
    std::string localPrefix;
    bool mapped = false;
    for (const CDownloadEntry& entry : entries) {
        const std::size_t slash = entry.path.find_last_of('/');
        if (slash == std::string::npos)
            break;
        if (!vosSameName(lastComponent(entry.path), kProgramEntry))
            continue;
        serverPrefix = entry.path.substr(0, slash + 1);
        std::size_t levels = 0;
        for (const char c : serverPrefix)
            levels += c == '/';
        // The last as many directory names of the installation, each with its separator.
        std::string install = installDirectory;
        while (!install.empty() && install.back() == '/')
            install.pop_back();
        std::size_t cut = install.size();
        std::size_t found = 0;
        // Steps back one separator per level: in "/opt/vorn/prog" the cut goes from 14 to 9 and
        // then to 4.
        while (found < levels) {
            const std::size_t before = install.find_last_of('/', cut == 0 ? 0 : cut - 1);
            if (before == std::string::npos || cut == 0)
                break;
            ++found;
            cut = before;
        }
        // With too few directory names, such as "/opt" for two levels, nothing is mapped and the
        // server's directories are kept.
        if (found == levels && cut < install.size()) {
            localPrefix = install.substr(cut + 1) + "/";
            mapped = true;
        }
        break;
    }
    std::vector<std::string> paths;
    paths.reserve(entries.size());
    for (const CDownloadEntry& entry : entries) {
        std::string path = entry.path;
        if (mapped && startsWithAnyCase(path, serverPrefix))
            path = localPrefix + path.substr(serverPrefix.size());
        const std::size_t slash = path.find_last_of('/');
        const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
        // Applies to mapped and unmapped paths alike, so the program entry takes the local
        // program's name in either case.
        if (vosSameName(path.substr(nameStart), kProgramEntry))
            path = path.substr(0, nameStart) + programName;
        paths.push_back(std::move(path));
    }
    return paths;
}
