// Cached pictures: by content and by the server's reference, the list sent at sign-on, and discarding.
#include "applic/ThinCache.h"


#include "general/DskParamOps.h"
#include "datastrm/CWriteDataStream.h"
#include "applic/ProgramLog.h"
#include "NativeWords.h"
#include "thintcp/ThinTcpChecksum.h"
#include "vomos/ThreadMutex.h"
#include "vomos/VomLog.h"
#include "vomos/XHeap.h"

#include <cstring>

namespace {

// Special picture types that only a request naming them may reuse.
constexpr uint32_t kSmallIconType = 98;
constexpr uint32_t kSpecialType100 = 100;
// Values that stand for something other than picture bytes.
constexpr uint32_t kMetafileMarker = 0x46554756;    // third word of a 20-byte metafile reference
// In each shortcut form the length is checked together with its marker word, so ordinary picture
// bytes of 10 or 20 bytes still go through as picture data.
constexpr uint32_t kWindowImageMarker = 0x434F5053; // first word of a 10-byte window image request

// An answer of the server that is again a reference is followed this often, so that it never loops.
constexpr uint32_t kReferencesFollowed = 1;

// A request of 0 means no particular type and accepts every type except the two special ones. Any
// other request needs an exact match: an entry of type 98 fails for request 0 and suits only
// request 98.
bool typeSuits(uint32_t pictureType, uint32_t requested)
{
    if (requested == 0)
        return pictureType != kSmallIconType && pictureType != kSpecialType100;
    return pictureType == requested;
}

// The pair 0, 0 means that the entry has no server reference yet, so one nonzero word is enough to
// count as a reference.
bool hasReference(const ThinPictureCacheMemory& entry)
{
    return entry.serverReference[0] != 0 || entry.serverReference[1] != 0;
}

bool sameReference(const ThinPictureCacheMemory& entry, const uint32_t reference[2])
{
    return entry.serverReference[0] == reference[0] && entry.serverReference[1] == reference[1];
}

} // namespace

// Returns the one-based index of the new entry, or 0 when nothing was cached. It does not look for
// an entry with equal bytes; CreatePictureFromBytes does that with FindPictureByContent before it
// calls here.
uint32_t CThinCache::SavePictureCacheData(const uint8_t* bytes, uint32_t length, uint32_t checkWord,
                                          const uint32_t* serverReference)
{
    ThreadMutexLock lock(m_globalMutex);
    if (!bytes || length == 0)
        return 0;
    uint64_t place = 0;
    // The bytes are written before the table is touched, so a failed write leaves no entry
    // pointing at missing data.
    const VRESULT written = AppendTemporary(bytes, length, place);
    if (written != 0) {
        ShowMessage("Write failed saving Picture cache data.", written);
        return 0;
    }
    // Value initialisation leaves the picture null and the reference 0, 0: the entry owns bytes,
    // but no picture has been made from them yet.
    ThinPictureCacheMemory entry{};
    entry.place = place;
    entry.length = length;
    if (serverReference) {
        entry.serverReference[0] = serverReference[0];
        entry.serverReference[1] = serverReference[1];
    }
    // A check word of 0 means that the caller has not computed one. FindPictureByContent compares
    // this field, so it must be the Crc32Words value of the same bytes.
    entry.checkWord = checkWord != 0 ? checkWord : Crc32Words(bytes, length);
    entry.used = true;
    const uint32_t before = m_pictures.count();
    m_pictures.insertAt(entry, before + 1);
    // The count tells whether the insertion worked: with 4 entries before, a count of 5 returns
    // index 5, while a count still at 4 returns 0.
    return m_pictures.count() == before + 1 ? before + 1 : 0;
}

// Adds a second entry over bytes that are already stored: place, length and check word are copied,
// so nothing is written to the file again. The index must lie in 1..count, and the caller must
// hold m_globalMutex, as none is taken here.
uint32_t CThinCache::AddSharingEntry(uint32_t index, const uint32_t serverReference[2])
{
    ThinPictureCacheMemory entry = *m_pictures.elementAddress(index - 1);
    entry.serverReference[0] = serverReference[0];
    entry.serverReference[1] = serverReference[1];
    // The new entry starts without a picture. Keeping the pointer would list the picture of the
    // old entry under the new one with its type lost.
    entry.picture = nullptr;
    entry.pictureType = 0;
    entry.lastUseDay = 0;
    entry.used = true;
    const uint32_t before = m_pictures.count();
    m_pictures.insertAt(entry, before + 1);
    return m_pictures.count() == before + 1 ? before + 1 : 0;
}

// An index of 0, which SavePictureCacheData returns on failure, or one past the table is ignored,
// so a caller may pass on its result unchecked.
void CThinCache::AttachPicture(uint32_t cacheIndex, void* picture, uint16_t pictureType)
{
    ThreadMutexLock lock(m_globalMutex);
    if (!picture || cacheIndex < 1 || cacheIndex > m_pictures.count())
        return;
    ThinPictureCacheMemory* entry = m_pictures.elementAddress(cacheIndex - 1);
    entry->picture = picture;
    entry->pictureType = pictureType;
    entry->used = true;
}

// Finds the entry by the address of its picture object, not by content or reference, and reads the
// bytes back from the temporary file. The first entry holding that picture decides the result.
uint8_t* CThinCache::ReadCachedPicture(const void* picture, uint32_t& length)
{
    ThreadMutexLock lock(m_globalMutex);
    // Cleared first, so that each null result goes with a length of 0, including a failed read.
    length = 0;
    if (!picture)
        return nullptr;
    for (uint32_t i = 0; i < m_pictures.count(); ++i) {
        const ThinPictureCacheMemory& entry = *m_pictures.elementAddress(i);
        if (entry.picture != picture)
            continue;
        uint8_t* copy = CopyFromTemporary(entry.place, entry.length);
        if (copy)
            length = entry.length;
        return copy;
    }
    return nullptr;
}

// Returns the one-based index of an entry with exactly these bytes, or 0. Length and check word
// weed out most entries without reading the file. The caller must hold m_globalMutex.
uint32_t CThinCache::FindPictureByContent(const uint8_t* bytes, uint32_t length, uint32_t checkWord, uint32_t type)
{
    uint8_t* cached = nullptr;
    uint32_t found = 0;
    for (uint32_t i = 0; i < m_pictures.count() && found == 0; ++i) {
        const ThinPictureCacheMemory& entry = *m_pictures.elementAddress(i);
        if (entry.length != length || entry.checkWord != checkWord)
            continue;
        // An entry without a picture has no type yet and can still become any type, so only
        // entries with a picture are tested.
        if (entry.picture && !typeSuits(entry.pictureType, type))
            continue;
        // Allocated at the first candidate and used again for later ones; this works because each
        // candidate has the same length.
        if (!cached)
            cached = static_cast<uint8_t*>(vosPrivateHeap().alloc(length));
        if (!cached)
            break;
        // Different bytes can share a check word, so only the comparison of the bytes themselves
        // decides. A failed read counts as no match and the search goes on.
        if (ReadTemporary(entry.place, cached, length) == 0 && std::memcmp(cached, bytes, length) == 0)
            found = i + 1;
    }
    vosPrivateHeap().free(cached);
    return found;
}

// Makes the picture through the hook and, when the request names a valid entry, remembers it there
// so that later requests can share it. A cacheIndex of 0 makes a picture that the table does not
// know. The caller must hold m_globalMutex.
VRESULT CThinCache::MakePictureForEntry(const ThinPictureRequest& request, void** picture)
{
    // A process without the pictures' code (its hook) keeps the bytes cached and makes no picture.
    if (!m_hooks.makePicture)
        return VR_OK;
    void* made = nullptr;
    uint16_t madeType = 0;
    const VRESULT result = m_hooks.makePicture(request, &made, &madeType);
    if (result != 0)
        return result;
    if (request.cacheIndex >= 1 && request.cacheIndex <= m_pictures.count() && made) {
        ThinPictureCacheMemory* entry = m_pictures.elementAddress(request.cacheIndex - 1);
        entry->picture = made;
        entry->pictureType = madeType;
        entry->used = true;
    }
    *picture = made;
    return VR_OK;
}

// Makes a picture from bytes that are already in the temporary file and attaches it to the entry
// at the one-based index. The caller must hold m_globalMutex and pass an index in 1..count.
VRESULT CThinCache::MakePictureFromEntry(uint32_t index, uint32_t type, void** picture)
{
    const ThinPictureCacheMemory entry = *m_pictures.elementAddress(index - 1);
    uint8_t* bytes = static_cast<uint8_t*>(vosPrivateHeap().alloc(entry.length));
    if (!bytes)
        return VR_OUT_OF_MEMORY;
    if (ReadTemporary(entry.place, bytes, entry.length) != 0) {
        vosPrivateHeap().free(bytes);
        return VR_PICTURE_READ_FAILED;
    }
    const VRESULT result = MakePictureForEntry({bytes, entry.length, type, 0, 0, index}, picture);
    // The buffer lives only for the duration of the hook call, so a picture must not go on
    // pointing into the request's bytes.
    vosPrivateHeap().free(bytes);
    return result;
}

// Shares the picture of an entry with equal bytes, or makes one and caches the bytes if asked. On
// return index is the entry used, or 0 when the bytes are not in the table. One lock spans search,
// save and making, so two threads with the same bytes cannot both add an entry.
// SavePictureCacheData locks m_globalMutex again inside it, so the mutex must allow nested locking
// by one thread.
VRESULT CThinCache::CreatePictureFromBytes(void** picture, const uint8_t* bytes, uint32_t length, uint32_t type,
                                           bool cacheIt, int32_t value1, int32_t value2, uint32_t& index)
{
    ThreadMutexLock lock(m_globalMutex);
    const uint32_t checkWord = Crc32Words(bytes, length);
    index = FindPictureByContent(bytes, length, checkWord, type);
    if (index != 0) {
        ThinPictureCacheMemory* entry = m_pictures.elementAddress(index - 1);
        entry->used = true;
        if (entry->picture) {
            // The picture now gets one more user, so its reference is counted before the pointer
            // is handed out.
            if (m_hooks.addPictureReference)
                m_hooks.addPictureReference(entry->picture);
            *picture = entry->picture;
            return VR_OK;
        }
    } else if (cacheIt) {
        // A failed save gives index 0, and the picture is then still made below, only without an
        // entry.
        index = SavePictureCacheData(bytes, length, checkWord, nullptr);
    }
    // Also reached for a found entry that has no picture yet; the index then attaches the new
    // picture to that entry.
    return MakePictureForEntry({bytes, length, type, value1, value2, index}, picture);
}

// The length of the value decides what it is: 8 bytes are a server reference, 20 or 10 bytes with
// the right marker a metafile or window image, and the rest picture data. A null or empty value
// gives VR_OK with a null picture.
VRESULT CThinCache::CreatePictureFromValue(void** picture, const uint8_t* bytes, uint32_t length, uint32_t type,
                                           bool cacheIt, int32_t value1, int32_t value2)
{
    if (!picture)
        return VR_WRONG_PARAM_TYPE;
    *picture = nullptr;
    if (!bytes || length == 0)
        return VR_OK;
    // Without a cache file no reference can be looked up, and 8 bytes are then taken as picture
    // data like any other length.
    if (length == 8 && m_useCacheFile) {
        const uint32_t reference[2] = {loadNative32(bytes), loadNative32(bytes + 4)};
        return GetCachedPicture(reference, picture, type);
    }
    if (length == 20 && loadNative32(bytes + 8) == kMetafileMarker) {
        // TODO: a metafile of the print library's cache is made into a picture with the pictures issue.
        return VR_NOT_HANDLED;
    }
    if (length == 10 && loadNative32(bytes) == kWindowImageMarker) {
        // A snapshot of a control of the calling thread's application; without the hook no picture.
        if (!m_hooks.captureWindowImage)
            return VR_OK;
        // The 10 bytes are the marker in 0..3, a 32-bit word in 4..7 and two flags in bytes 8 and
        // 9.
        return m_hooks.captureWindowImage(loadNative32(bytes + 4), bytes[8] != 0, bytes[9] != 0, picture);
    }
    uint32_t index = 0;
    return CreatePictureFromBytes(picture, bytes, length, type, cacheIt, value1, value2, index);
}

VRESULT CThinCache::GetCachedPicture(const uint32_t serverReference[2], void** picture, uint32_t type)
{
    return GetCachedPictureFollowing(serverReference, picture, type, kReferencesFollowed);
}

// Prefers, in this order, an entry whose picture suits the type, an entry with bytes but no
// picture, an entry whose picture has another type, and last the server. The table is used under
// the mutex, while the request to the server runs after it is released.
VRESULT CThinCache::GetCachedPictureFollowing(const uint32_t serverReference[2], void** picture, uint32_t type,
                                              uint32_t referencesLeft)
{
    if (!picture || !serverReference)
        return VR_WRONG_PARAM_TYPE;
    *picture = nullptr;
    {
        ThreadMutexLock lock(m_globalMutex);
        // One-based indexes of the first entry without a picture and the first with an unsuitable
        // one; 0 means none. They are used only after the loop, because a later entry may hold a
        // ready picture. For request 0 with entries of type 98, no picture and type 2, other
        // becomes 1, bare becomes 2, and entry 3 is returned.
        uint32_t bare = 0;
        uint32_t other = 0;
        for (uint32_t i = 0; i < m_pictures.count(); ++i) {
            ThinPictureCacheMemory& entry = *m_pictures.elementAddress(i);
            if (!sameReference(entry, serverReference))
                continue;
            if (!entry.picture) {
                if (bare == 0)
                    bare = i + 1;
                continue;
            }
            if (!typeSuits(entry.pictureType, type)) {
                if (other == 0)
                    other = i + 1;
                continue;
            }
            entry.used = true;
            if (m_hooks.addPictureReference)
                m_hooks.addPictureReference(entry.picture);
            *picture = entry.picture;
            return VR_OK;
        }
        if (bare != 0) {
            m_pictures.elementAddress(bare - 1)->used = true;
            // This attaches the new picture to the bare entry, so the next request of this type
            // shares it instead of reading the file.
            return MakePictureFromEntry(bare, type, picture);
        }
        if (other != 0) {
            // The same bytes serve the other type through an entry of its own.
            const uint32_t shared = AddSharingEntry(other, serverReference);
            if (shared == 0)
                return VR_OUT_OF_MEMORY;
            return MakePictureFromEntry(shared, type, picture);
        }
    }

    // Not cached: ask the server, without the global mutex while the request waits.
    if (!m_hooks.fetchServerPicture)
        return VR_NOT_HANDLED;
    DskParam* answer = AllocateDskParam(DSKPARAMLIST);
    if (!answer)
        return VR_OUT_OF_MEMORY;
    const DskWordPair reference{serverReference[0], serverReference[1]};
    VRESULT result = m_hooks.fetchServerPicture(reference, answer);
    if (result == 0)
        result = CreatePictureFromAnswer(answer, serverReference, type, picture, referencesLeft);
    // The picture bytes may lie inside the answer, so it is deleted only after the picture has
    // been made.
    DeleteDskParam(answer, 0);
    return result;
}

// Turns the server's answer into a picture and records the reference it was asked for, so that the
// next request is served from the table. An empty answer gives VR_OK, and the picture stays null.
VRESULT CThinCache::CreatePictureFromAnswer(DskParam* answer, const uint32_t serverReference[2], uint32_t type,
                                            void** picture, uint32_t referencesLeft)
{
    DskParam* value = answer;
    // Of a list only the first item is used.
    if (value->header.format == DSKPARAMLIST)
        value = value->body.list.count > 0 ? value->body.list.items[0] : nullptr;
    if (!value)
        return VR_OK;
    const uint8_t* bytes = nullptr;
    uint32_t length = 0;
    // A reference arrives as a pair of words; viewed as 8 bytes it takes the same path as a binary
    // value of that length.
    if (value->header.format == DSK_FMT_PICTURE_REF) {
        bytes = reinterpret_cast<const uint8_t*>(&value->body.pair);
        length = 8;
    } else {
        bytes = static_cast<const uint8_t*>(GetParamBinary(value, &length));
    }
    if (!bytes || length == 0)
        return VR_OK;
    if (length == 8 && m_useCacheFile) {
        // With one reference allowed, the first answer may be a reference and is looked up with 0
        // left; if the server answers that with a reference too, the request ends here. Bytes
        // fetched on the way are recorded under the answered reference, not the one first asked
        // for.
        if (referencesLeft == 0) {
            ProgramLog().log("GetCachedPicture: the server answered a picture reference with another reference");
            return VR_WRONG_PARAM_TYPE;
        }
        const uint32_t answered[2] = {loadNative32(bytes), loadNative32(bytes + 4)};
        return GetCachedPictureFollowing(answered, picture, type, referencesLeft - 1);
    }
    if (length == 20 || length == 10)
        return CreatePictureFromValue(picture, bytes, length, type, true, 0, 0);

    uint32_t index = 0;
    const VRESULT result = CreatePictureFromBytes(picture, bytes, length, type, true, 0, 0, index);
    if (result != 0)
        return result;
    ThreadMutexLock lock(m_globalMutex);
    // The lock was released after the picture was made, so the table may have been emptied since.
    // An index of 0 means that the bytes could not be cached. The picture exists in both cases, so
    // the result is still VR_OK.
    if (index < 1 || index > m_pictures.count()) {
        ProgramLog().log("GetCachedPicture failure: indx = %u", static_cast<unsigned>(index));
        return VR_OK;
    }
    ThinPictureCacheMemory& entry = *m_pictures.elementAddress(index - 1);
    // CreatePictureFromBytes saves without a reference, so a new entry gets its reference here.
    if (!hasReference(entry)) {
        entry.serverReference[0] = serverReference[0];
        entry.serverReference[1] = serverReference[1];
    } else if (!sameReference(entry, serverReference)) {
        // The bytes are known under another reference too: list them under both.
        AddSharingEntry(index, serverReference);
    }
    return VR_OK;
}

// Writes four words per entry: both reference words, the length and the check word. Entries
// without a reference are left out, as the server has no name for them.
void CThinCache::WriteCachedPictureList(CWriteDataStream& stream)
{
    ThreadMutexLock lock(m_globalMutex);
    if (!m_pictureListPending)
        return;
    // Clearing the flag makes the list go out once; further calls write nothing until the flag is
    // set again.
    m_pictureListPending = false;
    for (uint32_t i = 0; i < m_pictures.count(); ++i) {
        const ThinPictureCacheMemory& entry = *m_pictures.elementAddress(i);
        if (!hasReference(entry))
            continue;
        stream.WriteUInt32(entry.serverReference[0]);
        stream.WriteUInt32(entry.serverReference[1]);
        stream.WriteUInt32(entry.length);
        stream.WriteUInt32(entry.checkWord);
    }
}

void CThinCache::DiscardCachedPictures(const uint8_t identity[8])
{
    ThreadMutexLock lock(m_globalMutex);
    // Pictures are kept only while the identity stays the same. The new identity is stored below
    // in either case, so a second call with the same value discards nothing.
    if (std::memcmp(identity, m_programCacheIdentity, sizeof m_programCacheIdentity) != 0 &&
        m_pictures.count() > 0) {
        ProgramLog().log("Thin Client Cached pictures discarded - new VrnApp.exe cache file in use");
        EmptyPictureTable();
        m_cacheChanged = true;
    }
    std::memcpy(m_programCacheIdentity, identity, sizeof m_programCacheIdentity);
}

void CThinCache::DiscardServerPictures()
{
    ThreadMutexLock lock(m_globalMutex);
    // An empty table has nothing to drop, so it neither logs nor marks the cache as changed.
    if (m_pictures.count() == 0)
        return;
    ProgramLog().log("Thin Client Cached pictures discarded - different Application Server cache file is being used");
    EmptyPictureTable();
    m_cacheChanged = true;
}
