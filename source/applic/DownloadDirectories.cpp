/*
 * Works out the four directories that downloads use from the settings and keeps them for the whole
 * program. GetDownloadDirectories loads them on first use, while LoadDownloadSettings reads them
 * afresh whenever it is called. Both work on the same static object without a lock, so the first
 * load must be finished before other threads ask.
 */
#include "applic/DownloadDirectories.h"

#include "vomos/Directories.h"
#include "vomos/IniFile.h"
#include "vomos/IniSettings.h"

namespace {

constexpr char kSection[] = "VornThinClient";
// Paths are kept within the system's classic limit, as every path the download writes.
constexpr std::size_t kMaxDirectory = 260;

CDownloadDirectories g_directories;
bool g_loaded = false;

std::string directoryOf(const char* key, const char* defaultName, const std::string& programData)
{
    return DownloadDirectoryFromSetting(getIniFileStringParam(kSection, key, ""), defaultName, programData);
}

} // namespace

// Blank text or "<default>" takes the default name under the program-data directory, a leading '/'
// is taken as it stands, and anything else is relative: "cache" with "/data/" gives "/data/cache"
// before normalising. programData must end with its separator.
std::string DownloadDirectoryFromSetting(const std::string& value, const char* defaultName,
                                         const std::string& programData)
{
    const std::string text = vosTrimBlanks(value);
    std::string path;
    if (text.empty() || vosSameName(text, "<default>"))
        path = programData + defaultName;
    else if (text[0] == '/')
        path = text;
    else
        path = programData + text;
    path = vosNormaliseDirectory(path);
    if (path.size() > kMaxDirectory)
        path.resize(kMaxDirectory);
    return path;
}

uint32_t LoadDownloadSettings()
{
    const std::string programData = vosGetProgramDataDirectory();
    g_directories.download = directoryOf("DownLoadDirectory", "download/", programData);
    g_directories.downloadProgramData = directoryOf("DownLoadProgramDataDirectory", "downloadProgramData/", programData);
    g_directories.preDownload = directoryOf("PreDownLoadDirectory", "predownload/", programData);
    g_directories.preDownloadProgramData =
        directoryOf("PreDownLoadProgramDataDirectory", "predownloadProgramData/", programData);
    g_loaded = true;
    return 0;
}

const CDownloadDirectories& GetDownloadDirectories()
{
    if (!g_loaded)
        LoadDownloadSettings();
    // The reference is to the shared object, so a later LoadDownloadSettings changes what its
    // holders see.
    return g_directories;
}
