#include "general/GifFrames.h"

#include <cstring>

namespace {

constexpr uint32_t kNoIndex = 0xFFFFFFFF;
constexpr uint32_t kNoColor = 0x80000000;
constexpr uint32_t kTransparentStart = 0xDDDDDD;  // the first colour tried for transparent pixels
constexpr int32_t kDefaultDelay = 100;

constexpr uint8_t kExtension = 0x21;
constexpr uint8_t kImageDescriptor = 0x2C;
constexpr uint8_t kTrailer = 0x3B;
constexpr uint8_t kGraphicControl = 0xF9;
constexpr uint8_t kComment = 0xFE;
constexpr uint8_t kApplication = 0xFF;
constexpr uint8_t kPlainText = 0x01;

// Bounds-checked reads of the buffer, whose length shrinks as frames are cut out. Offsets are 64-bit so
// that an offset plus a size read from the data cannot wrap.
class GifBuffer {
public:
    GifBuffer(uint8_t* bytes, uint32_t& length) : m_bytes(bytes), m_length(length) {}

    bool has(uint64_t offset, uint64_t count) const { return offset <= m_length && count <= m_length - offset; }
    bool u8(uint64_t offset, uint32_t* value) const
    {
        if (!has(offset, 1))
            return false;
        *value = m_bytes[offset];
        return true;
    }
    // Only after has() covered both bytes.
    uint32_t u16le(uint64_t offset) const { return m_bytes[offset] | (m_bytes[offset + 1] << 8); }
    uint8_t* at(uint64_t offset) const { return m_bytes + offset; }
    uint8_t* bytes() const { return m_bytes; }
    uint32_t length() const { return m_length; }

    // Data sub-blocks from offset (a size byte and that many bytes, until a size of 0): offset moves past
    // the terminator; false when a block or the terminator is missing.
    bool skipSubBlocks(uint64_t& offset) const
    {
        for (;;) {
            uint32_t size = 0;
            if (!u8(offset, &size))
                return false;
            ++offset;
            if (size == 0)
                return true;
            if (!has(offset, size))
                return false;
            offset += size;
        }
    }

    // Removes [from, to) and moves the rest down.
    void cut(uint64_t from, uint64_t to)
    {
        std::memmove(m_bytes + from, m_bytes + to, m_length - to);
        m_length -= static_cast<uint32_t>(to - from);
    }

private:
    uint8_t* m_bytes;
    uint32_t& m_length;
};

struct ColorTable {
    uint64_t offset = 0;
    uint32_t entries = 0;
};

uint32_t tableEntries(uint32_t packed)
{
    return 1u << ((packed & 7) + 1);
}

uint32_t entryColor(const GifBuffer& buffer, const ColorTable& table, uint32_t index)
{
    const uint8_t* entry = buffer.at(table.offset + uint64_t{index} * 3);
    return entry[0] | (entry[1] << 8) | (entry[2] << 16);
}

// A colour that no other entry holds, written into the transparent entry: a frame's transparent pixels
// are then told apart from its opaque ones by colour alone.
uint32_t markTransparentEntry(const GifBuffer& buffer, const ColorTable& table, uint32_t index)
{
    uint32_t color = kTransparentStart;
    for (uint32_t i = 0; i < table.entries;) {
        if (i != index && entryColor(buffer, table, i) == color) {
            --color;
            i = 0;
            continue;
        }
        ++i;
    }
    uint8_t* entry = buffer.at(table.offset + uint64_t{index} * 3);
    entry[0] = static_cast<uint8_t>(color);
    entry[1] = static_cast<uint8_t>(color >> 8);
    entry[2] = static_cast<uint8_t>(color >> 16);
    return color;
}

// What a frame's graphic control extension said; reset for every frame.
struct FrameState {
    int32_t delay = kDefaultDelay;
    uint32_t disposal = 0;
    uint32_t transparentIndex = kNoIndex;
    bool hasControl = false;
    uint64_t controlOffset = 0;
};

// One walk over the blocks. Without a sink it only reads: it counts the frames and finds the first block
// that cannot be read, writing nothing.
GifSplitResult walkFrames(uint8_t* bytes, uint32_t& length, CGifFrameSink* sink)
{
    GifSplitResult out{GIF_SPLIT_STILL, 0, nullptr};
    auto malformed = [&out](const char* what) {
        out.result = GIF_SPLIT_MALFORMED;
        out.what = what;
        return out;
    };
    // Signature and version (6 bytes), logical screen width and height (u16 each), packed byte, background
    // index, aspect ratio.
    if (!bytes || length < 13 || std::memcmp(bytes, "GIF8", 4) != 0)
        return malformed("the header");
    GifBuffer buffer(bytes, length);
    uint64_t at = 13;
    ColorTable global;
    if (bytes[10] & 0x80) {
        global = {at, tableEntries(bytes[10])};
        if (!buffer.has(at, uint64_t{global.entries} * 3))
            return malformed("the global colour table");
        at += uint64_t{global.entries} * 3;
    }

    FrameState state;
    for (;;) {
        uint32_t introducer = 0;
        if (!buffer.u8(at, &introducer))
            break;  // the end of the data ends the walk as a trailer does
        if (introducer == kExtension) {
            uint32_t label = 0;
            if (!buffer.u8(at + 1, &label))
                return malformed("an extension label");
            if (label == kGraphicControl) {
                // 0x21 0xF9, block size 4, packed byte, delay (u16 hundredths), transparent index, terminator.
                if (!buffer.has(at, 8) || *buffer.at(at + 2) != 4 || *buffer.at(at + 7) != 0)
                    return malformed("a graphic control extension");
                const uint32_t packed = *buffer.at(at + 3);
                state.disposal = (packed >> 2) & 7;
                state.transparentIndex = (packed & 1) ? *buffer.at(at + 6) : kNoIndex;
                state.delay = GifFrameDelay(buffer.u16le(at + 4));
                state.hasControl = true;
                state.controlOffset = at;
                at += 8;
                continue;
            }
            if (label == kComment) {
                at += 2;
                if (!buffer.skipSubBlocks(at))
                    return malformed("a comment extension");
                continue;
            }
            if (label == kApplication || label == kPlainText) {
                // A first block of its own size, then data sub-blocks.
                at += 2;
                uint32_t size = 0;
                if (!buffer.u8(at, &size) || !buffer.has(at + 1, size))
                    return malformed("an extension block");
                at += 1 + uint64_t{size};
                if (!buffer.skipSubBlocks(at))
                    return malformed("an extension block");
                continue;
            }
            break;  // an extension of no known kind ends the walk
        }
        if (introducer != kImageDescriptor)
            break;

        // 0x2C, left, top, width, height (u16 each), packed byte.
        if (!buffer.has(at, 10))
            return malformed("an image descriptor");
        GifFrameInfo frame{state.delay, state.disposal, static_cast<int32_t>(buffer.u16le(at + 1)),
                           static_cast<int32_t>(buffer.u16le(at + 3)), kNoColor};
        if (sink) {
            // The frame becomes the whole picture: its size is the screen's, at the screen's corner.
            std::memcpy(bytes + 6, buffer.at(at + 5), 4);
            std::memset(buffer.at(at + 1), 0, 4);
        }
        const uint32_t packed = *buffer.at(at + 9);
        ColorTable table = global;
        uint64_t data = at + 10;
        if (packed & 0x80) {
            table = {data, tableEntries(packed)};
            if (!buffer.has(data, uint64_t{table.entries} * 3))
                return malformed("a local colour table");
            data += uint64_t{table.entries} * 3;
        }
        // The LZW minimum code size, then the image data.
        if (!buffer.has(data, 1))
            return malformed("the image data");
        ++data;
        if (!buffer.skipSubBlocks(data))
            return malformed("the image data");
        uint32_t next = 0;
        if (out.frames == 0 && buffer.u8(data, &next) && next == kTrailer)
            return out;  // one image: a still picture
        if (!sink) {
            ++out.frames;
            at = data;
            state = FrameState{};
            continue;
        }

        // The entry is put back once the frame is made: later frames may show its colour.
        uint8_t saved[3] = {0, 0, 0};
        const bool marked = state.transparentIndex < table.entries;
        if (marked) {
            std::memcpy(saved, buffer.at(table.offset + uint64_t{state.transparentIndex} * 3), 3);
            frame.transparentColor = markTransparentEntry(buffer, table, state.transparentIndex);
        }
        const bool taken = sink->TakeFrame(frame, buffer.bytes(), buffer.length());
        if (marked)
            std::memcpy(buffer.at(table.offset + uint64_t{state.transparentIndex} * 3), saved, 3);
        if (!taken) {
            out.result = GIF_SPLIT_REFUSED;
            return out;
        }
        ++out.frames;
        const uint64_t start = state.hasControl ? state.controlOffset : at;
        buffer.cut(start, data);
        at = start;
        state = FrameState{};
    }
    out.result = out.frames >= 2 ? GIF_SPLIT_ANIMATION : GIF_SPLIT_STILL;
    return out;
}

} // namespace

int32_t GifFrameDelay(uint32_t hundredths)
{
    const uint64_t ms = uint64_t{hundredths} * 10;
    return ms < kDefaultDelay ? kDefaultDelay : static_cast<int32_t>(ms);
}

GifSplitResult SplitGifFrames(uint8_t* bytes, uint32_t& length, CGifFrameSink& sink)
{
    // The whole file is read first, so that a file that cannot be read or holds a single frame costs no
    // frame pictures.
    const GifSplitResult checked = walkFrames(bytes, length, nullptr);
    if (checked.result != GIF_SPLIT_ANIMATION)
        return checked;
    return walkFrames(bytes, length, &sink);
}
