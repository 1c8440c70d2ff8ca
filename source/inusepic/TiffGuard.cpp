// A TIFF reaches the image library only when its first directory agrees with itself and with the file:
// every entry's values inside the file, no tag named twice, a size within the limits, bit counts the
// samples and the compression allow, a colour map of 2^bits entries for a palette picture, and strips
// (or tiles) as many as the picture needs, each inside the file and, uncoded, long enough for its rows.
#include "FormatGuards.h"

namespace {

constexpr uint32_t kWidth = 256;
constexpr uint32_t kHeight = 257;
constexpr uint32_t kBitsPerSample = 258;
constexpr uint32_t kCompression = 259;
constexpr uint32_t kPhotometric = 262;
constexpr uint32_t kStripOffsets = 273;
constexpr uint32_t kSamplesPerPixel = 277;
constexpr uint32_t kRowsPerStrip = 278;
constexpr uint32_t kStripByteCounts = 279;
constexpr uint32_t kPlanarConfig = 284;
constexpr uint32_t kColourMap = 320;
constexpr uint32_t kTileWidth = 322;
constexpr uint32_t kTileLength = 323;
constexpr uint32_t kTileOffsets = 324;
constexpr uint32_t kTileByteCounts = 325;

constexpr uint32_t kMaxSamples = 16;

// The size of one value of the entry types the library reads; 0 for others.
uint32_t typeSize(uint32_t type)
{
    switch (type) {
    case 1: case 2: case 6: case 7:
        return 1;
    case 3: case 8:
        return 2;
    case 4: case 9: case 11: case 13:
        return 4;
    case 5: case 10: case 12:
        return 8;
    default:
        return 0;
    }
}

struct Entry {
    bool present = false;
    uint32_t type = 0;
    uint32_t count = 0;
    uint64_t valuesAt = 0;  // where the values are: in the entry itself or at its offset
};

class CDirectory {
public:
    CDirectory(const CPictureBytes& data, bool bigEndian) : m_data(data), m_bigEndian(bigEndian) {}

    // Reads the directory's entries; false when any lies, or holds values, outside the file.
    bool read(uint32_t at)
    {
        uint32_t entries = 0;
        if (at < 8 || !m_data.u16(m_bigEndian, at, &entries) || entries == 0 ||
            !m_data.has(uint64_t{at} + 2, uint64_t{entries} * 12 + 4))
            return false;
        for (uint32_t i = 0; i < entries; ++i) {
            const uint64_t entry = uint64_t{at} + 2 + uint64_t{i} * 12;
            uint32_t tag = 0;
            Entry e;
            m_data.u16(m_bigEndian, entry, &tag);
            m_data.u16(m_bigEndian, entry + 2, &e.type);
            m_data.u32(m_bigEndian, entry + 4, &e.count);
            const uint32_t size = typeSize(e.type);
            if (size == 0)
                continue;  // a type the library passes over
            const uint64_t bytes = uint64_t{e.count} * size;
            e.valuesAt = entry + 8;
            if (bytes > 4) {
                uint32_t offset = 0;
                m_data.u32(m_bigEndian, entry + 8, &offset);
                e.valuesAt = offset;
            }
            if (!m_data.has(e.valuesAt, bytes))
                return false;
            e.present = true;
            // A tag named twice could be read one way here and the other in the library.
            const int slot = slotOf(tag);
            if (slot >= 0 && m_entries[slot].present)
                return false;
            if (slot >= 0)
                m_entries[slot] = e;
        }
        return true;
    }

    const Entry& entry(uint32_t tag) const
    {
        static const Entry none;
        const int slot = slotOf(tag);
        return slot >= 0 ? m_entries[slot] : none;
    }
    // Value n of the entry as an unsigned number (of a byte, short or long), or false.
    bool value(uint32_t tag, uint32_t n, uint32_t& out) const
    {
        const Entry& e = entry(tag);
        if (!e.present || n >= e.count)
            return false;
        switch (e.type) {
        case 1:
            return m_data.u8(e.valuesAt + n, &out);
        case 3:
            return m_data.u16(m_bigEndian, e.valuesAt + uint64_t{n} * 2, &out);
        case 4:
            return m_data.u32(m_bigEndian, e.valuesAt + uint64_t{n} * 4, &out);
        default:
            return false;
        }
    }
    // The single value of the entry, or the default when there is none.
    bool single(uint32_t tag, uint32_t byDefault, uint32_t& out) const
    {
        if (!entry(tag).present) {
            out = byDefault;
            return true;
        }
        return value(tag, 0, out);
    }

private:
    static int slotOf(uint32_t tag)
    {
        static constexpr uint32_t kTags[] = {kWidth,       kHeight,          kBitsPerSample,   kCompression,
                                             kPhotometric, kStripOffsets,    kSamplesPerPixel, kRowsPerStrip,
                                             kStripByteCounts, kPlanarConfig, kColourMap,      kTileWidth,
                                             kTileLength,  kTileOffsets,     kTileByteCounts};
        for (int i = 0; i < static_cast<int>(sizeof kTags / sizeof kTags[0]); ++i) {
            if (kTags[i] == tag)
                return i;
        }
        return -1;
    }

    const CPictureBytes& m_data;
    bool m_bigEndian;
    Entry m_entries[15];
};

bool bitsFit(const CDirectory& directory, uint32_t samples, uint32_t& bits)
{
    const Entry& entry = directory.entry(kBitsPerSample);
    bits = 1;
    if (entry.present && entry.count != 1 && entry.count != samples)
        return false;
    for (uint32_t i = 0; entry.present && i < entry.count; ++i) {
        uint32_t each = 0;
        if (!directory.value(kBitsPerSample, i, each) || (i > 0 && each != bits))
            return false;
        bits = each;
    }
    // Samples of less than a byte only one to a pixel: the library's readers take several such samples
    // for pixels of sizes they do not know.
    if (samples > 1)
        return bits == 8 || bits == 16 || bits == 32 || bits == 64;
    return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 32 || bits == 64;
}

// The blocks (strips or tiles) the picture needs, each inside the file; uncoded, each at least as long
// as its rows.
bool blocksFit(const CPictureBytes& data, const CDirectory& directory, uint32_t offsetsTag, uint32_t countsTag,
               uint64_t blocks, uint64_t blockBytes)
{
    const Entry& offsets = directory.entry(offsetsTag);
    const Entry& counts = directory.entry(countsTag);
    if (!offsets.present || !counts.present || offsets.count != blocks || counts.count != blocks)
        return false;
    for (uint32_t i = 0; i < blocks; ++i) {
        uint32_t offset = 0;
        uint32_t count = 0;
        if (!directory.value(offsetsTag, i, offset) || !directory.value(countsTag, i, count) ||
            !data.has(offset, count) || count < blockBytes)
            return false;
    }
    return true;
}

} // namespace

bool TiffIsConsistent(const CPictureBytes& data)
{
    const bool bigEndian = data.matches(0, "MM\x00\x2A", 4);
    uint32_t first = 0;
    if ((!bigEndian && !data.matches(0, "II\x2A\x00", 4)) || !data.u32(bigEndian, 4, &first))
        return false;
    CDirectory directory(data, bigEndian);
    if (!directory.read(first))
        return false;

    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t samples = 0;
    uint32_t bits = 0;
    uint32_t compression = 0;
    uint32_t planar = 0;
    uint32_t photometric = 0;
    if (!directory.single(kWidth, 0, width) || !directory.single(kHeight, 0, height) ||
        !SizeWithinPictureLimits(width, height) || !directory.single(kSamplesPerPixel, 1, samples) ||
        samples < 1 || samples > kMaxSamples || !bitsFit(directory, samples, bits) ||
        !directory.single(kCompression, 1, compression) || !directory.single(kPlanarConfig, 1, planar) ||
        (planar != 1 && planar != 2))
        return false;
    // The fax codings hold one bit of one sample.
    if ((compression == 2 || compression == 3 || compression == 4 || compression == 32771) &&
        (bits != 1 || samples != 1))
        return false;
    if (directory.single(kPhotometric, 0, photometric) && photometric == 3) {
        if (bits > 8 || samples != 1 || directory.entry(kColourMap).count != 3u << bits)
            return false;
    }

    const uint64_t planes = planar == 2 ? samples : 1;
    const uint64_t pixelBits = planar == 2 ? bits : uint64_t{bits} * samples;
    const bool uncoded = compression == 1;
    if (directory.entry(kTileOffsets).present) {
        uint32_t tileWidth = 0;
        uint32_t tileLength = 0;
        if (!directory.single(kTileWidth, 0, tileWidth) || !directory.single(kTileLength, 0, tileLength) ||
            !SizeWithinPictureLimits(tileWidth, tileLength) || tileWidth % 16 != 0 || tileLength % 16 != 0)
            return false;
        const uint64_t across = (uint64_t{width} + tileWidth - 1) / tileWidth;
        const uint64_t down = (uint64_t{height} + tileLength - 1) / tileLength;
        const uint64_t tileBytes = uncoded ? (uint64_t{tileWidth} * pixelBits + 7) / 8 * tileLength : 0;
        return blocksFit(data, directory, kTileOffsets, kTileByteCounts, across * down * planes, tileBytes);
    }
    uint32_t rowsPerStrip = 0;
    if (!directory.single(kRowsPerStrip, height, rowsPerStrip) || rowsPerStrip == 0)
        return false;
    if (rowsPerStrip > height)
        rowsPerStrip = height;
    const uint64_t strips = (uint64_t{height} + rowsPerStrip - 1) / rowsPerStrip;
    // The last strip may hold fewer rows than the others; every strip holds at least as many.
    const uint64_t lastRows = height - (strips - 1) * rowsPerStrip;
    const uint64_t stripBytes = uncoded ? (uint64_t{width} * pixelBits + 7) / 8 * lastRows : 0;
    return blocksFit(data, directory, kStripOffsets, kStripByteCounts, strips * planes, stripBytes);
}
