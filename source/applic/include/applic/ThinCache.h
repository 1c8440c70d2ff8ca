#pragma once
// The thin client's cache of form definitions and pictures: during a run their bytes lie one after the
// other in the temporary cache file, indexed by a form table and a picture table; between runs they are
// kept in the persistent cache file ("vfm"). The runtime holds one CThinCache; every operation takes the
// global mutex, so any thread may call it.
#include "general/ResultCodes.h"
#include "vomos/Vector.h"

#include <cstdint>

class CWriteDataStream;
class ThreadMutex;
class VOSBasicFile;
struct DskParam;
struct DskWordPair;

// One cached form definition.
struct FormCacheEntry {
    uint8_t key[6];        // bytes 28..33 of the definition: u16 class number, u32 instance number
    uint8_t timestamp[8];  // bytes 34..41 of the definition
    uint64_t place;        // offset of the bytes in the temporary cache file
    uint32_t length;       // 0: the entry is no longer usable (neither listed nor saved)
    uint32_t lastUseDay;   // day of the last run that used it; 0 for an entry made in this run
    bool used;             // made or read in this run
};

// One cached picture. The picture object belongs to the pictures code; the entry only points at it, and
// the pictures code tells the cache when it goes (CThinCache::PictureReleased).
struct ThinPictureCacheMemory {
    uint64_t place;
    uint32_t length;
    uint32_t serverReference[2]; // low and high word; both 0 for a picture cached by its content only
    uint32_t checkWord;          // Crc32Words of the bytes
    void* picture;               // null until a picture is made from the bytes
    uint32_t lastUseDay;
    bool used;
    uint8_t reserved;
    uint16_t pictureType;        // the type of the picture made (0 while there is none)
};
static_assert(sizeof(ThinPictureCacheMemory) == 40);

using ThinPictureTable = Vector<ThinPictureCacheMemory, 10>;

// A picture to be made from cached bytes.
struct ThinPictureRequest {
    const uint8_t* bytes;
    uint32_t length;
    uint32_t type;        // the requested picture type; 0 any
    int32_t value1;       // two further values for the picture loader
    int32_t value2;
    uint32_t cacheIndex;  // the 1-based entry that will hold the picture; 0 for a picture outside the cache
};

// What the cache asks of the rest of the program. Every hook may be null.
struct ThinCacheHooks {
    // A message the user is meant to see ("Write failed saving form cache data." ...) with a file error
    // or 0; without the hook the text is logged.
    void (*showMessage)(const char* text, uint32_t error) = nullptr;
    // Makes a picture object from the request's bytes and gives it the cache index; answers 0 with the
    // picture and the type it was made with, or an error. Without the hook no picture is made.
    VRESULT (*makePicture)(const ThinPictureRequest& request, void** picture, uint16_t* pictureType) = nullptr;
    // One more use of a picture that the cache hands out again.
    void (*addPictureReference)(void* picture) = nullptr;
    // One use of a picture less; a built-in (static) picture is left alone.
    void (*releasePicture)(void* picture) = nullptr;
    // A picture of the program's resources, or none: kind 3 and 98 the large and the small icon of icon
    // group id, kind 0 the PNG picture id. The caller releases it like any other.
    void* (*loadResourcePicture)(uint32_t id, int32_t kind) = nullptr;
    // One use of a font less (the application layer holds fonts it cannot see).
    void (*releaseFont)(void* font) = nullptr;
    // A snapshot of the calling thread's application's control of the object id as a new picture (count
    // 1), with or without its frame and its children: 0 with none for an id that is no control, 14001
    // when it cannot be painted.
    VRESULT (*captureWindowImage)(uint32_t objectId, bool withFrame, bool withChildren, void** picture) = nullptr;
    // Whether an address that came back from the server is a live picture or a live font.
    bool (*isLivePicture)(const void* picture) = nullptr;
    bool (*isLiveFont)(const void* font) = nullptr;
    // Asks the server for a picture of its own cache (request 45 "Get Cached Picture", sent waiting with
    // the pending batch set aside) and fills answer, a large record, with the out value; 0 or the error.
    VRESULT (*fetchServerPicture)(const DskWordPair& reference, DskParam* answer) = nullptr;
    // Today's day number; without the hook the local calendar day counted from 1970-01-01.
    uint32_t (*today)() = nullptr;
};

class CThinCache {
public:
    // globalMutex: "VornGlobal"; temporaryFile: the run's temporary cache file, open for reading and
    // writing (the runtime makes and deletes it); versionText: the program's version for the file header.
    CThinCache(ThreadMutex& globalMutex, VOSBasicFile& temporaryFile, const char* versionText);
    ~CThinCache();
    CThinCache(const CThinCache&) = delete;
    CThinCache& operator=(const CThinCache&) = delete;

    void SetHooks(const ThinCacheHooks& hooks) { m_hooks = hooks; }
    const ThinCacheHooks& GetHooks() const { return m_hooks; }
    // "UseCacheFile" and the server port that names the persistent file by default.
    void Configure(bool useCacheFile, uint16_t serverPort);
    bool UseCacheFile() const { return m_useCacheFile; }

    // The persistent file's name ([VornThinClient] "FormCacheFile"), cut to 259 characters.
    void GetCacheFileName(char* name, uint32_t size) const;
    // Opens the persistent file for reading: 0 with the file open, 0 with no file when there is none, else
    // the open error (shown).
    VRESULT OpenCacheFile(VOSBasicFile& file);
    // Loads the persistent file into the tables (start-up); 0 or the open error.
    VRESULT LoadCacheFile();
    // Writes the persistent file when anything changed (shutdown). The file is replaced whole: a new file
    // beside it is written, flushed and renamed over it, so a failed save leaves the old one.
    void SaveCacheFile();

    // Forms. SaveFormCacheData answers the 1-based entry or 0 (not cached).
    uint32_t SaveFormCacheData(const uint8_t* definition, uint32_t length);
    // definition: in the server's short record, out a copy of the cached definition patched from it (on the
    // private heap, the caller frees it); length: in the short record's length, out the copy's.
    // 0, 14035 (not cached, or unusable) or 14001.
    VRESULT ReadCachedForm(const uint8_t*& definition, uint32_t& length);
    void WriteCachedFormList(CWriteDataStream& stream);

    // Pictures. SavePictureCacheData answers the 1-based entry or 0; checkWord 0 is worked out here;
    // serverReference null for a picture cached by content.
    uint32_t SavePictureCacheData(const uint8_t* bytes, uint32_t length, uint32_t checkWord,
                                  const uint32_t* serverReference);
    // A picture the program made of an entry's bytes itself (1-based), so that they can be read again for it.
    void AttachPicture(uint32_t cacheIndex, void* picture, uint16_t pictureType);
    // A copy of the cached bytes of the picture (private heap, the caller frees it), or null.
    uint8_t* ReadCachedPicture(const void* picture, uint32_t& length);
    // Every picture value the server sends comes here; 0 (picture null when there is none) or an error.
    VRESULT CreatePictureFromValue(void** picture, const uint8_t* bytes, uint32_t length, uint32_t type,
                                   bool cacheIt, int32_t value1, int32_t value2);
    VRESULT GetCachedPicture(const uint32_t serverReference[2], void** picture, uint32_t type);
    void WriteCachedPictureList(CWriteDataStream& stream);
    void DiscardCachedPictures(const uint8_t identity[8]);
    void DiscardServerPictures();
    uint32_t CountPicturesInUse();
    // The pictures code tells the cache that a picture with a cache index is gone.
    void PictureReleased(uint32_t cacheIndex, const void* picture);

    // What the tables hold (tests and the runtime's reports).
    uint32_t FormCount() const { return m_formCount; }
    const FormCacheEntry* FormEntry(uint32_t index) const;
    uint32_t PictureCount() const { return m_pictures.count(); }
    const ThinPictureCacheMemory* PictureEntry(uint32_t index) const;
    const uint8_t* ProgramCacheIdentity() const { return m_programCacheIdentity; }
    bool IsCacheChanged() const { return m_cacheChanged; }

private:
    uint32_t Today() const;
    void ShowMessage(const char* text, uint32_t error) const;
    // The temporary file: append answers the place or fails; read fills exactly length bytes.
    VRESULT AppendTemporary(const uint8_t* bytes, uint32_t length, uint64_t& place);
    VRESULT ReadTemporary(uint64_t place, uint8_t* bytes, uint32_t length);
    uint8_t* CopyFromTemporary(uint64_t place, uint32_t length);

    void EmptyFormTable();
    void EmptyPictureTable();
    bool GrowFormTable();
    uint32_t FindForm(const uint8_t key[6]) const;
    VRESULT WriteCacheFile(VOSBasicFile& file, uint32_t today);
    uint32_t FindPictureByContent(const uint8_t* bytes, uint32_t length, uint32_t checkWord, uint32_t type);
    VRESULT MakePictureForEntry(const ThinPictureRequest& request, void** picture);
    VRESULT MakePictureFromEntry(uint32_t index, uint32_t type, void** picture);
    uint32_t AddSharingEntry(uint32_t index, const uint32_t serverReference[2]);
    VRESULT CreatePictureFromBytes(void** picture, const uint8_t* bytes, uint32_t length, uint32_t type,
                                   bool cacheIt, int32_t value1, int32_t value2, uint32_t& index);
    VRESULT GetCachedPictureFollowing(const uint32_t serverReference[2], void** picture, uint32_t type,
                                      uint32_t referencesLeft);
    VRESULT CreatePictureFromAnswer(DskParam* answer, const uint32_t serverReference[2], uint32_t type,
                                    void** picture, uint32_t referencesLeft);

    ThreadMutex& m_globalMutex;
    VOSBasicFile& m_temporaryFile;
    const char* m_versionText;
    ThinCacheHooks m_hooks;
    FormCacheEntry* m_pFormTable = nullptr;   // private heap, grown 10 entries at a time
    uint32_t m_formCount = 0;
    uint32_t m_formCapacity = 0;
    ThinPictureTable m_pictures;
    uint8_t m_programCacheIdentity[8] = {};
    uint16_t m_serverPort = 0;
    bool m_useCacheFile = true;
    bool m_cacheChanged = false;              // a table was discarded in this run
    bool m_pictureListPending = true;         // the picture list goes to the server once per process
};
