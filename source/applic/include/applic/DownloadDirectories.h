#pragma once
// The four directories in which the client-file download stages what it fetches, read once at start-up
// from "VornThinClient". Each is an absolute path that ends with '/'.
#include <cstdint>
#include <string>

struct CDownloadDirectories {
    std::string download;                // "DownLoadDirectory": files of the home directory
    std::string downloadProgramData;     // "DownLoadProgramDataDirectory": files of the program data
    std::string preDownload;             // "PreDownLoadDirectory"
    std::string preDownloadProgramData;  // "PreDownLoadProgramDataDirectory"
};

// Fills the four directories; answers 0.
uint32_t LoadDownloadSettings();
// The directories as loaded (the defaults until LoadDownloadSettings has run).
const CDownloadDirectories& GetDownloadDirectories();
// One setting's directory: empty or "<default>" gives the default under the program-data directory, an
// absolute value stands as it is, a relative one goes below the program-data directory.
std::string DownloadDirectoryFromSetting(const std::string& value, const char* defaultName,
                                         const std::string& programData);
