// libFuzzer target: a persistent cache file of any bytes loaded into the tables, the temporary cache
// file's entries read back through short form records and picture values, the cache saved, and the
// saved file loaded again into the same tables.
//
// Input: one byte of settings, a u16 little-endian length and that many bytes of the persistent file,
// then operations, each an operation byte, a u16 length and that many bytes (the last takes what is
// left). Settings: bit 0 the check words are worked out anew over the file's bytes, so that the walk
// gets past them; bit 1 "CacheEntryTimeout" 0 (every entry kept) rather than 30 days; bit 2 pictures are
// made. Operations by their byte modulo 5: a short form record for the form entry the upper bits name,
// a short record as it is, a picture by the server's reference (the rest the server's answer), picture
// bytes sent by value, a form definition to keep.
#include "applic/ThinCache.h"
#include "applic/ThinCacheFormat.h"
#include "datastrm/CWriteDataStream.h"
#include "general/DskParamOps.h"
#include "vomos/Directories.h"
#include "vomos/ThreadMutex.h"
#include "vomos/VOSBasicFile.h"
#include "vomos/XHeap.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kToday = 20000;
constexpr uint32_t kShortRecordHeader = 42;
constexpr uint32_t kFormKeyAt = 28;       // 6 bytes, then the timestamp's 8
constexpr uint32_t kFormTimestampAt = 34;

std::string g_directory;
std::string g_cacheFile;
std::string g_iniKeeping;   // "CacheEntryTimeout=0"
std::string g_iniTimingOut; // the default 30 days
ThreadMutex* g_mutex;
VOSBasicFile g_temporary[2];

// The pictures the hook made in this run.
struct MadePicture {
    uint32_t uses;
};
std::vector<MadePicture*> g_pictures;

// The server's answer to request 45: the bytes of the operation that asked, alone or as a list's first.
const uint8_t* g_answer;
uint32_t g_answerLength;
bool g_answerAsList;

uint32_t today()
{
    return kToday;
}

VRESULT makePicture(const ThinPictureRequest& request, void** picture, uint16_t* pictureType)
{
    auto* made = new MadePicture{1};
    g_pictures.push_back(made);
    *picture = made;
    *pictureType = static_cast<uint16_t>(request.type == 0 ? 3 : request.type);
    return 0;
}

void addReference(void* picture)
{
    ++static_cast<MadePicture*>(picture)->uses;
}

VRESULT fetch(const DskWordPair&, DskParam* answer)
{
    if (!g_answer)
        return VR_NOT_HANDLED;
    DskParam* value = answer;
    if (g_answerAsList) {
        value = AllocateDskParam(DSK_FMT_VORN_BINARY);
        if (!value)
            return VR_OUT_OF_MEMORY;
        MakeParamListElement(answer, 0, value);
        answer->body.list.count = 1;
    }
    // A reference again, or the picture's bytes as the wait for request 45 receives them.
    if (g_answerLength == 8) {
        uint32_t words[2];
        std::memcpy(words, g_answer, 8);
        return MakeParamPictureRef(value, DskWordPair{words[0], words[1]});
    }
    return paramCreateVornBinary(value, g_answer, g_answerLength, DSK_NO_MAXIMUM, DSK_CREATE_FLAGS);
}

void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

void writeFile(const std::string& path, const uint8_t* bytes, size_t length)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(length));
}

bool fileExists(const std::string& path)
{
    std::ifstream in(path);
    return in.good();
}

// The check words of a file as a save writes them: the header's, then each entry's as the length
// fields chain the entries, up to the first entry that does not fit.
void reseal(std::vector<uint8_t>& file)
{
    if (file.size() < kCacheFileHeaderSize)
        return;
    const uint32_t seed = static_cast<uint32_t>(file.size());
    CacheCheckWords words{seed, seed};
    StoreLittle32(file.data() + kHeaderCheckAAt, kCacheHeaderCheckSeed);
    StoreLittle32(file.data() + kHeaderCheckBAt, kCacheHeaderCheckSeed);
    CacheChecksum(words, file.data(), kCacheFileHeaderSize);
    StoreLittle32(file.data() + kHeaderCheckAAt, words.a);
    StoreLittle32(file.data() + kHeaderCheckBAt, words.b);
    size_t at = kCacheFileHeaderSize;
    while (file.size() - at >= kCacheEntryHeadSize) {
        uint8_t* head = file.data() + at;
        const uint32_t length = LoadLittle32(head + kHeadLengthAt);
        if (length > file.size() - at - kCacheEntryHeadSize)
            break;
        StoreLittle32(head + kHeadCheckAAt, 0);
        StoreLittle32(head + kHeadCheckBAt, 0);
        CacheChecksum(words, head, kCacheEntryHeadSize);
        CacheChecksum(words, head + kCacheEntryHeadSize, length);
        StoreLittle32(head + kHeadCheckAAt, words.a);
        StoreLittle32(head + kHeadCheckBAt, words.b);
        at += kCacheEntryHeadSize + length;
    }
}

// A cache over one of the two temporary files, emptied, as a new run has it.
struct Run {
    VOSBasicFile& temporary;
    CThinCache cache;
    Run(VOSBasicFile& file, bool pictures) : temporary(file), cache(*g_mutex, file, "6.3.12.2")
    {
        if (temporary.setLength(0) != 0)
            std::abort();
        ThinCacheHooks hooks;
        hooks.today = today;
        if (pictures) {
            hooks.makePicture = makePicture;
            hooks.addPictureReference = addReference;
            hooks.fetchServerPicture = fetch;
        }
        cache.SetHooks(hooks);
        cache.Configure(true, 8080);
    }
};

uint32_t usableForms(const CThinCache& cache)
{
    uint32_t count = 0;
    for (uint32_t i = 1; i <= cache.FormCount(); ++i)
        count += cache.FormEntry(i)->length != 0 ? 1 : 0;
    return count;
}

uint32_t referencedPictures(const CThinCache& cache)
{
    uint32_t count = 0;
    for (uint32_t i = 1; i <= cache.PictureCount(); ++i) {
        const ThinPictureCacheMemory* entry = cache.PictureEntry(i);
        count += entry->serverReference[0] != 0 || entry->serverReference[1] != 0 ? 1 : 0;
    }
    return count;
}

void readForm(CThinCache& cache, std::vector<uint8_t> record)
{
    const uint8_t* definition = record.data();
    uint32_t length = static_cast<uint32_t>(record.size());
    if (cache.ReadCachedForm(definition, length) != VR_OK)
        return;
    // The copy is the cached definition's, patched; the server's record stays the caller's.
    if (definition == record.data())
        std::abort();
    vosPrivateHeap().free(const_cast<uint8_t*>(definition));
}

void operate(CThinCache& cache, uint8_t op, const uint8_t* bytes, uint32_t length)
{
    switch (op % 5) {
    case 0: {
        // The fixed part as the server sends it, the key and timestamp of a cached form, then the bytes.
        std::vector<uint8_t> record(kShortRecordHeader, 0);
        StoreLittle32(record.data(), kShortRecordHeader);
        const uint32_t forms = cache.FormCount();
        if (forms != 0) {
            const FormCacheEntry* entry = cache.FormEntry((op >> 3) % forms + 1);
            std::memcpy(record.data() + kFormKeyAt, entry->key, sizeof entry->key);
            std::memcpy(record.data() + kFormTimestampAt, entry->timestamp, sizeof entry->timestamp);
        }
        record.insert(record.end(), bytes, bytes + length);
        readForm(cache, record);
        break;
    }
    case 1:
        readForm(cache, std::vector<uint8_t>(bytes, bytes + length));
        break;
    case 2: {
        uint32_t reference[2] = {0, 0};
        const uint32_t pictures = cache.PictureCount();
        if (pictures != 0 && (op & 8)) {
            const ThinPictureCacheMemory* entry = cache.PictureEntry((op >> 4) % pictures + 1);
            reference[0] = entry->serverReference[0];
            reference[1] = entry->serverReference[1];
        } else if (length >= 8) {
            std::memcpy(reference, bytes, 8);
            bytes += 8;
            length -= 8;
        }
        g_answer = bytes;
        g_answerLength = length;
        g_answerAsList = op & 0x80;
        void* picture = nullptr;
        cache.GetCachedPicture(reference, &picture, (op >> 5) & 3);
        g_answer = nullptr;
        break;
    }
    case 3: {
        void* picture = nullptr;
        cache.CreatePictureFromValue(&picture, bytes, length, op >> 5, op & 8, 0, 0);
        if (picture) {
            uint32_t cachedLength = 0;
            vosPrivateHeap().free(cache.ReadCachedPicture(picture, cachedLength));
        }
        break;
    }
    default:
        cache.SaveFormCacheData(bytes, length);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char pattern[] = "/dev/shm/vorn-fuzz-cache-XXXXXX";
    char fallback[] = "/tmp/vorn-fuzz-cache-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made)
        made = mkdtemp(fallback);
    if (!made)
        std::abort();
    g_directory = std::string(made) + "/";
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(g_directory, ignored);
    });
    g_cacheFile = g_directory + "forms.vfm";
    g_iniKeeping = g_directory + "keeping.ini";
    g_iniTimingOut = g_directory + "timing-out.ini";
    writeFile(g_iniKeeping, "[VornThinClient]\nFormCacheFile=" + g_cacheFile + "\nCacheEntryTimeout=0\n");
    writeFile(g_iniTimingOut, "[VornThinClient]\nFormCacheFile=" + g_cacheFile + "\n");
    g_mutex = new ThreadMutex("VornGlobal");
    for (int i = 0; i < 2; ++i) {
        std::string name;
        if (vosGetTempFileName(g_directory, "tmp", name) != 0 ||
            g_temporary[i].open(name.c_str(), VOS_FILE_KIND_BINARY, VOS_FILE_MODE_READ_WRITE, VOS_FILE_SHARE_ANY, 0) != 0)
            std::abort();
        std::remove(name.c_str());
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3 || size > 65536)
        return 0;
    const uint8_t settings = data[0];
    const bool pictures = settings & 4;
    setenv("VORN_INI", (settings & 2) ? g_iniKeeping.c_str() : g_iniTimingOut.c_str(), 1);
    size_t fileLength = size_t(data[1]) | size_t(data[2]) << 8;
    size_t at = 3;
    if (fileLength > size - at)
        fileLength = size - at;
    std::vector<uint8_t> file(data + at, data + at + fileLength);
    at += fileLength;
    if (settings & 1)
        reseal(file);
    writeFile(g_cacheFile, file.data(), file.size());

    {
        Run run(g_temporary[0], pictures);
        CThinCache& cache = run.cache;
        if (cache.LoadCacheFile() != VR_OK)
            std::abort();
        for (int n = 0; n < 64 && at < size; ++n) {
            const uint8_t op = data[at++];
            size_t length = size - at;
            if (length >= 2) {
                length = size_t(data[at]) | size_t(data[at + 1]) << 8;
                at += 2;
                if (length > size - at)
                    length = size - at;
            }
            operate(cache, op, data + at, uint32_t(length));
            at += length;
        }
        // The lists sent at sign-on, then the file written anew when anything changed.
        CWriteDataUniversal lists(400);
        cache.WriteCachedFormList(lists);
        cache.WriteCachedPictureList(lists);
        std::remove(g_cacheFile.c_str());
        cache.SaveCacheFile();

        // What the save wrote is what the next run loads, entry for entry.
        if (fileExists(g_cacheFile)) {
            Run next(g_temporary[1], pictures);
            if (next.cache.LoadCacheFile() != VR_OK)
                std::abort();
            if (next.cache.IsCacheChanged() || usableForms(next.cache) != usableForms(cache) ||
                referencedPictures(next.cache) != referencedPictures(cache))
                std::abort();
        }
    }
    for (MadePicture* picture : g_pictures)
        delete picture;
    g_pictures.clear();
    return 0;
}
