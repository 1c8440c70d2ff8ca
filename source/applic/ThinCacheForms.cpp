// Cached form definitions: storing a full definition, and rebuilding one from the server's short record.
#include "applic/ThinCache.h"

#include "datastrm/CWriteDataStream.h"
#include "applic/ProgramLog.h"
#include "applic/ThinCacheFormat.h"
#include "NativeWords.h"
#include "vomos/ThreadMutex.h"
#include "vomos/VomLog.h"
#include "vomos/XHeap.h"

#include <cstring>

namespace {

// Offsets in a form definition (in the client's byte order) and in the server's short record.
constexpr uint32_t kFormFlagsAt = 18;       // u16; 0x100: never cache this form
constexpr uint16_t kFormNoCacheFlag = 0x100;
constexpr uint32_t kFormKeyAt = 28;         // 6 bytes: u16 class number, u32 instance number
constexpr uint32_t kFormTimestampAt = 34;   // 8 bytes
constexpr uint32_t kFormMenuSizeAt = 54;    // u32; the menu data start at the offset in the first word
constexpr uint32_t kFormControlSizeAt = 58; // u32; the control records follow the menu data
constexpr uint32_t kShortRecordHeader = 42; // the short record's fixed part, copied over bytes 4..41
constexpr uint32_t kMenuItemStateAt = 34;   // u8 in each menu item
constexpr uint32_t kControlReferenceAt = 28; // 8 bytes: the control's server object reference
constexpr uint32_t kControlIdAt = 56;        // u32 object id
constexpr uint32_t kControlFlagAt = 88;      // u8 set to 0 or 1

enum class Patch { Done, CopyCorrupt, RecordShort };

// Walks the records of one region of the copy, [offset, end): each begins with its u32 length. visit gets
// the record's offset and length and answers false to stop.
template <typename Visit>
Patch walkRecords(const uint8_t* copy, uint64_t offset, uint64_t end, Visit visit)
{
    while (offset < end) {
        if (end - offset < 4)
            return Patch::CopyCorrupt;
        const int32_t length = static_cast<int32_t>(loadNative32(copy + offset));
        if (length <= 0 || static_cast<uint64_t>(length) > end - offset)
            return Patch::CopyCorrupt;
        const Patch patched = visit(offset, static_cast<uint32_t>(length));
        if (patched != Patch::Done)
            return patched;
        offset += static_cast<uint32_t>(length);
    }
    return Patch::Done;
}

// Patches the cached copy from the short record; every write lies inside its menu item or control
// record, every read inside the short record.
Patch patchCachedForm(uint8_t* copy, uint32_t copyLength, const uint8_t* record, uint32_t recordLength)
{
    std::memcpy(copy + 4, record + 4, kShortRecordHeader - 4);
    uint64_t next = kShortRecordHeader;
    const uint64_t menuStart = loadNative32(copy);
    const uint64_t menuEnd = menuStart + loadNative32(copy + kFormMenuSizeAt);
    const uint64_t controlEnd = menuEnd + loadNative32(copy + kFormControlSizeAt);
    if (menuEnd > copyLength || controlEnd > copyLength)
        return Patch::CopyCorrupt;

    // One byte per menu item: its state at byte 34.
    Patch patched = walkRecords(copy, menuStart, menuEnd, [&](uint64_t item, uint32_t length) {
        if (length <= kMenuItemStateAt)
            return Patch::CopyCorrupt;
        if (next >= recordLength)
            return Patch::RecordShort;
        copy[item + kMenuItemStateAt] = record[next++];
        return Patch::Done;
    });
    if (patched != Patch::Done)
        return patched;
    if (next >= recordLength)
        return Patch::RecordShort;
    const uint8_t flags = record[next++];

    // Per control: its object id, with flag 1 a byte for byte 88, with flag 2 its server reference.
    const uint32_t needed = 4 + ((flags & 1) ? 1 : 0) + ((flags & 2) ? 8 : 0);
    const uint32_t reach = (flags & 1) ? kControlFlagAt + 1 : kControlIdAt + 4;
    return walkRecords(copy, menuEnd, controlEnd, [&](uint64_t control, uint32_t length) {
        if (length < reach)
            return Patch::CopyCorrupt;
        if (recordLength - next < needed)
            return Patch::RecordShort;
        std::memcpy(copy + control + kControlIdAt, record + next, 4);
        next += 4;
        if (flags & 1)
            copy[control + kControlFlagAt] = record[next++] != 0 ? 1 : 0;
        if (flags & 2) {
            std::memcpy(copy + control + kControlReferenceAt, record + next, 8);
            next += 8;
        }
        return Patch::Done;
    });
}

} // namespace

uint32_t CThinCache::FindForm(const uint8_t key[6]) const
{
    for (uint32_t i = 0; i < m_formCount; ++i) {
        if (m_pFormTable[i].length != 0 && std::memcmp(m_pFormTable[i].key, key, 6) == 0)
            return i + 1;
    }
    return 0;
}

uint32_t CThinCache::SaveFormCacheData(const uint8_t* definition, uint32_t length)
{
    ThreadMutexLock lock(m_globalMutex);
    if (!m_useCacheFile || !definition || length < kMinimumFormLength)
        return 0;
    if (loadNative16(definition + kFormFlagsAt) & kFormNoCacheFlag)
        return 0;
    uint64_t place = 0;
    const VRESULT written = AppendTemporary(definition, length, place);
    if (written != 0) {
        ShowMessage("Write failed saving form cache data.", written);
        return 0;
    }
    // A newer version of a form replaces the entry of the same key.
    uint32_t index = FindForm(definition + kFormKeyAt);
    if (index == 0) {
        if (!GrowFormTable())
            return 0;
        index = ++m_formCount;
    }
    FormCacheEntry& entry = m_pFormTable[index - 1];
    std::memcpy(entry.key, definition + kFormKeyAt, sizeof entry.key);
    std::memcpy(entry.timestamp, definition + kFormTimestampAt, sizeof entry.timestamp);
    entry.place = place;
    entry.length = length;
    entry.lastUseDay = 0;
    entry.used = true;
    return index;
}

VRESULT CThinCache::ReadCachedForm(const uint8_t*& definition, uint32_t& length)
{
    ThreadMutexLock lock(m_globalMutex);
    const uint8_t* record = definition;
    const uint32_t recordLength = length;
    if (!record || recordLength < kShortRecordHeader) {
        ProgramLog().log("Short form record of %u bytes is too short", static_cast<unsigned>(recordLength));
        return VR_FORM_NOT_CACHED;
    }
    const uint32_t index = FindForm(record + kFormKeyAt);
    if (index == 0) {
        ProgramLog().log("Form not found in the cache file - oid not present");
        return VR_FORM_NOT_CACHED;
    }
    FormCacheEntry& entry = m_pFormTable[index - 1];
    if (std::memcmp(entry.timestamp, record + kFormTimestampAt, sizeof entry.timestamp) != 0) {
        ProgramLog().log("Form not found in the cache file - timestamp different");
        return VR_FORM_NOT_CACHED;
    }
    entry.used = true;
    uint8_t* copy = static_cast<uint8_t*>(vosPrivateHeap().alloc(entry.length));
    if (!copy)
        return VR_OUT_OF_MEMORY;
    const VRESULT read = ReadTemporary(entry.place, copy, entry.length);
    if (read != 0) {
        vosPrivateHeap().free(copy);
        ShowMessage("Reading form image from local cache file failed - fatal", read);
        return VR_FORM_NOT_CACHED;
    }
    const Patch patched = patchCachedForm(copy, entry.length, record, recordLength);
    if (patched != Patch::Done) {
        vosPrivateHeap().free(copy);
        if (patched == Patch::RecordShort) {
            ProgramLog().log("Short form record of %u bytes ends before its menu and control data",
                             static_cast<unsigned>(recordLength));
            return VR_FORM_NOT_CACHED;
        }
        // The entry is of no further use: neither listed to the server nor kept in the file.
        ShowMessage("Form image read from local cache file is corrupt - fatal", 0);
        entry.length = 0;
        m_cacheChanged = true;
        return VR_FORM_NOT_CACHED;
    }
    definition = copy;
    length = entry.length;
    return VR_OK;
}

void CThinCache::WriteCachedFormList(CWriteDataStream& stream)
{
    ThreadMutexLock lock(m_globalMutex);
    for (uint32_t i = 0; i < m_formCount; ++i) {
        const FormCacheEntry& entry = m_pFormTable[i];
        if (entry.length == 0)
            continue;
        stream.WriteUInt32(loadNative16(entry.key));
        stream.WriteUInt32(loadNative32(entry.key + 2));
        stream.WriteUInt32(loadNative32(entry.timestamp));
        stream.WriteUInt32(loadNative32(entry.timestamp + 4));
    }
}
