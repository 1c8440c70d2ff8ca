#pragma once
// The client-file download: the server's list compared with this machine, the missing files fetched into
// the staging directories, and the installer started over them.
#include <cstdint>
#include <string>

class CApplication;
class VornFile;
struct TimeStamp;

class CAppClientDownload {
public:
    explicit CAppClientDownload(CApplication& application) : m_application(application) {}
    CAppClientDownload(const CAppClientDownload&) = delete;
    CAppClientDownload& operator=(const CAppClientDownload&) = delete;

    // Whether the local file equals the server's copy: its size, then its MD5 digest when one is given,
    // else its time stamp (byTime) or an executable's linker stamp.
    static bool IsFileCurrent(const char* path, bool byTime, const TimeStamp& expected, const uint8_t* digest,
                              uint32_t size);
    // The list compared with this machine and the missing files fetched into the staging directories:
    // 0 the session goes on, 1 it must not, 2 the installer was started and the client must end.
    uint32_t CompareDownloadFiles(bool preDownload, VornFile* lockFile);
    // One listed file: 0 it must be fetched, 1 a current copy is (now) in place, 2 the download stops.
    uint32_t FindLocalDownloadFile(uint32_t kind, const std::string& path, bool byTime, const TimeStamp& stamp,
                                   const uint8_t* digest, uint32_t size, bool removePreDownload,
                                   const std::string& baseDirectory);
    // Starts the installer over the staged files; true when it runs.
    bool StartInstaller(const std::string& version, const std::string& postInstall, bool asked);

private:
    CApplication& m_application;
};
