// The persistent cache file: its name, loading it into the tables at start-up and writing it back at the
// end of the run.
#include "applic/ThinCache.h"

#include "general/Paths.h"
#include "applic/ProgramLog.h"
#include "applic/ThinCacheFormat.h"
#include "vomos/Directories.h"
#include "vomos/FileErrors.h"
#include "vomos/FileSystem.h"
#include "vomos/IniSettings.h"
#include "vomos/SystemInfo.h"
#include "vomos/ThreadMutex.h"
#include "vomos/VOSBasicFile.h"
#include "vomos/VomLog.h"
#include "vomos/XHeap.h"

#include <cstring>
#include <string>

namespace {

constexpr const char* kThinSection = "VornThinClient";
constexpr int32_t kDefaultEntryTimeout = 30; // days
constexpr uint32_t kOpenAttempts = 10;
constexpr uint32_t kOpenRetryMs = 500;
// The arguments of the two opens: kind, mode, share mode and flags.
constexpr uint32_t kReadFlags = VOS_FILE_NORMAL;                                       // 128
constexpr uint32_t kWriteFlags = VOS_FILE_NORMAL | VOS_FILE_TRUNCATE | VOS_FILE_CREATE; // 133

// Opens, trying again while another process holds the file.
uint32_t openRetrying(VOSBasicFile& file, const char* name, uint32_t mode, uint32_t flags)
{
    uint32_t opened = 0;
    for (uint32_t attempt = 1; attempt <= kOpenAttempts; ++attempt) {
        opened = file.open(name, VOS_FILE_KIND_BINARY, mode, VOS_FILE_SHARE_EXCLUSIVE, flags);
        // Only a sharing violation is worth waiting for; other errors return at once. The last
        // attempt doesn't sleep, so the waits add up to at most 9 * 500 ms = 4.5 s.
        if (opened != VOS_FILE_SHARING_VIOLATION || attempt == kOpenAttempts)
            break;
        vosSleep(kOpenRetryMs);
    }
    return opened;
}

void logSaveError(uint32_t error)
{
    ProgramLog().log("%s error - %s", "Unable to save thin client cache file", vosFileErrorText(error));
}

// A growing buffer on the private heap for one entry's bytes at a time.
class EntryBuffer {
public:
    ~EntryBuffer() { vosPrivateHeap().free(m_pBytes); }
    // The returned pointer holds until the next call that has to grow the buffer, and earlier
    // contents are meant to be overwritten. If growing fails, the old block stays owned here and
    // the destructor frees it.
    uint8_t* Reserve(uint32_t length)
    {
        // The pointer is tested too, because a first request for 0 bytes passes the capacity test
        // with nothing allocated yet.
        if (length <= m_capacity && m_pBytes)
            return m_pBytes;
        void* grown = vosPrivateHeap().realloc(m_pBytes, length == 0 ? 1 : length);
        if (!grown)
            return nullptr;
        m_pBytes = static_cast<uint8_t*>(grown);
        m_capacity = length;
        return m_pBytes;
    }

private:
    uint8_t* m_pBytes = nullptr;
    uint32_t m_capacity = 0;
};

// Builds an entry head; its check words are worked out over it with the two fields 0, then over the data.
void makeHead(uint8_t head[kCacheEntryHeadSize], uint32_t tag, uint32_t length, const uint32_t* reference,
              uint32_t day)
{
    // Clearing everything first leaves a form's reference at 0 and gives the checksum defined
    // bytes throughout.
    std::memset(head, 0, kCacheEntryHeadSize);
    StoreLittle32(head + kHeadTagAt, tag);
    StoreLittle32(head + kHeadLengthAt, length);
    if (reference) {
        StoreLittle32(head + kHeadReferenceAt, reference[0]);
        StoreLittle32(head + kHeadReferenceAt + 4, reference[1]);
    }
    StoreLittle32(head + kHeadDayAt, day);
}

// Used for writing and for checking. The words carry on from the header and the entries before, so
// each entry's check depends on everything ahead of it, and entries can't be moved or dropped
// singly. The head's check fields are overwritten, so a reader must take the stored values out
// first.
void signHead(CacheCheckWords& words, uint8_t head[kCacheEntryHeadSize], const uint8_t* data, uint32_t length)
{
    StoreLittle32(head + kHeadCheckAAt, 0);
    StoreLittle32(head + kHeadCheckBAt, 0);
    CacheChecksum(words, head, kCacheEntryHeadSize);
    CacheChecksum(words, data, length);
    StoreLittle32(head + kHeadCheckAAt, words.a);
    StoreLittle32(head + kHeadCheckBAt, words.b);
}

// Two zero words mean no reference; such pictures are left out of the cache file.
bool hasReference(const ThinPictureCacheMemory& entry)
{
    return entry.serverReference[0] != 0 || entry.serverReference[1] != 0;
}

} // namespace

// A result too long for the buffer is cut without notice, but it is always terminated when there
// is a buffer.
void CThinCache::GetCacheFileName(char* name, uint32_t size) const
{
    if (!name || size == 0)
        return;
    const std::string setting = getIniFileStringParam(kThinSection, "FormCacheFile", "<default>");
    std::string full;
    if (!setting.empty() && setting != "default" && setting != "<default>") {
        char path[kMaxPathChars];
        MakeWorkDirectoryPath(setting.c_str(), path);
        full = path;
    } else {
        // The work directory, the product word cut so that the whole stays within the path limit, the port.
        const std::string work = vosGetWorkDirectory();
        const std::string port = std::to_string(m_serverPort);
        // The 4 is the length of ".vfm". No separator is added after the work directory: "/w/" and
        // port 8080 give "/w/Vorn8080.vfm". The comparison below keeps the unsigned subtraction
        // from wrapping when the fixed parts alone fill the limit.
        const std::size_t fixed = work.size() + port.size() + 4;
        const std::size_t room = fixed < kMaxPathChars - 1 ? kMaxPathChars - 1 - fixed : 0;
        full = work + std::string("Vorn").substr(0, room) + port + ".vfm";
    }
    std::size_t length = full.size();
    if (length > kMaxPathChars - 1)
        length = kMaxPathChars - 1;
    if (length > size - 1)
        length = size - 1;
    std::memcpy(name, full.data(), length);
    name[length] = 0;
}

// Success doesn't mean that the file is open: a missing file also returns VR_OK, so the caller has
// to ask isOpen.
VRESULT CThinCache::OpenCacheFile(VOSBasicFile& file)
{
    char name[kMaxPathChars];
    GetCacheFileName(name, sizeof name);
    const uint32_t opened = openRetrying(file, name, VOS_FILE_MODE_READ, kReadFlags);
    // No file yet (nor its directory) is the first run, not an error.
    if (opened == 0 || opened == VOS_FILE_NOT_FOUND || opened == VOS_FILE_PATH_NOT_FOUND)
        return VR_OK;
    ShowMessage("Unable to open Thin Client Cache file", opened);
    return opened;
}

// Only a failed open is reported as an error. Unusable contents are logged or passed over, and the
// run goes on with VR_OK and without the file's entries.
VRESULT CThinCache::LoadCacheFile()
{
    // A timeout of 0 turns expiry off, while a negative one falls back to the default.
    int32_t timeout = getIniFileIntegerParam(kThinSection, "CacheEntryTimeout", kDefaultEntryTimeout);
    if (timeout < 0)
        timeout = kDefaultEntryTimeout;
    const uint32_t today = Today();

    ThreadMutexLock lock(m_globalMutex);
    EmptyFormTable();
    VOSBasicFile file;
    const VRESULT opened = OpenCacheFile(file);
    if (opened != 0 || !file.isOpen())
        return opened;

    uint64_t fileLength = 0;
    uint8_t header[kCacheFileHeaderSize];
    // A file of exactly the header's length has no entries to load.
    if (file.length(fileLength) != 0 || fileLength == kCacheFileHeaderSize)
        return VR_OK;
    if (fileLength < kCacheFileHeaderSize) {
        // Cut short before its header ended: nothing to load, and the next save writes it anew.
        ProgramLog().log("Thin Client cache file has been modified - it has been discarded");
        m_cacheChanged = true;
        return VR_OK;
    }
    if (file.readExactly(header, sizeof header) != 0)
        return VR_OK;
    if (LoadLittle32(header + kHeaderFormatAt) != kCacheFileFormat || LoadLittle32(header + kHeaderOneAt) != 1) {
        ProgramLog().log("Thin Client cache file discarded: internal version change");
        return VR_OK;
    }
    if (header[kHeaderCharSetAt] != 0) {
        ProgramLog().log("Thin Client cache file discarded: unicode incompatibility");
        return VR_OK;
    }
    // The words start from the low 32 bits of the file's length, as WriteCacheFile seeds them with
    // the length it is about to produce. A file written with 5000 bytes and cut to 4900 therefore
    // fails at the header already.
    const uint32_t seed = static_cast<uint32_t>(fileLength);
    CacheCheckWords words{seed, seed};
    uint8_t signedHeader[kCacheFileHeaderSize];
    // The sum was made with fixed values in the check fields, so they are put back in a copy; the
    // original keeps the stored words for the comparison.
    std::memcpy(signedHeader, header, sizeof header);
    StoreLittle32(signedHeader + kHeaderCheckAAt, kCacheHeaderCheckSeed);
    StoreLittle32(signedHeader + kHeaderCheckBAt, kCacheHeaderCheckSeed);
    CacheChecksum(words, signedHeader, sizeof signedHeader);
    if (words.a != LoadLittle32(header + kHeaderCheckAAt) || words.b != LoadLittle32(header + kHeaderCheckBAt)) {
        ProgramLog().log("Thin Client cache file has been modified - it has been discarded");
        m_cacheChanged = true;
        return VR_OK;
    }
    // Taken over only after the header has passed its check; the next save writes it back.
    std::memcpy(m_programCacheIdentity, header + kHeaderIdentityAt, sizeof m_programCacheIdentity);

    // Counts the bytes accepted so far and moves on only after an entry passes its checks. Each
    // break below thus leaves it short of the file's length, which is how the code after the loop
    // recognizes a damaged file.
    uint64_t position = kCacheFileHeaderSize;
    uint32_t discardedForms = 0;
    uint32_t discardedPictures = 0;
    EntryBuffer buffer;
    while (fileLength - position >= kCacheEntryHeadSize) {
        uint8_t head[kCacheEntryHeadSize];
        if (file.readExactly(head, sizeof head) != 0)
            break;
        const uint32_t tag = LoadLittle32(head + kHeadTagAt);
        const uint32_t length = LoadLittle32(head + kHeadLengthAt);
        // Compared against what is left, in 64 bits, so a damaged length can neither wrap the sum
        // nor cause an oversized allocation. The loop condition ensures that the subtraction
        // doesn't go below 0.
        if (uint64_t{length} > fileLength - position - kCacheEntryHeadSize)
            break;
        if (tag != kCacheFormTag && tag != kCachePictureTag)
            break;
        if (tag == kCacheFormTag && length < kMinimumFormLength)
            break;
        uint8_t* data = buffer.Reserve(length);
        if (!data || file.readExactly(data, length) != 0)
            break;
        // Read out before signHead replaces both fields with the newly computed words.
        const uint32_t storedA = LoadLittle32(head + kHeadCheckAAt);
        const uint32_t storedB = LoadLittle32(head + kHeadCheckBAt);
        signHead(words, head, data, length);
        if (words.a != storedA || words.b != storedB)
            break;
        position += kCacheEntryHeadSize + uint64_t{length};

        const uint32_t day = LoadLittle32(head + kHeadDayAt);
        // Signed 64-bit arithmetic makes a day later than today negative, so that entry is kept.
        // With a timeout of 30 and today 20000, day 19970 stays (30) and day 19969 goes (31). An
        // expired entry has still been added to position and to the check words, so it doesn't
        // count as damage.
        if (timeout != 0 && int64_t{today} - int64_t{day} > timeout) {
            ++(tag == kCacheFormTag ? discardedForms : discardedPictures);
            continue;
        }
        if (tag == kCacheFormTag) {
            const uint32_t index = SaveFormCacheData(data, length);
            // Index 0 means that the form was not stored; the load goes on without it.
            if (index != 0) {
                // Puts back the day from the file and clears the mark, so that loading doesn't
                // count as use and an unused entry keeps ageing.
                m_pFormTable[index - 1].lastUseDay = day;
                m_pFormTable[index - 1].used = false;
            }
            continue;
        }
        const uint32_t reference[2] = {LoadLittle32(head + kHeadReferenceAt), LoadLittle32(head + kHeadReferenceAt + 4)};
        const uint32_t index = SavePictureCacheData(data, length, 0, reference);
        if (index != 0) {
            m_pictures.elementAddress(index - 1)->lastUseDay = day;
            m_pictures.elementAddress(index - 1)->used = false;
        }
    }

    if (position == fileLength) {
        if (discardedForms != 0)
            ProgramLog().info("%u forms discarded from cache file - unused in last %u days",
                              static_cast<unsigned>(discardedForms), static_cast<unsigned>(timeout));
        if (discardedPictures != 0)
            ProgramLog().info("%u pictures discarded from cache file - unused in last %u days",
                              static_cast<unsigned>(discardedPictures), static_cast<unsigned>(timeout));
    } else {
        ProgramLog().log("Thin Client cache file has been modified - it has been discarded");
        // It is all or nothing: entries accepted before the damage are dropped too. Marking the
        // cache as changed makes the next save replace the file.
        EmptyFormTable();
        EmptyPictureTable();
        m_cacheChanged = true;
    }
    file.close();
    return VR_OK;
}

// Writes only if there is something new. Failures are logged, not returned, and leave the old file
// in place.
void CThinCache::SaveCacheFile()
{
    ThreadMutexLock lock(m_globalMutex);
    if (!m_useCacheFile)
        return;
    const uint32_t today = Today();
    bool changed = m_cacheChanged;
    for (uint32_t i = 0; i < m_formCount && !changed; ++i) {
        const FormCacheEntry& entry = m_pFormTable[i];
        // Use on a new day is a change by itself, since the stored day must move on or the entry
        // would expire. An entry stored with day 19990 and used on day 20000 causes a save; used
        // again on day 20000 in a later run, it doesn't.
        changed = entry.used && entry.length != 0 && entry.lastUseDay != today;
    }
    for (uint32_t i = 0; i < m_pictures.count() && !changed; ++i) {
        const ThinPictureCacheMemory& entry = *m_pictures.elementAddress(i);
        changed = entry.used && hasReference(entry) && entry.lastUseDay != today;
    }
    if (!changed)
        return;

    // The new file is written beside the old one and renamed over it only when it is complete.
    char name[kMaxPathChars];
    GetCacheFileName(name, sizeof name);
    const std::string target = name;
    // For "/w/Vorn8080.vfm" the directory is "/w/" and the prefix "Vorn8080.vfm.". Staying in the
    // target's directory keeps the rename within one file system.
    const std::size_t slash = target.rfind('/');
    const std::string directory = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string prefix = (slash == std::string::npos ? target : target.substr(slash + 1)) + ".";
    std::string temporary;
    uint32_t result = vosGetTempFileName(directory.empty() ? vosGetCurrentDirectory() : directory, prefix.c_str(),
                                         temporary);
    if (result != 0) {
        logSaveError(result);
        return;
    }
    VOSBasicFile file;
    result = openRetrying(file, temporary.c_str(), VOS_FILE_MODE_WRITE, kWriteFlags);
    if (result == 0)
        result = WriteCacheFile(file, today);
    // Commit and close both have to succeed before the rename, or an incomplete file could replace
    // a good one. The first error is the one kept for the log.
    if (result == 0)
        result = file.commit();
    if (file.isOpen()) {
        const uint32_t closed = file.close();
        if (result == 0)
            result = closed;
    }
    if (result == 0)
        result = vosRenameFile(temporary.c_str(), target.c_str());
    if (result != 0) {
        // The days and the changed mark are left alone here, so a later save tries again.
        logSaveError(result);
        vosDeleteFile(temporary.c_str());
        return;
    }
    // The file now holds today for everything used in this run.
    for (uint32_t i = 0; i < m_formCount; ++i) {
        // Without this, a second save in the same run would find the old days and write the file
        // again.
        if (m_pFormTable[i].used)
            m_pFormTable[i].lastUseDay = today;
    }
    for (uint32_t i = 0; i < m_pictures.count(); ++i) {
        ThinPictureCacheMemory* entry = m_pictures.elementAddress(i);
        if (entry->used)
            entry->lastUseDay = today;
    }
    m_cacheChanged = false;
}

// Works in two passes over one index range, forms first and then pictures: with 3 forms, index 3
// is the first picture. The caller must hold the lock, as the tables may not change between the
// passes.
VRESULT CThinCache::WriteCacheFile(VOSBasicFile& file, uint32_t today)
{
    // Every entry is read back once to learn which can be written: the header's check words are seeded
    // with the file's final length, so that length must be known first.
    const uint32_t entries = m_formCount + m_pictures.count();
    bool* readable = static_cast<bool*>(vosPrivateHeap().allocZeroed(entries == 0 ? 1 : entries));
    if (!readable)
        return VR_OUT_OF_MEMORY;
    EntryBuffer buffer;
    uint64_t total = kCacheFileHeaderSize;
    for (uint32_t i = 0; i < entries; ++i) {
        const bool isForm = i < m_formCount;
        const uint64_t place = isForm ? m_pFormTable[i].place : m_pictures.elementAddress(i - m_formCount)->place;
        const uint32_t length =
            isForm ? m_pFormTable[i].length : m_pictures.elementAddress(i - m_formCount)->length;
        // Empty entries and pictures without a reference are neither written nor counted in the
        // length.
        if (length == 0 || (!isForm && !hasReference(*m_pictures.elementAddress(i - m_formCount))))
            continue;
        uint8_t* data = buffer.Reserve(length);
        // An entry that can't be read in this pass is left out; it doesn't fail the save.
        if (!data || ReadTemporary(place, data, length) != 0)
            continue;
        readable[i] = true;
        total += kCacheEntryHeadSize + uint64_t{length};
    }

    uint8_t header[kCacheFileHeaderSize] = {};
    StoreLittle32(header + kHeaderFormatAt, kCacheFileFormat);
    // One byte less than the field is copied into a zeroed header, so the text stays terminated.
    // Loading doesn't compare it; the format number decides.
    std::strncpy(reinterpret_cast<char*>(header + kHeaderVersionAt), m_versionText, kCacheFileVersionSize - 1);
    StoreLittle32(header + kHeaderOneAt, 1);
    header[kHeaderCharSetAt] = 0;
    std::memcpy(header + kHeaderIdentityAt, m_programCacheIdentity, sizeof m_programCacheIdentity);
    StoreLittle32(header + kHeaderCheckAAt, kCacheHeaderCheckSeed);
    StoreLittle32(header + kHeaderCheckBAt, kCacheHeaderCheckSeed);
    // Must match the length that LoadCacheFile will find, so whatever the second pass writes has
    // to be counted in total.
    const uint32_t seed = static_cast<uint32_t>(total);
    CacheCheckWords words{seed, seed};
    CacheChecksum(words, header, sizeof header);
    // Stored only now, as the sum covers the seed values in these fields. The same words then run
    // on into the first entry.
    StoreLittle32(header + kHeaderCheckAAt, words.a);
    StoreLittle32(header + kHeaderCheckBAt, words.b);
    VRESULT result = file.write(header, sizeof header);

    for (uint32_t i = 0; i < entries && result == 0; ++i) {
        if (!readable[i])
            continue;
        uint8_t head[kCacheEntryHeadSize];
        uint64_t place = 0;
        uint32_t length = 0;
        if (i < m_formCount) {
            const FormCacheEntry& entry = m_pFormTable[i];
            place = entry.place;
            length = entry.length;
            // An entry not used in this run keeps its old day, so its age goes on counting towards
            // the timeout.
            makeHead(head, kCacheFormTag, length, nullptr, entry.used ? today : entry.lastUseDay);
        } else {
            const ThinPictureCacheMemory& entry = *m_pictures.elementAddress(i - m_formCount);
            place = entry.place;
            length = entry.length;
            makeHead(head, kCachePictureTag, length, entry.serverReference, entry.used ? today : entry.lastUseDay);
        }
        uint8_t* data = buffer.Reserve(length);
        if (!data) {
            result = VR_OUT_OF_MEMORY;
            break;
        }
        // A read that fails now would leave the file's length short of its seed: the save is given up.
        result = ReadTemporary(place, data, length);
        if (result != 0)
            break;
        // Comes after the head is complete, since the sum covers its length, reference and day,
        // and in the order of writing, since the words are chained.
        signHead(words, head, data, length);
        result = file.write(head, sizeof head);
        if (result == 0)
            result = file.write(data, length);
    }
    // Failures in the second pass break out of the loop instead of returning, so that the flags
    // are freed here.
    vosPrivateHeap().free(readable);
    return result;
}
