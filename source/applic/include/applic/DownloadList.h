#pragma once
// The client-file download's records as the server sends them: the download list (the answer to
// request 52) and the files (the answer to request 53), read within their lengths; the file request the
// client writes; and the paths of the list, checked and mapped onto this installation.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "general/TimeStamp.h"

class CWriteDataStream;

// File kinds of the list: 2 and 5 download into the home and the program-data directory, 4 and 6 stage a
// pre-download for them.
constexpr uint32_t DOWNLOAD_KIND_HOME = 2;
constexpr uint32_t DOWNLOAD_KIND_PRE_HOME = 4;
constexpr uint32_t DOWNLOAD_KIND_PROGRAM_DATA = 5;
constexpr uint32_t DOWNLOAD_KIND_PRE_PROGRAM_DATA = 6;

// The header strings of the list by their place.
constexpr std::size_t DOWNLOAD_HEADER_VERSION = 0;
constexpr std::size_t DOWNLOAD_HEADER_EXTRA_TEXT = 2;
constexpr std::size_t DOWNLOAD_HEADER_POST_INSTALL = 3;
constexpr std::size_t DOWNLOAD_HEADER_REFUSAL = 4;
constexpr std::size_t DOWNLOAD_HEADER_MINIMUM = 4;

struct CDownloadEntry {
    std::string path;          // as listed: directories separated by '/'
    uint32_t size = 0;
    uint32_t kind = 0;
    TimeStamp stamp{};         // day number and milliseconds of the day
    bool digestFlagPresent = false; // the server sends digests: the entry carries a digest flag
    bool hasDigest = false;
    uint8_t digest[16] = {};
};

struct CDownloadList {
    std::vector<std::string> header;
    std::vector<CDownloadEntry> entries;
};

// A file of the files reply: its entry and its bytes within the reply.
struct CDownloadedFile {
    CDownloadEntry entry;
    const uint8_t* content = nullptr;
};

// Reads the list; digests: the server's hand-shake announced them. 0; 14173 for fewer than four header
// strings or a list that breaks off or runs past its length (one log line says what was being read).
uint32_t ReadDownloadList(const uint8_t* data, std::size_t length, bool digests, CDownloadList& list);
// Reads the files reply; 0 or 14173 as the list. The contents point into data.
uint32_t ReadDownloadedFiles(const uint8_t* data, std::size_t length, std::vector<CDownloadedFile>& files);
// The request of the files: for each file its kind and its list path.
void WriteDownloadFileRequest(CWriteDataStream& stream, uint32_t kind, const std::string& path);

// A list path the client may write below a staging directory: relative, with no "." or ".." component,
// no drive ("c:"), no empty component and no control character.
bool IsSafeDownloadPath(const std::string& path);

// The list's program directory mapped onto this installation: the server's prefix (up to and including
// the last '/' of the first entry that names "vornpg.exe", looked for until the first entry without a
// '/') becomes the last as many directories of installDirectory; a last component "vornpg.exe" becomes
// programName. Answers the mapped path of every entry, in order.
std::vector<std::string> MapDownloadPaths(const std::vector<CDownloadEntry>& entries, const std::string& installDirectory,
                                          const std::string& programName);
