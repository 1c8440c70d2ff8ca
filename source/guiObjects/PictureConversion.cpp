#include "guiObjects/PictureConversion.h"

#include "applic/ErrorMessage.h"
#include "general/DskParamOps.h"
#include "general/FreeImageDesc.h"
#include "general/PictureInfo.h"
#include "inusepic/CInUsePic.h"
#include "inusepic/DecoderGuards.h"
#include "vomos/VomLog.h"
#include "vomos/VornFile.h"
#include "vomos/XHeap.h"

namespace {

// VornFile::open: write, create or replace, shared reading, exclusive writing.
constexpr uint32_t kFileWrite = 1;
constexpr uint32_t kFileReplace = 2;
constexpr uint32_t kFileShare = 2;
constexpr uint32_t kFileFlags = 133;

struct Request {
    const uint8_t* bytes = nullptr;
    uint32_t length = 0;
    int32_t sourceKind = 0;
    int32_t targetKind = 0;
    PictureSize size{};
};

// The integer of a list's element; VR_WRONG_PARAM_TYPE for another shape.
VRESULT ListInteger(const DskParam* list, uint32_t n, int32_t* value)
{
    if (!list || list->header.format != DSKPARAMLIST || n >= list->body.list.count || n >= DSK_MAX_LIST_ITEMS)
        return VR_WRONG_PARAM_TYPE;
    const DskParam* element = list->body.list.items[n];
    if (!element || element->header.format != DSK_FMT_INTEGER)
        return VR_WRONG_PARAM_TYPE;
    *value = static_cast<int32_t>(element->body.integer);
    return VR_OK;
}

// The picture bytes' kind and the target kind; 14015 for no bytes or bytes of no known kind.
VRESULT ReadRequest(const uint8_t* bytes, uint32_t length, DskParam* list, uint32_t kindElement, Request& request)
{
    if (!bytes || length == 0)
        return VR_PICTURE_FAILED;
    request.sourceKind = GetPictureSize(bytes, length, &request.size);
    if (request.sourceKind <= 0)
        return VR_PICTURE_FAILED;
    if (ListInteger(list, kindElement, &request.targetKind) != VR_OK)
        return VR_WRONG_PARAM_TYPE;
    request.bytes = bytes;
    request.length = length;
    return VR_OK;
}

// The image library loaded with its entry points; the info line when it is not.
bool HaveImageLibrary()
{
    if (PictureImageLibrary().isProcLoaded())
        return true;
    vomInfo("FreeImage entry points missing");
    return false;
}

// The bytes saved in the target's format, on the private heap (the caller frees them): 0, 14015 when the
// library cannot read them, 14122 when it cannot write them.
VRESULT Convert(const Request& request, uint8_t** saved, uint32_t* savedLength)
{
    *saved = nullptr;
    *savedLength = 0;
    FreeImageDesc& library = PictureImageLibrary();
    const int sourceFormat = ImageLibraryFormatOfKind(request.sourceKind);
    // The decoders see no picture larger than the pictures in use may be.
    if (request.size.width > GetPictureWidthLimit() || request.size.height > GetPictureHeightLimit())
        return VR_PICTURE_FAILED;
    // Nor a picture of a kind that has made them fail.
    if (!IsSafeForImageLibrary(sourceFormat, request.bytes, request.length))
        return VR_PICTURE_FAILED;
    FIBITMAP* bitmap = library.imageLoadFromMem(sourceFormat, request.bytes, request.length);
    if (!bitmap)
        return VR_PICTURE_FAILED;
    const int targetFormat = ImageLibraryFormatOfKind(request.targetKind);
    if (!ReadyForImageLibraryWriter(targetFormat, bitmap))
        return VR_PICTURE_NOT_SAVED;
    const bool written = library.imageSaveToMem(targetFormat, bitmap, saved, savedLength);
    library.imageUnload(bitmap);
    return written ? VR_OK : VR_PICTURE_NOT_SAVED;
}

VRESULT WriteFile(const char* name, const uint8_t* bytes, uint32_t length)
{
    VornFile file;
    if (file.open(name, kFileWrite, kFileReplace, kFileShare, kFileFlags) == 0) {
        const uint32_t written = file.writeSequential(bytes, length);
        file.close();
        if (written == 0)
            return VR_OK;
    }
    if (file.lastOsError() == 0)
        return VR_OK;
    // Shown or sent as the program reports errors; its answer is the request's.
    ShowErrorMessage(static_cast<uint32_t>(file.lastOsError()), VR_PICTURE_NOT_SAVED, name);
    return VR_OK;
}

} // namespace

int ImageLibraryFormatOfKind(int32_t kind)
{
    switch (kind) {
    case PICTURE_TIFF:
        return FREEIMAGE_TIFF;
    case PICTURE_JPEG:
        return FREEIMAGE_JPEG;
    case PICTURE_PNG:
        return FREEIMAGE_PNG;
    case PICTURE_GIF:
        return FREEIMAGE_GIF;
    case PICTURE_JPEG2000:
        return FREEIMAGE_JP2;
    default:
        return FREEIMAGE_BMP;
    }
}

VRESULT ConvertPicture(DskParam* list, DskParam* out)
{
    uint32_t length = 0;
    const uint8_t* bytes = static_cast<const uint8_t*>(GetParamBinary(list, &length));
    Request request;
    const VRESULT read = ReadRequest(bytes, length, list, 1, request);
    if (read != VR_OK)
        return read;
    if (request.targetKind == request.sourceKind)
        return SetParamBinary(out, request.bytes, request.length);
    if (!HaveImageLibrary())
        return VR_IMAGE_LIBRARY_MISSING;
    uint8_t* saved = nullptr;
    uint32_t savedLength = 0;
    VRESULT result = Convert(request, &saved, &savedLength);
    if (result == VR_OK)
        result = SetParamBinary(out, saved, savedLength);
    vosPrivateHeap().free(saved);
    return result;
}

VRESULT ConvertPicToFile(const uint8_t* bytes, uint32_t length, DskParam* list)
{
    const char* name = GetParamString(list, 0);
    Request request;
    const VRESULT read = ReadRequest(bytes, length, list, 1, request);
    if (read != VR_OK)
        return read;
    if (!name || !*name)
        return VR_WRONG_PARAM_TYPE;
    if (request.targetKind == request.sourceKind)
        return WriteFile(name, request.bytes, request.length);
    if (!HaveImageLibrary())
        return VR_IMAGE_LIBRARY_MISSING;
    uint8_t* saved = nullptr;
    uint32_t savedLength = 0;
    VRESULT result = Convert(request, &saved, &savedLength);
    if (result == VR_OK)
        result = WriteFile(name, saved, savedLength);
    vosPrivateHeap().free(saved);
    return result;
}
