// The picture record: its heap, its reference count, its kinds and its description.
#include "inusepic/CInUsePic.h"

#include <cstring>
#include <mutex>
#include <unordered_set>

#include "applic/GlobalObjects.h"
#include "applic/RunTimeState.h"
#include "general/ReportAssertion.h"
#include "vomos/ThreadMutex.h"
#include "vomos/XHeap.h"

namespace {

// The records allocated and not yet freed.
struct LivePictures {
    std::mutex mutex;
    // Bare addresses, looked up but not followed, so even a stale pointer can be asked about.
    std::unordered_set<const void*> records;
};

LivePictures& livePictures()
{
    static LivePictures* live = new LivePictures;  // outlives every picture freed at exit
    return *live;
}

} // namespace

// Because this is noexcept, a null result makes the new expression yield null without running the
// constructor; Make relies on that for its out-of-memory answer.
void* CInUsePic::operator new(std::size_t size) noexcept
{
    void* block = vosPrivateHeap().allocZeroed(size);
    if (block) {
        LivePictures& live = livePictures();
        std::lock_guard<std::mutex> lock(live.mutex);
        live.records.insert(block);
    }
    return block;
}

void CInUsePic::operator delete(void* block) noexcept
{
    if (block) {
        LivePictures& live = livePictures();
        std::lock_guard<std::mutex> lock(live.mutex);
        // The address leaves the set before the block is freed. The other way round, another
        // thread could be given the same block and register it, and this erase would then drop the
        // new record.
        live.records.erase(block);
    }
    vosPrivateHeap().free(block);
}

bool IsLivePicture(const void* picture)
{
    if (!picture)
        return false;
    LivePictures& live = livePictures();
    std::lock_guard<std::mutex> lock(live.mutex);
    return live.records.count(picture) != 0;
}

ConvertedPicture::~ConvertedPicture()
{
    vosPrivateHeap().free(data);
}

CInUsePic::~CInUsePic()
{
    // The kind goes along with the image because m_image holds a string pointer for an SVG and an
    // image number otherwise.
    ReleasePictureImage(m_kind, m_image);
    vosPrivateHeap().free(m_pDescription);
}

VRESULT CInUsePic::Make(const uint8_t* bytes, uint32_t length, int32_t requestedKind, CInUsePic** picture)
{
    *picture = nullptr;
    CInUsePic* made = new CInUsePic;
    if (!made)
        return VR_OUT_OF_MEMORY;
    const VRESULT result = made->CreateChecked(bytes, length, requestedKind);
    if (result != VR_OK) {
        // A half-made record goes back through Release, and the caller's pointer stays null.
        made->Release();
        return result;
    }
    *picture = made;
    return VR_OK;
}

void CInUsePic::Release()
{
    // Held through the delete below, which takes the live set's mutex inside this one; code
    // holding that mutex must not call Release.
    ThreadMutexLock lock(VornGlobalMutex());
    if (m_refCount <= 0) {
        // Released once too often: the record is left alone rather than freed twice.
        ReportAssertion("m_refCount >= 0", __FILE__, __LINE__);
        return;
    }
    if (--m_refCount > 0)
        return;
    // Slot 0 means there is no cache entry to tell. The cache hears of the release while the
    // record still exists.
    if (m_cacheSlot != 0) {
        if (CRunTimeState* runtime = AppRunTime())
            runtime->GetThinCache().PictureReleased(m_cacheSlot, this);
    }
    delete this;
}

// Null and empty text both leave a null description, as does a failed allocation. The old text is
// freed first, so the argument must not point into it.
void CInUsePic::ReplaceOwnedText(const char* text)
{
    vosPrivateHeap().free(m_pDescription);
    m_pDescription = nullptr;
    if (!text || !*text)
        return;
    const std::size_t length = std::strlen(text);
    m_pDescription = static_cast<char*>(vosPrivateHeap().alloc(length + 1));
    if (m_pDescription)
        std::memcpy(m_pDescription, text, length + 1);
}

bool CInUsePic::IsKind(int32_t kind) const
{
    // Plain icons and tiles do not count as any picture; they match only when asked for by their
    // own kind.
    if (kind == PICTURE_ANY)
        return m_kind != PICTURE_PLAIN_ICON && m_kind != PICTURE_TILE;
    return m_kind == kind;
}

bool CInUsePic::IsBitmapKind() const
{
    switch (m_kind) {
    case PICTURE_BMP:
    case PICTURE_TIFF:
    case PICTURE_JPEG:
    case PICTURE_PNG:
    case PICTURE_GIF:
    case PICTURE_JPEG2000:
        return true;
    default:
        return false;
    }
}

int32_t CInUsePic::GetImage() const
{
    // An SVG's m_image is a pointer, which must not be passed off as an image number.
    return m_kind == PICTURE_SVG ? 0 : static_cast<int32_t>(m_image);
}

const VornString* CInUsePic::GetSvgText() const
{
    return m_kind == PICTURE_SVG ? reinterpret_cast<const VornString*>(static_cast<uintptr_t>(m_image)) : nullptr;
}

int32_t CInUsePic::GetTileImage() const
{
    return m_kind == PICTURE_TILE ? static_cast<int32_t>(m_image) : 0;
}

// On true the record owns the new image and has released the old one; on false nothing changed and
// the image stays with the caller. The kind is kept, so the new image must suit it.
bool CInUsePic::ReplaceImage(int32_t image)
{
    if (image <= 0 || m_kind == PICTURE_SVG)
        return false;
    ReleasePictureImage(m_kind, m_image);
    m_image = static_cast<uint64_t>(image);
    return true;
}

void ReleasePictureRef(CInUsePic** picture)
{
    if (!picture || !*picture)
        return;
    // A static picture is not counted down, but the caller's reference is cleared either way.
    if (!(*picture)->IsStatic())
        (*picture)->Release();
    *picture = nullptr;
}
