#include "ThinTcpCodec.h"

#include "vomos/XHeap.h"

#include <cstddef>
#include <cstring>

namespace {

constexpr uint32_t kEmpty = 0xFFFFFFFFu;

// Table size and token limits follow the plain length, so that both sides pick the same.
struct CodecParams {
    uint32_t mask;       // table entries - 1
    uint32_t indexBits;  // B
    uint32_t lengthBase; // K
    uint32_t largestFourByteCode;
};

CodecParams paramsFor(uint32_t plainLength)
{
    if (plainLength <= 50000)
        return {0x3FFF, 14, 255, 32767};
    if (plainLength < 100000)
        return {0x7FFF, 15, 127, 16383};
    return {0xFFFF, 16, 63, 8191};
}

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the hash and the match test load little-endian words");

inline uint32_t hashAt(const uint8_t* p, uint32_t mask)
{
    // (((b3 * 64 ^ b2) * 32 ^ b1) * 32 ^ b0) * 67 / 64, spelled as shifts
    uint32_t v;
    std::memcpy(&v, p, 4); // b0 in the low byte on this little-endian platform
    const uint32_t x = (v >> 24) << 16 ^ ((v >> 16) & 0xFF) << 10 ^ ((v >> 8) & 0xFF) << 5 ^ (v & 0xFF);
    return ((x * 67) >> 6) & mask;
}

// Length of the match of cand with p, at least 3, not reaching hashEnd; eight bytes at a time.
uint32_t matchLength(const uint8_t* in, uint32_t cand, uint32_t p, uint32_t hashEnd)
{
    uint32_t m = 3;
    while (p + m + 8 <= hashEnd) {
        uint64_t a, b;
        std::memcpy(&a, in + cand + m, 8);
        std::memcpy(&b, in + p + m, 8);
        if (a != b)
            return m + uint32_t(__builtin_ctzll(a ^ b) / 8);
        m += 8;
    }
    while (p + m < hashEnd && in[cand + m] == in[p + m])
        ++m;
    return m;
}

// One table per call, on the private heap, all entries empty.
class PositionTable {
public:
    explicit PositionTable(uint32_t entries)
        : m_entries(static_cast<uint32_t*>(vosPrivateHeap().alloc(size_t(entries) * sizeof(uint32_t))))
    {
        if (m_entries)
            std::memset(m_entries, 0xFF, size_t(entries) * sizeof(uint32_t));
    }
    ~PositionTable() { vosPrivateHeap().free(m_entries); }
    PositionTable(const PositionTable&) = delete;
    PositionTable& operator=(const PositionTable&) = delete;

    bool valid() const { return m_entries != nullptr; }
    uint32_t& operator[](uint32_t index) { return m_entries[index]; }

private:
    uint32_t* m_entries;
};

// Control bits of the compressing side: highest bit first; a full byte is stored at the control
// position, which then moves one byte down towards the token stream.
struct ControlWriter {
    uint8_t* out;
    ptrdiff_t position; // where the current byte will be stored
    uint32_t current = 0;
    int used = 0;
    bool overflow = false;

    void put(uint32_t bit, ptrdiff_t tokenEnd)
    {
        if (used == 8) {
            if (position < tokenEnd) {
                overflow = true;
                return;
            }
            out[position--] = uint8_t(current);
            current = 0;
            used = 0;
        }
        current |= (bit & 1) << (7 - used);
        ++used;
    }
};

} // namespace

uint32_t GetTrailingUInt32(const uint8_t* buffer, uint32_t length)
{
    if (length < 5)
        return 0;
    const uint8_t* t = buffer + length - 4;
    return uint32_t(t[0]) | uint32_t(t[1]) << 8 | uint32_t(t[2]) << 16 | uint32_t(t[3]) << 24;
}

uint32_t CompressMessage(const uint8_t* in, uint32_t n, uint8_t* output, uint32_t* outLength)
{
    const uint32_t capacity = *outLength;
    if (n < 8 || capacity < 8)
        return CODEC_TOO_SHORT;
    const CodecParams prm = paramsFor(n);
    PositionTable table(prm.mask + 1);
    if (!table.valid())
        return CODEC_NO_TABLE;

    for (uint32_t q = 0; q < 4; ++q)
        table[hashAt(in + q, prm.mask)] = q;
    std::memcpy(output, in, 4);

    ptrdiff_t out = 4;
    ControlWriter ctl{output, ptrdiff_t(capacity) - 5};
    bool inRun = false;
    uint32_t runHigh = 0;

    auto literal = [&](uint32_t p) {
        const uint32_t high = in[p] >> 7;
        if (!(inRun && high == runHigh)) {
            ctl.put(1, out);
            runHigh = high;
            inRun = true;
        }
        output[out++] = in[p];
    };

    uint32_t p = 4;
    const uint32_t hashEnd = n - 3;
    while (p < hashEnd && out <= ctl.position && !ctl.overflow) {
        const uint32_t h = hashAt(in + p, prm.mask);
        const uint32_t cand = table[h];
        table[h] = p;
        if (cand == kEmpty || cand >= p || in[cand] != in[p] || in[cand + 1] != in[p + 1] || in[cand + 2] != in[p + 2]) {
            literal(p++);
            continue;
        }
        const uint32_t m = matchLength(in, cand, p, hashEnd);
        uint32_t extra = m - 3;
        const uint32_t dist = p - cand - 1;

        enum Form { OneByte, TwoByte, Near, ThreeByte, FourByte } form;
        uint32_t code;
        uint32_t cost;
        if (extra <= 7 && dist <= 15) {
            form = OneByte, code = extra, cost = 1;
        } else if (dist <= 3) {
            form = Near, code = extra - 7, cost = 2;
            if (code > 2047) {
                code = 2047;
                extra = 2054;
            }
        } else if (extra <= 14 && dist <= 15) {
            form = TwoByte, code = extra - 7, cost = 2;
        } else if (extra <= 7 && dist <= 4095) {
            form = TwoByte, code = extra, cost = 2;
        } else if (extra <= prm.lengthBase) {
            form = ThreeByte, code = extra, cost = 3;
        } else {
            form = FourByte, code = extra - prm.lengthBase, cost = 4;
            if (code > prm.largestFourByteCode) {
                code = prm.largestFourByteCode;
                extra = code + prm.lengthBase;
            }
        }
        if (cost >= extra + 3) {
            literal(p++);
            continue;
        }

        const uint32_t trueHigh = (form == OneByte || form == TwoByte) ? 1 : 0;
        ctl.put(0, out);
        if (inRun)
            ctl.put(trueHigh, out);
        if (form == OneByte)
            ctl.put(1, out);
        else if (form == TwoByte)
            ctl.put(0, out);

        const ptrdiff_t first = out;
        switch (form) {
        case OneByte:
            output[out++] = uint8_t(0x80 | (code & 7) << 4 | dist);
            break;
        case TwoByte:
            output[out++] = uint8_t(0x80 | (code & 7) << 4 | dist >> 8);
            output[out++] = uint8_t(dist & 0xFF);
            break;
        case Near:
            output[out++] = uint8_t(0x60 | dist << 3 | code >> 8);
            output[out++] = uint8_t(code & 0xFF);
            break;
        case ThreeByte: {
            const uint32_t v = code << prm.indexBits | h;
            output[out++] = uint8_t(v >> 16);
            output[out++] = uint8_t(v >> 8);
            output[out++] = uint8_t(v);
            break;
        }
        case FourByte: {
            const uint32_t v = code << prm.indexBits | h;
            output[out++] = uint8_t(v >> 24 | 0x40);
            output[out++] = uint8_t(v >> 16);
            output[out++] = uint8_t(v >> 8);
            output[out++] = uint8_t(v);
            break;
        }
        }
        if (inRun)
            output[first] = uint8_t((output[first] & 0x7F) | (runHigh ^ 1) << 7);
        inRun = false;

        const uint32_t last = p + extra + 2;
        for (uint32_t q = p + 1; q <= last && q < hashEnd; ++q)
            table[hashAt(in + q, prm.mask)] = q;
        p += extra + 3;
    }
    while (p < n && out <= ctl.position && !ctl.overflow)
        literal(p++);

    if (p < n || ctl.overflow || out > ctl.position)
        return CODEC_NO_ROOM;
    output[ctl.position] = uint8_t(ctl.current);
    const ptrdiff_t controlBytes = ptrdiff_t(capacity) - 5 - ctl.position + 1;
    std::memmove(output + out, output + ctl.position, size_t(controlBytes));
    out += controlBytes;
    output[out++] = uint8_t(n);
    output[out++] = uint8_t(n >> 8);
    output[out++] = uint8_t(n >> 16);
    output[out++] = uint8_t(n >> 24);
    *outLength = uint32_t(out);
    return CODEC_OK;
}

uint32_t DecompressMessage(const uint8_t* in, uint32_t inputLength, uint8_t* output, uint32_t* outLength)
{
    const uint32_t capacity = *outLength;
    *outLength = 0;
    if (inputLength < 5)
        return CODEC_NO_ROOM;
    const uint32_t n = GetTrailingUInt32(in, inputLength);
    if (n > capacity)
        return CODEC_NO_ROOM;
    // The smallest block the compressing side makes: head, one control byte, trailer, 8 plain bytes.
    if (inputLength < 9 || n < 8)
        return CODEC_MALFORMED;
    const CodecParams prm = paramsFor(n);
    PositionTable table(prm.mask + 1);
    if (!table.valid())
        return CODEC_NO_TABLE;

    std::memcpy(output, in, 4);
    uint32_t o = 4;
    uint32_t i = 4;
    // Control bytes are read from the trailer downwards; the token stream ends where they begin.
    uint32_t controlEnd = inputLength - 5; // lowest control byte read so far
    uint32_t control = in[controlEnd];
    int controlLeft = 8;
    uint32_t entered = 0; // positions below this are in the table
    bool inRun = false;
    uint32_t runHigh = 0;
    bool bad = false;

    auto bit = [&]() -> uint32_t {
        if (controlLeft == 0) {
            if (controlEnd == 0 || controlEnd - 1 < i) {
                bad = true;
                return 0;
            }
            control = in[--controlEnd];
            controlLeft = 8;
        }
        --controlLeft;
        return (control >> controlLeft) & 1;
    };
    // After output byte w (w >= 4) position w - 4 is entered, so a token at o sees positions up to o - 5.
    // Only hashed tokens read the table, so the entries are made in order just before one does.
    auto enterUpTo = [&]() {
        for (; entered + 4 < o; ++entered)
            table[hashAt(output + entered, prm.mask)] = entered;
    };

    while (i < controlEnd && o < capacity) {
        const uint32_t byte = in[i];
        if (inRun && (byte >> 7) == runHigh) {
            // the rest of the run: bytes whose top bit matches, as far as input and room go
            output[o++] = uint8_t(byte);
            ++i;
            const uint8_t high = uint8_t(runHigh << 7);
            while (i < controlEnd && o < capacity && (in[i] & 0x80) == high)
                output[o++] = in[i++];
            continue;
        }
        const uint32_t marker = bit();
        if (bad)
            break;
        if (marker) {
            runHigh = byte >> 7;
            inRun = true;
            output[o++] = uint8_t(byte);
            ++i;
            continue;
        }
        uint32_t t = byte;
        ++i;
        if (inRun)
            t = (t & 0x7F) | bit() << 7;
        inRun = false;
        if (bad)
            break;

        // the token's further bytes must lie in the token stream
        auto need = [&](uint32_t count) { return i + count <= controlEnd; };
        uint32_t extra;
        int64_t source;
        if (t & 0x80) {
            const uint32_t oneByte = bit();
            if (bad)
                break;
            extra = (t >> 4) & 7;
            uint32_t d = t & 0x0F;
            if (!oneByte) {
                if (!need(1)) {
                    bad = true;
                    break;
                }
                d = d << 8 | in[i++];
                if (d <= 15)
                    extra += 7;
            }
            source = int64_t(o) - d - 1;
        } else if ((t & 0x60) == 0x60) {
            if (!need(1)) {
                bad = true;
                break;
            }
            const uint32_t d = (t >> 3) & 3;
            extra = ((t & 7) << 8 | in[i++]) + 7;
            source = int64_t(o) - d - 1;
        } else {
            const bool four = (t & 0x40) != 0;
            const uint32_t further = four ? 3 : 2;
            if (!need(further)) {
                bad = true;
                break;
            }
            uint32_t v = four ? (t & 0x1F) : (t & 0x3F);
            for (uint32_t k = 0; k < further; ++k)
                v = v << 8 | in[i++];
            enterUpTo();
            const uint32_t entry = table[v & prm.mask];
            if (entry == kEmpty) {
                bad = true;
                break;
            }
            extra = (v >> prm.indexBits) + (four ? prm.lengthBase : 0);
            source = entry;
        }
        if (source < 0 || uint64_t(o) + extra + 3 > capacity) {
            bad = true;
            break;
        }
        const uint32_t count = extra + 3;
        const uint8_t* from = output + source;
        uint8_t* to = output + o;
        if (uint32_t(o - source) >= count)
            std::memcpy(to, from, count);
        else
            for (uint32_t k = 0; k < count; ++k)
                to[k] = from[k];
        o += count;
    }

    *outLength = o;
    if (bad || i != controlEnd || o != n)
        return CODEC_MALFORMED;
    return CODEC_OK;
}
