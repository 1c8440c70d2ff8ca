/*
 * Lets the picture cache handle pictures as untyped pointers, through four hooks that cast them
 * back to the picture class. Making one builds the record from the request's bytes, tags it with
 * its cache slot and reports its kind. Creation from a value goes through the runtime when there
 * is one, and otherwise builds the picture directly, outside the cache.
 */
#include "inusepic/PictureCache.h"

#include "applic/RunTimeState.h"
#include "applic/ThinCache.h"
#include "inusepic/CInUsePic.h"

namespace {

VRESULT makePicture(const ThinPictureRequest& request, void** picture, uint16_t* kind)
{
    CInUsePic* made = nullptr;
    const VRESULT result =
        CInUsePic::Make(request.bytes, request.length, static_cast<int32_t>(request.type), &made);
    // On an error neither output is written, so the result must be tested before the picture or
    // kind is read.
    if (result != VR_OK)
        return result;
    made->SetCacheSlot(request.cacheIndex);
    *picture = made;
    *kind = static_cast<uint16_t>(made->GetKind());
    return VR_OK;
}

void addPictureReference(void* picture)
{
    static_cast<CInUsePic*>(picture)->AddRef();
}

void releasePicture(void* picture)
{
    CInUsePic* held = static_cast<CInUsePic*>(picture);
    // This clears only the local pointer; the caller's copy keeps its old address. A static
    // picture is left alone.
    ReleasePictureRef(&held);
}

} // namespace

void SetPictureCacheHooks(ThinCacheHooks& hooks)
{
    hooks.makePicture = makePicture;
    hooks.addPictureReference = addPictureReference;
    hooks.releasePicture = releasePicture;
    hooks.isLivePicture = IsLivePicture;
}

VRESULT CreatePictureFromValue(CInUsePic** picture, const uint8_t* bytes, uint32_t length, int32_t kind,
                               bool keepInCache, int32_t width, int32_t height)
{
    *picture = nullptr;
    CRunTimeState* runtime = AppRunTime();
    if (!runtime) {
        // Without a runtime, empty input is a success with a null picture, so VR_OK alone does not
        // promise one.
        if (!bytes || length == 0)
            return VR_OK;
        return CInUsePic::Make(bytes, length, kind, picture);
    }
    void* made = nullptr;
    const VRESULT result = runtime->CreatePictureFromValue(&made, bytes, length, static_cast<uint32_t>(kind),
                                                           keepInCache, width, height);
    *picture = static_cast<CInUsePic*>(made);
    return result;
}

uint32_t BuildPictureFromValue(void** picture, const uint8_t* bytes, uint32_t length, int32_t kind)
{
    CInUsePic* made = nullptr;
    const VRESULT result = CreatePictureFromValue(&made, bytes, length, kind, true, 0, 0);
    *picture = made;
    return result;
}
