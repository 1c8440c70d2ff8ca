// The cache object itself: its tables, the temporary file's reads and writes, the hooks' defaults.
#include "applic/ThinCache.h"

#include "applic/ProgramLog.h"
#include "vomos/FileErrors.h"
#include "vomos/SystemInfo.h"
#include "vomos/ThreadMutex.h"
#include "vomos/VOSBasicFile.h"
#include "vomos/VomLog.h"
#include "vomos/XHeap.h"

#include <cstring>

namespace {

constexpr uint32_t kFormTableStep = 10;

// Days from 1970-01-01 to a calendar date (proleptic Gregorian).
uint32_t daysFromCivil(int32_t year, uint32_t month, uint32_t day)
{
    // Years are counted from March, which puts the leap day last. 1970-01-01 becomes year 1969,
    // era 4, year of era 369 and day of year 306; day of era is then 135080, and 4 * 146097 +
    // 135080 - 719468 gives 0.
    year -= month <= 2 ? 1 : 0;
    const int32_t era = (year >= 0 ? year : year - 399) / 400;
    const uint32_t yearOfEra = static_cast<uint32_t>(year - era * 400);
    const uint32_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const uint32_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return static_cast<uint32_t>(era * 146097 + static_cast<int32_t>(dayOfEra) - 719468);
}

} // namespace

// A null version text becomes an empty one, so the string copy into the file header has a valid
// source.
CThinCache::CThinCache(ThreadMutex& globalMutex, VOSBasicFile& temporaryFile, const char* versionText)
    : m_globalMutex(globalMutex), m_temporaryFile(temporaryFile), m_versionText(versionText ? versionText : "")
{
}

CThinCache::~CThinCache()
{
    vosPrivateHeap().free(m_pFormTable);
}

void CThinCache::Configure(bool useCacheFile, uint16_t serverPort)
{
    ThreadMutexLock lock(m_globalMutex);
    m_useCacheFile = useCacheFile;
    m_serverPort = serverPort;
}

uint32_t CThinCache::Today() const
{
    if (m_hooks.today)
        return m_hooks.today();
    VosTime now;
    vosGetLocalTime(now);
    return daysFromCivil(now.year, now.month, now.day);
}

void CThinCache::ShowMessage(const char* text, uint32_t error) const
{
    if (m_hooks.showMessage) {
        m_hooks.showMessage(text, error);
        return;
    }
    if (error == 0)
        ProgramLog().log("%s", text);
    else
        ProgramLog().log("%s %u: %s", text, static_cast<unsigned>(error), vosFileErrorText(error));
}

// The seek to the end also yields the offset at which the bytes will start, which ReadTemporary
// takes later. If the write fails, place has already been set and must not be used.
VRESULT CThinCache::AppendTemporary(const uint8_t* bytes, uint32_t length, uint64_t& place)
{
    if (!m_temporaryFile.isOpen())
        return VOS_FILE_NOT_OPEN;
    const VRESULT sought = m_temporaryFile.seek(0, VOS_SEEK_END, &place);
    if (sought != 0)
        return sought;
    return m_temporaryFile.write(bytes, length);
}

VRESULT CThinCache::ReadTemporary(uint64_t place, uint8_t* bytes, uint32_t length)
{
    if (!m_temporaryFile.isOpen())
        return VOS_FILE_NOT_OPEN;
    // The seek takes a signed offset, so a larger place would turn negative in the cast.
    if (place > static_cast<uint64_t>(INT64_MAX))
        return VOS_FILE_BAD_POSITION;
    const VRESULT sought = m_temporaryFile.seek(static_cast<int64_t>(place), VOS_SEEK_BEGIN);
    if (sought != 0)
        return sought;
    return m_temporaryFile.readExactly(bytes, length);
}

// The caller owns the copy and frees it on the private heap. Null stands for a failed allocation
// as well as a failed read.
uint8_t* CThinCache::CopyFromTemporary(uint64_t place, uint32_t length)
{
    // An empty entry still gets one byte, so that its result differs from the null of a failure.
    uint8_t* copy = static_cast<uint8_t*>(vosPrivateHeap().alloc(length == 0 ? 1 : length));
    if (!copy)
        return nullptr;
    if (ReadTemporary(place, copy, length) != 0) {
        vosPrivateHeap().free(copy);
        return nullptr;
    }
    return copy;
}

// Makes room for at least one more entry, ten at a time: a full table of 20 grows to 30. On
// failure the old table and its capacity stay as they were. Growing may move the table, so
// pointers from FormEntry don't outlast it.
bool CThinCache::GrowFormTable()
{
    if (m_formCount < m_formCapacity)
        return true;
    const uint64_t capacity = uint64_t{m_formCapacity} + kFormTableStep;
    // Keeps the table's size in bytes within 32 bits.
    if (capacity > UINT32_MAX / sizeof(FormCacheEntry))
        return false;
    void* grown = vosPrivateHeap().realloc(m_pFormTable, sizeof(FormCacheEntry) * capacity);
    if (!grown)
        return false;
    m_pFormTable = static_cast<FormCacheEntry*>(grown);
    m_formCapacity = static_cast<uint32_t>(capacity);
    return true;
}

void CThinCache::EmptyFormTable()
{
    vosPrivateHeap().free(m_pFormTable);
    m_pFormTable = nullptr;
    m_formCount = 0;
    m_formCapacity = 0;
}

void CThinCache::EmptyPictureTable()
{
    // The pictures stay with their users; a later release finds no entry of theirs.
    m_pictures.setCapacity(0);
    m_pictures.setCapacity(10);
}

// Indices start at 1, and 0 yields null like one past the end. No lock is taken here.
const FormCacheEntry* CThinCache::FormEntry(uint32_t index) const
{
    if (index < 1 || index > m_formCount)
        return nullptr;
    return &m_pFormTable[index - 1];
}

const ThinPictureCacheMemory* CThinCache::PictureEntry(uint32_t index) const
{
    if (index < 1 || index > m_pictures.count())
        return nullptr;
    return m_pictures.elementAddress(index - 1);
}

uint32_t CThinCache::CountPicturesInUse()
{
    ThreadMutexLock lock(m_globalMutex);
    uint32_t count = 0;
    for (uint32_t i = 0; i < m_pictures.count(); ++i) {
        if (m_pictures.elementAddress(i)->picture)
            ++count;
    }
    return count;
}

// Clears only the link to the picture; the entry keeps its index and its data's place, so other
// indices stay valid.
void CThinCache::PictureReleased(uint32_t cacheIndex, const void* picture)
{
    ThreadMutexLock lock(m_globalMutex);
    if (cacheIndex < 1 || cacheIndex > m_pictures.count())
        return;
    ThinPictureCacheMemory* entry = m_pictures.elementAddress(cacheIndex - 1);
    // An index from before the table was emptied may name another picture's entry now.
    if (entry->picture == picture)
        entry->picture = nullptr;
}
