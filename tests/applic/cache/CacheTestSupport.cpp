/*
 * Gives a cache test its own CThinCache in a private directory and plays the parts around it:
 * settings, log, date, pictures and server. SetUp writes the ini file and then calls NewRun, which
 * a test can call again to start over with an empty temporary file while the persistent file
 * stays. The hooks are plain functions, so they work on statics (s_today, s_server, g_pictures,
 * g_logLines) that SetUp or TearDown resets between tests. The free functions at the end build
 * form definitions and the matching short records byte by byte.
 */
#include "CacheTestSupport.h"

#include "general/DskParamOps.h"
#include "vomos/Directories.h"
#include "vomos/VomLog.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace {

// Guards g_logLines, since the sink may be called from another thread while a test counts or
// clears.
std::mutex g_logLock;
std::vector<std::string> g_logLines;

void captureLog(VomLogLevel, const char*, const char* text)
{
    std::lock_guard<std::mutex> guard(g_logLock);
    g_logLines.emplace_back(text);
}

// Owns the pictures whose bare pointers go to the cache; they live until TearDown whatever their
// use count, so a test can still inspect them.
std::vector<std::unique_ptr<FakePicture>> g_pictures;

VRESULT makePicture(const ThinPictureRequest& request, void** picture, uint16_t* pictureType)
{
    auto made = std::make_unique<FakePicture>();
    // The count starts at 1 for whoever asked for the picture; addReference adds to it and nothing
    // here counts down.
    made->uses = 1;
    // A request for any type gets the type the bytes are of: 3 here.
    made->type = static_cast<uint16_t>(request.type == 0 ? 3 : request.type);
    made->cacheIndex = request.cacheIndex;
    made->bytes.assign(request.bytes, request.bytes + request.length);
    *picture = made.get();
    *pictureType = made->type;
    // Moving the unique_ptr leaves the FakePicture where it is, so the pointer already stored in
    // *picture stays valid.
    g_pictures.push_back(std::move(made));
    return 0;
}

void addReference(void* picture)
{
    ++static_cast<FakePicture*>(picture)->uses;
}

VRESULT fetch(const DskWordPair& reference, DskParam* answer)
{
    FakeServer& server = CacheTest::s_server;
    ++server.calls;
    server.asked[0] = reference.first;
    server.asked[1] = reference.second;
    // Runs before result and the answer are looked at, so the callback can still change what this
    // very request gets.
    if (server.during)
        server.during();
    if (server.result != 0)
        return server.result;
    DskParam* value = answer;
    // For a list, one element is allocated and hung into the answer, and value is turned to it, so
    // the code below fills the element instead of the answer itself.
    if (server.asList) {
        value = AllocateDskParam(DSKBINARYBLOCKPOINTER);
        MakeParamListElement(answer, 0, value);
        answer->body.list.count = 1;
    }
    // A reference takes the first 8 bytes of server.answer as two native words, so the test must
    // supply at least that many.
    if (server.asReference) {
        DskWordPair pair{Native32(server.answer.data()), Native32(server.answer.data() + 4)};
        MakeParamPictureRef(value, pair);
    } else {
        MakeParamBinaryBlock(value, server.answer.data(), static_cast<uint32_t>(server.answer.size()));
    }
    return 0;
}

uint32_t today()
{
    return CacheTest::s_today;
}

} // namespace

uint32_t CacheTest::s_today = 20000;
FakeServer CacheTest::s_server;

VomLog& ProgramLog()
{
    static VomLog log("vornpg");
    return log;
}

void CacheTest::SetUp()
{
    char pattern[] = "/tmp/vorn-cache-XXXXXX";
    // mkdtemp writes the name it chose over the X's, so pattern has to be a writable array.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_directory = pattern;
    m_ini = m_directory + "/vorn.ini";
    m_cacheFile = m_directory + "/forms.vfm";
    // The variable and the ini file must be in place before NewRun creates and configures the
    // cache.
    setenv("VORN_INI", m_ini.c_str(), 1);
    WriteIni("");
    s_today = 20000;
    s_server = FakeServer{};
    vomSetLogSink(captureLog);
    ClearLog();
    NewRun();
}

void CacheTest::TearDown()
{
    // The cache was built on *m_temporary and was handed pointers into g_pictures, so it goes
    // before both.
    m_cache.reset();
    m_temporary.reset();
    g_pictures.clear();
    vomSetLogSink(vomDefaultLogSink);
    unsetenv("VORN_INI");
    std::error_code ignored;
    std::filesystem::remove_all(m_directory, ignored);
}

void CacheTest::WriteIni(const std::string& lines)
{
    m_iniLines = lines;
    // A new file renamed over the old one, so the settings reader sees the change at once.
    const std::string staging = m_ini + ".new" + std::to_string(++m_iniGeneration);
    std::ofstream out(staging);
    out << "[VornThinClient]\n";
    // A test that names its own FormCacheFile, even an empty one, gets no second entry for it.
    if (lines.find("FormCacheFile=") == std::string::npos)
        out << "FormCacheFile=" << m_cacheFile << "\n";
    out << lines;
    // Closed before the rename, so the whole text is in the staging file when it takes the ini
    // file's place.
    out.close();
    std::filesystem::rename(staging, m_ini);
}

void CacheTest::NewRun()
{
    // Read before the old cache is dropped, since the setting carries over; the first run has no
    // old cache and starts with true.
    const bool useCacheFile = m_cache ? m_cache->UseCacheFile() : true;
    m_cache.reset();
    if (m_temporary) {
        m_temporary->close();
        std::remove(m_temporaryName.c_str());
    }
    m_temporary = std::make_unique<VOSBasicFile>();
    ASSERT_EQ(vosGetTempFileName(m_directory + "/", "tmp", m_temporaryName), 0u);
    ASSERT_EQ(m_temporary->open(m_temporaryName.c_str(), VOS_FILE_KIND_BINARY, VOS_FILE_MODE_READ_WRITE,
                                VOS_FILE_SHARE_ANY, 0),
              0u);
    m_cache = std::make_unique<CThinCache>(m_mutex, *m_temporary, "6.3.12.2");
    // Only the date hook is set on the new object, so a picture test has to call
    // InstallPictureHooks again after each NewRun.
    ThinCacheHooks hooks;
    hooks.today = today;
    m_cache->SetHooks(hooks);
    m_cache->Configure(useCacheFile, 8080);
}

void CacheTest::InstallPictureHooks(CThinCache& cache)
{
    ThinCacheHooks hooks;
    hooks.today = today;
    hooks.makePicture = makePicture;
    hooks.addPictureReference = addReference;
    hooks.fetchServerPicture = fetch;
    cache.SetHooks(hooks);
}

bool CacheTest::Logged(const std::string& text)
{
    return CountLogged(text) > 0;
}

int CacheTest::CountLogged(const std::string& text)
{
    std::lock_guard<std::mutex> guard(g_logLock);
    int count = 0;
    // Counts lines, not occurrences: a line holding the text twice adds 1.
    for (const std::string& line : g_logLines)
        count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
}

void CacheTest::ClearLog()
{
    std::lock_guard<std::mutex> guard(g_logLock);
    g_logLines.clear();
}

Bytes CacheTest::ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that can't be opened gives an empty result, the same as an empty file.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void CacheTest::WriteFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> CacheTest::DirectoryEntries() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_directory))
        names.push_back(entry.path().filename().string());
    return names;
}

uint32_t Native32(const uint8_t* bytes)
{
    // Copied with memcpy because fields such as the one at offset 54 aren't aligned for a
    // uint32_t; the byte order is the machine's own.
    uint32_t value;
    std::memcpy(&value, bytes, 4);
    return value;
}

void PutNative32(uint8_t* bytes, uint32_t value)
{
    std::memcpy(bytes, &value, 4);
}

// Sizes are summed first so that the buffer is made in one go. The default layout has 88 bytes of
// menu and 196 of controls: 348 bytes, with items at 64 and 104 and controls at 152 and 248. A
// length counts its own 4-byte word, so it must be at least 4.
Bytes MakeDefinition(const FormLayout& layout)
{
    constexpr uint32_t header = 64;
    uint32_t menuSize = 0;
    for (uint32_t length : layout.menuItems)
        menuSize += length;
    uint32_t controlSize = 0;
    for (uint32_t length : layout.controls)
        controlSize += length;
    Bytes bytes(header + menuSize + controlSize, layout.fill);
    PutNative32(bytes.data(), header);
    std::memcpy(bytes.data() + 18, &layout.flags, 2);
    std::memcpy(bytes.data() + 28, &layout.classNumber, 2);
    std::memcpy(bytes.data() + 30, &layout.instance, 4);
    std::memcpy(bytes.data() + 34, &layout.timestamp, 8);
    PutNative32(bytes.data() + 54, menuSize);
    PutNative32(bytes.data() + 58, controlSize);
    uint32_t at = header;
    for (uint32_t length : layout.menuItems) {
        PutNative32(bytes.data() + at, length);
        at += length;
    }
    for (uint32_t length : layout.controls) {
        PutNative32(bytes.data() + at, length);
        at += length;
    }
    return bytes;
}

Bytes MakeShortRecord(const FormLayout& layout, const Bytes& menuStates, uint8_t flags, const Bytes& controlData)
{
    // Class, instance and timestamp sit at 28, 30 and 34 as in the definition. With two states and
    // 26 control bytes the record has 42 + 2 + 1 + 26 = 71 bytes.
    Bytes record(42, 0);
    PutNative32(record.data(), 42);
    for (uint32_t i = 4; i < 28; ++i)
        record[i] = static_cast<uint8_t>(0xA0 + i); // the server's own header bytes
    std::memcpy(record.data() + 28, &layout.classNumber, 2);
    std::memcpy(record.data() + 30, &layout.instance, 4);
    std::memcpy(record.data() + 34, &layout.timestamp, 8);
    record.insert(record.end(), menuStates.begin(), menuStates.end());
    record.push_back(flags);
    record.insert(record.end(), controlData.begin(), controlData.end());
    return record;
}
