#pragma once
// A cache in a private directory: its own ini file, temporary cache file and persistent file; log lines
// captured; stand-in pictures and a stand-in server for the hooks.
#include "applic/ThinCache.h"
#include "vomos/ThreadMutex.h"
#include "vomos/VOSBasicFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// A picture made by the stand-in hook.
struct FakePicture {
    uint32_t uses;
    uint16_t type;
    uint32_t cacheIndex;
    Bytes bytes;
};

// What the stand-in server answers to request 45.
struct FakeServer {
    VRESULT result = 0;
    Bytes answer;          // binary bytes, or the 8 bytes of a reference
    bool asReference = false; // answer as a format-18 value
    bool asList = false;      // answer as a list whose first element is the value
    int calls = 0;
    uint32_t asked[2] = {};
    std::function<void()> during; // runs while the request waits
};

class CacheTest : public ::testing::Test {
public:
    static uint32_t s_today;
    static FakeServer s_server;

protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the ini file's [VornThinClient] section (replaced whole).
    void WriteIni(const std::string& lines);
    // A new run: a new temporary file and a new cache object, configured as the last one.
    void NewRun();
    CThinCache& Cache() { return *m_cache; }
    const std::string& CacheFileName() const { return m_cacheFile; }
    const std::string& Directory() const { return m_directory; }

    static bool Logged(const std::string& text);
    static int CountLogged(const std::string& text);
    static void ClearLog();

    // Files of the test directory.
    static Bytes ReadFile(const std::string& path);
    static void WriteFile(const std::string& path, const Bytes& bytes);
    std::vector<std::string> DirectoryEntries() const;

    static void InstallPictureHooks(CThinCache& cache);

    ThreadMutex m_mutex{"VornGlobal"};
    std::string m_directory;
    std::string m_ini;
    std::string m_cacheFile;
    std::unique_ptr<VOSBasicFile> m_temporary;
    std::string m_temporaryName;
    std::unique_ptr<CThinCache> m_cache;
    std::string m_iniLines;
    int m_iniGeneration = 0;
};

// A form definition: a 64-byte header, menu items and control records.
struct FormLayout {
    uint16_t classNumber = 7;
    uint32_t instance = 1001;
    uint64_t timestamp = 0x1122334455667788ull;
    uint16_t flags = 0;
    std::vector<uint32_t> menuItems = {40, 48};      // lengths
    std::vector<uint32_t> controls = {96, 100};      // lengths
    uint8_t fill = 0;
};
Bytes MakeDefinition(const FormLayout& layout);
// The server's short record for the form: menu state bytes, flags and per control the patch data.
Bytes MakeShortRecord(const FormLayout& layout, const Bytes& menuStates, uint8_t flags, const Bytes& controlData);

uint32_t Native32(const uint8_t* bytes);
void PutNative32(uint8_t* bytes, uint32_t value);
