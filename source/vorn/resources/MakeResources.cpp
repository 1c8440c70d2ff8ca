// Builds the program's resource bundle: every picture, icon, cursor and the spinner clip, drawn here, in
// the stored forms the loaders read. Writes the bytes into one file and a source file that embeds that
// file and lists each resource by type and id, for the program to link.
#include "ResourceArt.h"
#include "ResourceDialogs.h"
#include "general/DialogTemplateIds.h"
#include "ResourceFormats.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using res::Bytes;

// The values up to 14 are the Windows numbers of the predefined resource types; 256 and 257 lie
// above the range Windows reserves for those.
constexpr uint32_t kTypeCursor = 1;
constexpr uint32_t kTypeBitmap = 2;
constexpr uint32_t kTypeIcon = 3;
constexpr uint32_t kTypeCursorGroup = 12;
constexpr uint32_t kTypeIconGroup = 14;
constexpr uint32_t kTypePng = 256;
constexpr uint32_t kTypeAvi = 257;

struct Resource {
    uint32_t type;
    uint32_t id;
    Bytes bytes;
};

struct Size {
    int width;
    int height;
    int bits;
};

// Collects the resources in the order they are added, which is also their order in the bundle file
// and the generated table. A group resource carries the public id and refers to its images by
// numbers that the class hands out itself.
class Bundle {
public:
    // Takes the bytes by value and moves them into the list, so callers can give up large images
    // without a copy.
    void add(uint32_t type, uint32_t id, Bytes bytes) { m_resources.push_back({type, id, std::move(bytes)}); }

    void addIconGroup(uint32_t id, const std::vector<Size>& sizes)
    {
        std::vector<res::GroupEntry> entries;
        for (const Size& size : sizes) {
            Bytes image = res::EncodeIconImage(res::DrawIcon(static_cast<int>(id), size.width, size.height), size.bits);
            // Numbers start at 1 and run on across groups: the four groups of nine sizes take 1 to
            // 36, so the group added next gets image 37.
            const uint16_t imageId = ++m_iconImages;
            // The size has to be read before the next line moves the image away.
            entries.push_back({size.width, size.height, size.bits, static_cast<uint32_t>(image.size()), imageId});
            add(kTypeIcon, imageId, std::move(image));
        }
        add(kTypeIconGroup, id, res::EncodeIconGroup(entries));
    }

    void addCursorGroup(uint32_t id, int bits, uint16_t hotX, uint16_t hotY)
    {
        Bytes image = res::EncodeCursorImage(res::DrawCursor(static_cast<int>(id), hotX, hotY), bits, hotX, hotY);
        // Cursor images have a counter of their own. They may repeat an icon image's number
        // because the type tells the two apart.
        const uint16_t imageId = ++m_cursorImages;
        // The group counts the image without its hotspot.
        const std::vector<res::GroupEntry> entries = {{32, 32, bits, static_cast<uint32_t>(image.size() - 4), imageId}};
        add(kTypeCursor, imageId, std::move(image));
        add(kTypeCursorGroup, id, res::EncodeCursorGroup(entries));
    }

    void addBitmap(uint32_t id, int width, int height, int bits)
    {
        add(kTypeBitmap, id, res::EncodeBitmap(res::DrawBitmap(static_cast<int>(id), width, height), bits));
    }

    const std::vector<Resource>& resources() const { return m_resources; }

private:
    std::vector<Resource> m_resources;
    uint16_t m_iconImages = 0;
    uint16_t m_cursorImages = 0;
};

// Fills the bundle and answers false as soon as a PNG picture or the clip encodes to nothing; the
// other encoders' results are added unchecked. The ids here are what the program asks for at run
// time, so changing one means changing its users too.
bool Build(Bundle& bundle)
{
    for (uint32_t id : {1u, 106u, 107u, 108u, 109u, 110u, 111u}) {
        Bytes png = res::EncodePng(res::DrawSplash(static_cast<int>(id)));
        if (png.empty())
            return false;
        bundle.add(kTypePng, id, std::move(png));
    }
    Bytes avi = res::EncodeAvi(res::DrawSpinner(24, 40), 12, 43008);
    if (avi.empty())
        return false;
    bundle.add(kTypeAvi, 112, std::move(avi));

    for (uint32_t id = 6; id <= 9; ++id)
        bundle.addBitmap(id, 11, 13, 1);
    bundle.addBitmap(16, 8, 8, 1);
    // Entry i belongs to bitmap 17 + i, so bitmap 18 is 10 by 11 pixels. The order must follow the
    // ids.
    const Size listGlyphs[] = {{14, 12, 4}, {10, 11, 4}, {9, 9, 4}, {9, 9, 4}, {14, 12, 4}};
    for (uint32_t i = 0; i < 5; ++i)
        bundle.addBitmap(17 + i, listGlyphs[i].width, listGlyphs[i].height, listGlyphs[i].bits);
    bundle.addBitmap(57, 13, 13, 1);
    bundle.addBitmap(58, 13, 13, 1);
    for (uint32_t id : {67u, 73u, 74u, 75u, 76u, 77u, 78u, 79u})
        bundle.addBitmap(id, 8, 8, 1);
    for (uint32_t id = 80; id <= 83; ++id)
        bundle.addBitmap(id, 11, 11, 1);

    // Three sizes in three colour depths, largest size first: 48 pixels at 4, 8 and 32 bits, then
    // 32 pixels, then 16.
    std::vector<Size> nine;
    for (int pixels : {48, 32, 16})
        for (int bits : {4, 8, 32})
            nine.push_back({pixels, pixels, bits});
    for (uint32_t id = 2; id <= 5; ++id)
        bundle.addIconGroup(id, nine);
    for (uint32_t id : {10u, 11u, 12u, 13u, 14u, 15u, 42u, 43u, 44u})
        bundle.addIconGroup(id, {{32, 32, 4}});
    for (uint32_t id = 59; id <= 66; ++id)
        bundle.addIconGroup(id, {{16, 16, 4}});
    bundle.addIconGroup(68, {{14, 14, 4}});
    for (uint32_t id = 69; id <= 72; ++id)
        bundle.addIconGroup(id, {{32, 32, 8}});
    for (uint32_t id = 86; id <= 100; ++id) {
        // Icons 86 and 93 are 8 by 7, icon 100 is 9 by 12, and the rest of the range is 12 by 7.
        const Size size = id == 86 || id == 93 ? Size{8, 7, 4} : id == 100 ? Size{9, 12, 4} : Size{12, 7, 4};
        bundle.addIconGroup(id, {size});
    }
    bundle.addIconGroup(104, {{36, 24, 4}});
    bundle.addIconGroup(105, {{36, 24, 4}});

    // Hotspots as x and y for cursors 22 to 26 in that order: cursor 22 points at (19, 16), cursor
    // 26 at (12, 1).
    const uint16_t hotspots[][2] = {{19, 16}, {16, 16}, {16, 16}, {2, 2}, {12, 1}};
    for (uint32_t i = 0; i < 5; ++i)
        bundle.addCursorGroup(22 + i, 4, hotspots[i][0], hotspots[i][1]);
    for (uint32_t id = 45; id <= 56; ++id) {
        // Only 55 and 56 leave the centre of the 32 by 32 image: 55 uses (15, 15) and 56 uses (21,
        // 5).
        const uint16_t x = id == 55 ? 15 : id == 56 ? 21 : 16;
        const uint16_t y = id == 55 ? 15 : id == 56 ? 5 : 16;
        bundle.addCursorGroup(id, 1, x, y);
    }
    // The reference is not const because each dialog's bytes are moved out of it.
    for (res::DialogResource& dialog : res::EncodeDialogTemplates())
        bundle.add(kDialogTemplateType, dialog.id, std::move(dialog.bytes));
    return true;
}

bool WriteAll(const char* path, const std::string& text)
{
    // Binary mode keeps the bundle's bytes from being changed by newline translation on platforms
    // that do it.
    FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose comes first in the expression so that the file is closed even after a short write.
    // Its result counts too, since buffered data may fail to reach the disk only then.
    return std::fclose(file) == 0 && written;
}

} // namespace

// Exit status 2 means wrong arguments, 1 a failed encoding or write, and 0 that both files are
// complete.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <bundle file> <source file>\n", argv[0]);
        return 2;
    }
    Bundle bundle;
    if (!Build(bundle)) {
        std::fprintf(stderr, "a resource could not be encoded\n");
        return 1;
    }
    std::string blob;
    std::string table;
    char line[160];
    for (const Resource& resource : bundle.resources()) {
        // Each resource starts on a 4-byte boundary, so that the words of its headers can be read in place.
        blob.resize((blob.size() + 3) & ~size_t{3}, '\0');
        // blob.size() is the resource's offset only at this point, after the padding and before
        // the append. With 10 bytes in the blob, padding makes it 12 and the row reads
        // g_vornResourceBytes + 12.
        std::snprintf(line, sizeof line, "    {%u, %u, g_vornResourceBytes + %zu, %zu},\n", resource.type,
                      resource.id, blob.size(), resource.bytes.size());
        table += line;
        blob.append(resource.bytes.begin(), resource.bytes.end());
    }
    // The bundle's hash in the source, so that a compiler cache never keeps an object of older bytes.
    uint64_t hash = 0xCBF29CE484222325ull;
    // This is 64-bit FNV-1a: xor the byte in, then multiply, with overflow wrapping as unsigned
    // arithmetic does. Padding bytes are hashed as well.
    for (unsigned char c : blob)
        hash = (hash ^ c) * 0x100000001B3ull;
    std::snprintf(line, sizeof line, "// Bundle hash %016llx.\n", static_cast<unsigned long long>(hash));
    std::string source = "// Generated by MakeResources: the program's resources, embedded from the bundle file.\n";
    source += line;
    // The generated assembly pulls the bundle in with .incbin. Its 16-byte alignment is what makes
    // the 4-byte offsets in the blob real 4-byte addresses, and .previous returns the assembler to
    // the section it was in.
    source += "#include \"vomos/DllDesc.h\"\n\n"
                         "asm(\".section .rodata\\n.balign 16\\n.globl g_vornResourceBytes\\n"
                         ".hidden g_vornResourceBytes\\ng_vornResourceBytes:\\n.incbin \\\"";
    // The path goes in exactly as given, so a relative one must also be found from where the
    // generated source is assembled.
    source += argv[1];
    source += "\\\"\\n.previous\\n\");\n"
              "extern \"C\" const uint8_t g_vornResourceBytes[];\n\n"
              "namespace {\nconst VosResource kResources[] = {\n";
    source += table;
    source += "};\n} // namespace\n\n"
              "extern \"C\" const VosResource* vosProgramResources(uint32_t* count)\n{\n"
              "    *count = sizeof kResources / sizeof kResources[0];\n    return kResources;\n}\n";
    // The source is written only after the bundle succeeded, so a failed bundle does not get a new
    // source that refers to it.
    if (!WriteAll(argv[1], blob) || !WriteAll(argv[2], source)) {
        std::fprintf(stderr, "the bundle could not be written\n");
        return 1;
    }
    return 0;
}
