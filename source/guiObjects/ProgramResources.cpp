/*
 * Turns resources stored in the program into pictures, and hands out the bytes of one video clip.
 * Icons, cursors and bitmaps are stored without their file headers, so the loaders build a
 * complete one-image file in memory before MakePicture decodes it, while PNG bytes are passed on
 * as they are. The picture loaders check the id first, because it also indexes the cache that
 * icons, cursors and bitmaps are kept in. A loader that fails returns null, after a log line or,
 * for a bad id, an assertion report.
 */
#include "guiObjects/ProgramResources.h"

#include <atomic>
#include <cmath>
#include <vector>

#include "applic/RunTimeState.h"
#include "applic/ThinCache.h"
#include "general/PictureInfo.h"
#include "general/ReportAssertion.h"
#include "general/SystemValues.h"
#include "guiObjects/DrawPicture.h"
#include "inusepic/CInUsePic.h"
#include "vomos/DllDesc.h"
#include "vomos/VomLog.h"

namespace {

constexpr int32_t kMetricSmallIconWidth = 49;
constexpr int32_t kMetricSmallIconHeight = 50;
constexpr uint32_t kGroupHeader = 6;
// A group entry and a file entry agree in their first 12 bytes. After them the group holds a
// 2-byte image id and the file a 4-byte offset to the image, hence 14 and 16.
constexpr uint32_t kGroupEntry = 14;
constexpr uint32_t kFileEntry = 16;
constexpr uint32_t kImageOffset = kGroupHeader + kFileEntry;  // 22
// A true-colour display: the device reports no colour count.
constexpr uint32_t kDisplayColors = 0x7FFFFFFF;

// A reference to the bundle, so that it is linked into every program that links the loaders.
extern "C" const VosResource* vosProgramResources(uint32_t* count);
__attribute__((used)) const VosResourceTable g_bundle = vosProgramResources;

// Atomic slots: two threads may load the same id at once, and the later store wins.
std::atomic<CInUsePic*> g_resourceCache[RESOURCE_MAX + 1];

// Reads the low byte first, one byte at a time, so p needs no alignment: 0x34, 0x12 gives 0x1234.
uint32_t U16(const uint8_t* p)
{
    return p[0] | (p[1] << 8);
}

uint32_t U32(const uint8_t* p)
{
    return U16(p) | (U16(p + 2) << 16);
}

void Put16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// The cache has RESOURCE_MAX + 1 slots, so an id that passes can index it directly. Cached and
// Cache do not check again and must be called after this.
bool ValidId(uint32_t id)
{
    if (id > 0 && id <= RESOURCE_MAX)
        return true;
    ReportAssertion("id > 0 && id <= RESOURCE_MAX", __FILE__, __LINE__);
    return false;
}

CInUsePic* Cached(uint32_t id)
{
    return g_resourceCache[id].load();
}

// The picture is marked static before it is stored, so another thread that finds it in the slot
// sees it already marked.
void Cache(uint32_t id, CInUsePic* picture)
{
    picture->SetStatic(true);
    g_resourceCache[id].store(picture);
}

// A new picture made from the bytes, or none (the half-made one released).
CInUsePic* MakePicture(const uint8_t* bytes, uint32_t length, int32_t kind, uint32_t transparentColor,
                       VRESULT& result)
{
    CInUsePic* picture = new CInUsePic();
    if (!picture) {
        result = VR_OUT_OF_MEMORY;
        return nullptr;
    }
    picture->SetTransparentColor(transparentColor);
    result = picture->CreateChecked(bytes, length, kind);
    if (result == VR_OK)
        return picture;
    picture->Release();
    return nullptr;
}

// Byte 2 holds the colour count when it is not 0; otherwise the count follows from the bit depth
// at offset 6. So 8 bits give 256, and 32 bits give 0x7FFFFFFF, since a shift that far would not
// fit. An entry that states neither counts as 1024 colours.
uint32_t EntryColors(const uint8_t* entry)
{
    if (entry[2] != 0)
        return entry[2];
    const uint32_t bits = U16(entry + 6);
    if (bits == 0)
        return 1024;
    if (bits >= 31)
        return 0x7FFFFFFF;
    return 1u << bits;
}

} // namespace

// Answers an index into the group. It is 0 for a missing or short group and for fewer than two
// entries, so the caller must check that a first entry exists before using it.
uint32_t ChooseIconGroupEntry(const uint8_t* group, uint32_t length, int32_t wantWidth, int32_t wantHeight,
                              uint32_t displayColors)
{
    if (!group || length < kGroupHeader)
        return 0;
    uint32_t count = U16(group + 4);
    // The count in the header is cut to the entries the bytes can hold: 34 bytes have room for (34
    // - 6) / 14 = 2, whatever the header says.
    if (count > (length - kGroupHeader) / kGroupEntry)
        count = (length - kGroupHeader) / kGroupEntry;
    if (count < 2)
        return 0;
    const auto distance = [wantWidth, wantHeight](const uint8_t* entry) {
        return std::hypot(static_cast<double>(wantWidth - entry[0]), static_cast<double>(wantHeight - entry[1]));
    };
    uint32_t best = 0;
    const uint8_t* bestEntry = group + kGroupHeader;
    for (uint32_t i = 1; i < count; ++i) {
        const uint8_t* entry = group + kGroupHeader + i * kGroupEntry;
        const uint32_t colors = EntryColors(entry);
        const uint32_t bestColors = EntryColors(bestEntry);
        const double d = distance(entry);
        const double bestD = distance(bestEntry);
        bool better = false;
        // If the best so far has more colours than the display, fewer colours win regardless of
        // size. A candidate with too many colours wins only by being nearer at the same colour
        // count. Otherwise the nearer size wins, then the richer colours: for a wanted 32 x 32,
        // entries of 16 x 16 and 48 x 48 are equally far, so the one with more colours is taken.
        // On a full tie the earlier entry stays.
        if (bestColors > displayColors && colors < bestColors)
            better = true;
        else if (colors > displayColors)
            better = colors == bestColors && d < bestD;
        else
            better = d < bestD || (d == bestD && colors > bestColors);
        if (better) {
            best = i;
            bestEntry = entry;
        }
    }
    return best;
}

// Nothing is cached here, so each successful call makes a new picture.
CInUsePic* LoadPNGResource(uint32_t id)
{
    if (!ValidId(id))
        return nullptr;
    DllDesc program("");
    if (!program.isLoaded()) {
        vomInfo("loadPNGResource DllDesc load of Vorn exe failed");
        return nullptr;
    }
    uint32_t length = 0;
    const uint8_t* bytes = program.getResource(RT_PNG_PICTURE, id, &length);
    if (!bytes) {
        vomInfo("loadPNGResource getResource failed to find resource %u", id);
        return nullptr;
    }
    VRESULT result = VR_OK;
    CInUsePic* picture = MakePicture(bytes, length, PICTURE_ANY, PICTURE_NO_COLOR, result);
    if (!picture)
        vomInfo("loadPNGResource createPicture of id %u failed with error:%u", id, result);
    return picture;
}

CInUsePic* LoadIconResource(uint32_t id, int32_t kind)
{
    if (!ValidId(id))
        return nullptr;
    if (kind == PICTURE_ICON) {
        if (CInUsePic* cached = Cached(id))
            return cached;
    }
    DllDesc program("");
    if (!program.isLoaded()) {
        vomInfo("loadIconResource DllDesc load of Vorn exe failed");
        return nullptr;
    }
    uint32_t groupLength = 0;
    const uint8_t* group = program.getResource(RT_ICON_GROUP, id, &groupLength);
    // One whole entry must be there, because index 0 is read even when there was nothing to choose
    // from.
    if (!group || groupLength < kGroupHeader + kGroupEntry || U16(group + 4) == 0) {
        vomInfo("loadIconResource getResource for group failed to find resource %u", id);
        return nullptr;
    }
    // Every kind but PICTURE_ICON is matched against the small icon size.
    const bool large = kind == PICTURE_ICON;
    const uint32_t chosen =
        ChooseIconGroupEntry(group, groupLength, GetSystemMetric(large ? kMetricIconWidth : kMetricSmallIconWidth),
                             GetSystemMetric(large ? kMetricIconHeight : kMetricSmallIconHeight), kDisplayColors);
    const uint8_t* entry = group + kGroupHeader + chosen * kGroupEntry;
    const uint32_t imageId = U16(entry + 12);
    uint32_t imageLength = 0;
    const uint8_t* image = program.getResource(RT_ICON_IMAGE, imageId, &imageLength);
    if (!image) {
        vomInfo("loadIconResource getResource failed to find resource %u", imageId);
        return nullptr;
    }
    // An icon file of the one image.
    std::vector<uint8_t> file;
    file.reserve(kImageOffset + imageLength);
    // The file header: reserved 0, type 1 for an icon, and one image.
    Put16(file, 0);
    Put16(file, 1);
    Put16(file, 1);
    file.insert(file.end(), entry, entry + 8);  // size, colours, reserved, planes, bit count
    // The length is that of the image actually found, not the one the group entry states.
    Put32(file, imageLength);
    Put32(file, kImageOffset);
    file.insert(file.end(), image, image + imageLength);
    VRESULT result = VR_OK;
    CInUsePic* picture =
        MakePicture(file.data(), static_cast<uint32_t>(file.size()), PICTURE_ICON, PICTURE_NO_COLOR, result);
    if (!picture) {
        vomInfo("loadIconResource createPicture failed for resource %u error:%u", id, result);
        return nullptr;
    }
    // A PICTURE_PLAIN_ICON is not kept, so each such call makes a new picture.
    if (kind != PICTURE_PLAIN_ICON)
        Cache(id, picture);
    return picture;
}

// The hook returns an untyped pointer, which holds a CInUsePic or null. PICTURE_ANY selects the
// PNG resources, and any other kind is taken as an icon.
void SetResourcePictureHook(ThinCacheHooks& hooks)
{
    hooks.loadResourcePicture = [](uint32_t id, int32_t kind) -> void* {
        if (kind == PICTURE_ANY)
            return LoadPNGResource(id);
        return LoadIconResource(id, kind);
    };
}

CInUsePic* LoadCursorResource(uint32_t id)
{
    if (!ValidId(id))
        return nullptr;
    if (CInUsePic* cached = Cached(id))
        return cached;
    DllDesc program("");
    if (!program.isLoaded()) {
        vomInfo("loadCursorResource DllDesc load of Vorn exe failed");
        return nullptr;
    }
    uint32_t groupLength = 0;
    const uint8_t* group = program.getResource(RT_CURSOR_GROUP, id, &groupLength);
    if (!group || groupLength < kGroupHeader + kGroupEntry || U16(group + 4) == 0) {
        vomInfo("loadCursorResource getResource for group failed to find resource %u", id);
        return nullptr;
    }
    // The first image of the group is used; unlike icons, cursors are not matched to a wanted
    // size.
    const uint8_t* entry = group + kGroupHeader;
    const uint32_t imageId = U16(entry + 12);
    uint32_t imageLength = 0;
    const uint8_t* image = program.getResource(RT_CURSOR_IMAGE, imageId, &imageLength);
    // The image starts with 4 bytes of hotspot, so anything up to that length holds no picture.
    if (!image || imageLength <= 4) {
        vomInfo("loadCursorResource getResource failed to find resource %u", imageId);
        return nullptr;
    }
    // A cursor file of the one image, its hotspot moved from the image into the entry.
    std::vector<uint8_t> file;
    file.reserve(kImageOffset + imageLength - 4);
    Put16(file, 0);
    Put16(file, U16(group + 2));
    Put16(file, 1);
    file.push_back(static_cast<uint8_t>(U16(entry)));
    // A cursor group stores width and height as 16-bit values, the height covering both masks. A
    // 32 x 32 cursor is therefore stored as 32 by 64 and has to be halved for the file.
    file.push_back(static_cast<uint8_t>(U16(entry + 2) / 2));
    file.push_back(0);
    file.push_back(0);
    // In a cursor file the hotspot stands where an icon file has planes and bit count.
    Put16(file, U16(image));
    Put16(file, U16(image + 2));
    // Without the hotspot the image is 4 bytes shorter: a resource of 308 bytes gives 304,
    // starting at offset 22.
    Put32(file, imageLength - 4);
    Put32(file, kImageOffset);
    file.insert(file.end(), image + 4, image + imageLength);
    VRESULT result = VR_OK;
    CInUsePic* picture =
        MakePicture(file.data(), static_cast<uint32_t>(file.size()), PICTURE_CURSOR, PICTURE_NO_COLOR, result);
    if (!picture) {
        vomInfo("loadCursorResource createPicture failed for resource %u error:%u", id, result);
        return nullptr;
    }
    Cache(id, picture);
    return picture;
}

CInUsePic* LoadBitmapResource(uint32_t id, int32_t kind, uint32_t transparentColor)
{
    if (!ValidId(id))
        return nullptr;
    // The cache knows only the id, so a picture found here keeps the kind and transparent colour
    // of its first load, whatever this call asks for.
    if (CInUsePic* cached = Cached(id))
        return cached;
    DllDesc program("");
    if (!program.isLoaded()) {
        vomInfo("loadBitmapResource DllDesc load of Vorn exe failed");
        return nullptr;
    }
    uint32_t length = 0;
    const uint8_t* bits = program.getResource(RT_BITMAP_IMAGE, id, &length);
    if (!bits) {
        vomInfo("loadBitmapResource getResource failed to find resource %u", id);
        return nullptr;
    }
    // A BMP file: the file header, then the bitmap as stored. The sizes come from the bytes there are,
    // so that a header claiming more cannot point outside them.
    const uint32_t headerSize = length >= 4 ? U32(bits) : 0;
    const int32_t paletteEntries = GetDibColorCount(bits, length);
    // The pixels follow the 14-byte file header, the bitmap header and 4 bytes for each palette
    // entry: a 40-byte header with two colours gives 14 + 40 + 8 = 62. The sum is made in 64 bits
    // so that a huge header size cannot wrap round and pass the test below.
    const uint64_t bitsOffset = 14ull + headerSize + 4ull * (paletteEntries > 0 ? paletteEntries : 0);
    // Preset so that a bitmap refused for its header is logged with this error too.
    VRESULT result = VR_PICTURE_FAILED;
    CInUsePic* picture = nullptr;
    if (headerSize >= 12 && bitsOffset <= 14ull + length) {
        std::vector<uint8_t> file;
        file.reserve(14 + length);
        file.push_back('B');
        file.push_back('M');
        Put32(file, 14 + length);
        Put32(file, 0);
        Put32(file, static_cast<uint32_t>(bitsOffset));
        file.insert(file.end(), bits, bits + length);
        picture = MakePicture(file.data(), static_cast<uint32_t>(file.size()), kind, transparentColor, result);
        // A two-colour bitmap goes into the session cache too, so that it can be recoloured when drawn.
        if (picture && paletteEntries == 2) {
            CRunTimeState* runtime = AppRunTime();
            const uint32_t size = static_cast<uint32_t>(file.size());
            // The whole file is saved, header included. With no slot the picture is still
            // returned, only without cached bytes to reload from.
            const uint32_t slot = runtime ? runtime->SavePictureCacheData(file.data(), size, 0, nullptr) : 0;
            if (slot > 0) {
                picture->SetCacheSlot(slot);
                runtime->GetThinCache().AttachPicture(slot, picture, static_cast<uint16_t>(picture->GetKind()));
            }
        }
    }
    if (!picture) {
        vomInfo("loadBitmapResource createPicture of id %u failed with error:%u", id, result);
        return nullptr;
    }
    // Id 1 stays out of the cache, so every call for it loads the bitmap anew.
    if (id != 1)
        Cache(id, picture);
    return picture;
}

// Modes 2 to 7 use bitmaps 73 to 78. Any other mode needs no pattern and succeeds with 0, so
// callers must look at the result to tell that from a bitmap that could not be loaded.
bool FillPattern(uint32_t fillMode, int32_t* pattern)
{
    *pattern = 0;
    if (fillMode < 2 || fillMode > 7)
        return true;
    // Goes through CanvasBitmapResource, so a loader set there supplies the patterns too.
    CInUsePic* bitmap = CanvasBitmapResource(fillMode + 71, PICTURE_TILE, PICTURE_NO_COLOR);
    *pattern = bitmap ? bitmap->GetTileImage() : 0;
    return *pattern != 0;
}

// The length is optional and is 0 after a failure. The bytes belong to the program, so the caller
// must not free them.
const uint8_t* LoadAVIResource(uint32_t* length)
{
    if (length)
        *length = 0;
    DllDesc program("");
    if (!program.isLoaded()) {
        vomInfo("loadAVIResource DllDesc load of Vorn exe failed");
        return nullptr;
    }
    uint32_t size = 0;
    // The program's resources live as long as the program, so the bytes outlast the descriptor.
    const uint8_t* bytes = program.getResource(RT_AVI_CLIP, RESOURCE_AVI_SPINNER, &size);
    if (!bytes) {
        vomInfo("loadAVIResource getResource failed to find resource %u", RESOURCE_AVI_SPINNER);
        return nullptr;
    }
    if (length)
        *length = size;
    return bytes;
}
