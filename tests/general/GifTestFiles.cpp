/*
 * Writes small GIF files from frames described by a test and reads the first image of a file back.
 * The encoder appends header, tables, frames and trailer to one byte vector, compressing pixels
 * with literal codes only, which go through a bit writer and are then cut into sub-blocks. The
 * reader walks the same layout with one running position and checks the length before it reads. It
 * does not decode pixels but returns the raw image data, which a test can compare with what the
 * encoder makes for the same frame.
 */
#include "GifTestFiles.h"

#include <cstring>

namespace {

// GIF stores 16-bit values low byte first.
void put16(GifBytes& out, int value)
{
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

// log2 of a table's size less one, as the packed bytes hold it.
int sizeBits(std::size_t entries)
{
    // The result n stands for 2 << n entries: 2 gives 0, 4 gives 1 and 256 gives 7. A size between
    // two powers is rounded up, and fewer than 2 entries also give 0.
    int bits = 0;
    while ((std::size_t{2} << bits) < entries)
        ++bits;
    return bits;
}

void putTable(GifBytes& out, const std::vector<uint32_t>& table)
{
    // The packed size can name only powers of two, so the table is filled up with black to the
    // size it announces; 5 colours are written as 8 entries. Fewer would make a reader take the
    // following block for colours.
    const std::size_t entries = std::size_t{2} << sizeBits(table.size());
    for (std::size_t i = 0; i < entries; ++i) {
        const uint32_t rgb = i < table.size() ? table[i] : 0;
        out.push_back(static_cast<uint8_t>(rgb >> 16));
        out.push_back(static_cast<uint8_t>(rgb >> 8));
        out.push_back(static_cast<uint8_t>(rgb));
    }
}

// Packs codes of any width into bytes, lowest bit first, as GIF's LZW data requires. With 3-bit
// codes, 4 then 1 set bits 2 and 3 of the first byte, giving 0x0C. A code may run over into the
// next byte, and unused high bits of the last byte stay 0.
class BitWriter {
public:
    void put(uint32_t code, int width)
    {
        for (int i = 0; i < width; ++i) {
            if (m_bit == 0)
                m_bytes.push_back(0);
            if (code & (1u << i))
                m_bytes.back() |= static_cast<uint8_t>(1u << m_bit);
            m_bit = (m_bit + 1) & 7;
        }
    }
    const GifBytes& bytes() const { return m_bytes; }

private:
    GifBytes m_bytes;
    int m_bit = 0;
};

// The size has a single byte, so a block holds at most 255 bytes: 300 are written as 255 and 45.
// The closing 0 ends the chain, and empty data gives that 0 alone.
void putSubBlocks(GifBytes& out, const GifBytes& data)
{
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::size_t size = data.size() - at < 255 ? data.size() - at : 255;
        out.push_back(static_cast<uint8_t>(size));
        out.insert(out.end(), data.begin() + static_cast<long>(at), data.begin() + static_cast<long>(at + size));
    }
    out.push_back(0);
}

} // namespace

std::vector<uint32_t> BasicGifTable()
{
    return {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
}

GifBytes EncodeGifImageData(const GifTestFrame& frame, int tableEntries)
{
    // The code size is the number of bits of a colour index, but GIF allows no less than 2, even
    // for a table of two colours.
    int minimum = sizeBits(static_cast<std::size_t>(tableEntries)) + 1;
    if (minimum < 2)
        minimum = 2;
    const uint32_t clear = 1u << minimum;
    // Codes are one bit wider than an index to make room for the clear code and the end code. With
    // 4 colours these are 4 and 5, and every code has 3 bits.
    const int width = minimum + 1;
    // Each literal after the first adds an entry; a clear comes before the entries would need a wider code.
    const std::size_t run = (std::size_t{1} << minimum) - 2;
    BitWriter bits;
    const std::size_t count = static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height);
    for (std::size_t i = 0; i < count; ++i) {
        // With 4 colours a run is 2, so a clear code precedes every second pixel. A 20 x 20 frame
        // takes 400 pixels, 200 clears and the end code: 601 codes, or 226 bytes.
        if (i % run == 0)
            bits.put(clear, width);
        bits.put(i < frame.pixels.size() ? frame.pixels[i] : 0, width);
    }
    bits.put(clear + 1, width);
    GifBytes out;
    out.push_back(static_cast<uint8_t>(minimum));
    putSubBlocks(out, bits.bytes());
    return out;
}

GifBytes EncodeGif(const GifTestFile& file)
{
    GifBytes out = {'G', 'I', 'F', '8', '9', 'a'};
    put16(out, file.width);
    put16(out, file.height);
    const bool global = !file.globalTable.empty();
    // The top bit announces the global table and the low three bits give its size, so four colours
    // make 0xF1.
    out.push_back(static_cast<uint8_t>(global ? 0x80 | 0x70 | sizeBits(file.globalTable.size()) : 0x70));
    out.push_back(0);  // background index
    out.push_back(0);  // aspect ratio
    if (global)
        putTable(out, file.globalTable);
    for (const GifTestFrame& frame : file.frames) {
        out.insert(out.end(), frame.before.begin(), frame.before.end());
        if (frame.control) {
            out.insert(out.end(), {0x21, 0xF9, 0x04});
            // Disposal sits in bits 2 to 4 and bit 0 says whether the transparent index counts:
            // disposal 3 gives 0x0C without one and 0x0D with one.
            out.push_back(static_cast<uint8_t>(((frame.disposal & 7) << 2) | (frame.transparentIndex >= 0 ? 1 : 0)));
            put16(out, frame.delay);
            out.push_back(static_cast<uint8_t>(frame.transparentIndex >= 0 ? frame.transparentIndex : 0));
            out.push_back(0);
        }
        out.push_back(0x2C);
        put16(out, frame.left);
        put16(out, frame.top);
        put16(out, frame.width);
        put16(out, frame.height);
        const bool local = !frame.localTable.empty();
        out.push_back(static_cast<uint8_t>(local ? 0x80 | sizeBits(frame.localTable.size()) : 0));
        if (local)
            putTable(out, frame.localTable);
        // The code size must follow the table the frame really uses: its own first, then the
        // global one. With neither, two entries are assumed.
        const std::size_t entries = local ? frame.localTable.size() : (global ? file.globalTable.size() : 2);
        const GifBytes data = EncodeGifImageData(frame, static_cast<int>(entries));
        out.insert(out.end(), data.begin(), data.end());
    }
    out.insert(out.end(), file.beforeTrailer.begin(), file.beforeTrailer.end());
    if (file.trailer)
        out.push_back(0x3B);
    return out;
}

GifTestFrame SolidGifFrame(int left, int top, int width, int height, uint8_t index, int delay, int disposal)
{
    GifTestFrame frame;
    frame.left = left;
    frame.top = top;
    frame.width = width;
    frame.height = height;
    frame.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), index);
    frame.delay = delay;
    frame.disposal = disposal;
    return frame;
}

GifBytes GifComment(const char* text)
{
    GifBytes out = {0x21, 0xFE};
    putSubBlocks(out, GifBytes(text, text + std::strlen(text)));
    return out;
}

GifBytes GifApplicationBlock()
{
    // The looping extension: a first block of 11 bytes, then one data sub-block.
    GifBytes out = {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    // A sub-block of 3 bytes, the id 1 and a 16-bit loop count of 0, then the terminator.
    out.insert(out.end(), {3, 1, 0, 0, 0});
    return out;
}

// Fields are filled in as the walk goes on and ok is set last, so an early return can leave some
// of them set; callers must look at ok first.
GifFirstImage ReadFirstGifImage(const uint8_t* bytes, uint32_t length)
{
    GifFirstImage image;
    auto has = [length](std::size_t at, std::size_t count) { return at + count <= length; };
    if (!has(0, 13) || std::memcmp(bytes, "GIF8", 4) != 0)
        return image;
    image.screenWidth = bytes[6] | (bytes[7] << 8);
    image.screenHeight = bytes[8] | (bytes[9] << 8);
    std::size_t at = 13;
    std::vector<uint32_t> global;
    auto readTable = [&](std::size_t entries, std::vector<uint32_t>& table) {
        if (!has(at, entries * 3))
            return false;
        for (std::size_t i = 0; i < entries; ++i)
            table.push_back((bytes[at + 3 * i] << 16) | (bytes[at + 3 * i + 1] << 8) | bytes[at + 3 * i + 2]);
        at += entries * 3;
        return true;
    };
    auto skipBlocks = [&]() {
        while (has(at, 1)) {
            const uint8_t size = bytes[at++];
            if (size == 0)
                return true;
            // This may step past the end. The next length check then fails, and the chain counts
            // as unterminated.
            at += size;
        }
        return false;
    };
    if ((bytes[10] & 0x80) && !readTable(std::size_t{2} << (bytes[10] & 7), global))
        return image;
    while (has(at, 2) && bytes[at] == 0x21) {
        at += 2;
        if (!skipBlocks())
            return image;
    }
    if (!has(at, 10) || bytes[at] != 0x2C)
        return image;
    image.left = bytes[at + 1] | (bytes[at + 2] << 8);
    image.top = bytes[at + 3] | (bytes[at + 4] << 8);
    image.width = bytes[at + 5] | (bytes[at + 6] << 8);
    image.height = bytes[at + 7] | (bytes[at + 8] << 8);
    const uint8_t packed = bytes[at + 9];
    at += 10;
    image.table = global;
    if (packed & 0x80) {
        image.table.clear();
        if (!readTable(std::size_t{2} << (packed & 7), image.table))
            return image;
    }
    // The data begins with the code size byte, which is no sub-block size and must be stepped over
    // before the chain is followed.
    const std::size_t start = at;
    ++at;
    if (!skipBlocks())
        return image;
    image.data.assign(bytes + start, bytes + at);
    image.trailerFollows = has(at, 1) && bytes[at] == 0x3B;
    image.ok = true;
    return image;
}
