#include "thintcp/ThinTcpCodec.h"
#include "ThinTcpCodecPaths.h"

#include "vomos/XHeap.h"

#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#define CODEC_HAS_AVX2_PATH 1
#endif

namespace {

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

// Up to this plain length the table holds 16-bit entries: both sides enter positions up to n - 4 only,
// so none of them is the all-ones value that marks an empty entry in either width.
constexpr uint32_t kNarrowTableLimit = 65536;

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the hash and the match test load little-endian words");

inline uint32_t load32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline uint64_t load64(const uint8_t* p)
{
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// (((b3 * 64 ^ b2) * 32 ^ b1) * 32 ^ b0) * 67 / 64 of the word b0..b3 (b0 in the low byte).
inline uint32_t hashWord(uint32_t v, uint32_t mask)
{
    const uint32_t x = ((v >> 8) & 0xFF0000) ^ ((v >> 6) & 0x3FC00) ^ ((v >> 3) & 0x1FE0) ^ (v & 0xFF);
    return ((x * 67) >> 6) & mask;
}

#if defined(CODEC_HAS_AVX2_PATH)
// The wider form of hash16 below, for processors that have it: the words of eight positions come from
// one load by a byte shuffle, already in order.
__attribute__((target("avx2"))) void hash16Avx2(const uint8_t* p, uint32_t mask, uint32_t* hashes)
{
    const __m256i m = _mm256_set1_epi32(int(mask));
    const __m256i evenBytes = _mm256_set1_epi32(0x00FF00FF);
    const __m256i evenFactors = _mm256_set1_epi32(1 << 26 | 1);
    const __m256i oddFactors = _mm256_set1_epi32(1 << 27 | 1);
    // positions 0 to 7 from bytes 0 to 10; positions 8 to 15 from bytes 8 to 18, loaded from p + 3
    const __m256i first = _mm256_setr_epi8(0, 1, 2, 3, 1, 2, 3, 4, 2, 3, 4, 5, 3, 4, 5, 6, 4, 5, 6, 7, 5, 6, 7, 8, 6, 7,
                                           8, 9, 7, 8, 9, 10);
    const __m256i second = _mm256_add_epi8(first, _mm256_set1_epi8(5));
    for (int half = 0; half < 2; ++half) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 3 * half));
        const __m256i v = _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(bytes), half ? second : first);
        const __m256i even = _mm256_madd_epi16(_mm256_and_si256(v, evenBytes), evenFactors);
        const __m256i odd = _mm256_slli_epi32(_mm256_madd_epi16(_mm256_srli_epi16(v, 8), oddFactors), 5);
        const __m256i x = _mm256_xor_si256(even, odd);
        const __m256i sum = _mm256_add_epi32(x, _mm256_srli_epi32(_mm256_add_epi32(x, _mm256_slli_epi32(x, 1)), 6));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(hashes + 8 * half), _mm256_and_si256(sum, m));
    }
}

// Hashes of the eight positions from p (reading p[0] to p[15]).
__attribute__((target("avx2"))) inline __m256i hash8Avx2(const uint8_t* p, __m256i mask)
{
    const __m256i order = _mm256_setr_epi8(0, 1, 2, 3, 1, 2, 3, 4, 2, 3, 4, 5, 3, 4, 5, 6, 4, 5, 6, 7, 5, 6, 7, 8, 6, 7,
                                           8, 9, 7, 8, 9, 10);
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m256i v = _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(bytes), order);
    const __m256i evenBytes = _mm256_set1_epi32(0x00FF00FF);
    const __m256i even = _mm256_madd_epi16(_mm256_and_si256(v, evenBytes), _mm256_set1_epi32(1 << 26 | 1));
    const __m256i odd = _mm256_slli_epi32(_mm256_madd_epi16(_mm256_srli_epi16(v, 8), _mm256_set1_epi32(1 << 27 | 1)), 5);
    const __m256i x = _mm256_xor_si256(even, odd);
    const __m256i sum = _mm256_add_epi32(x, _mm256_srli_epi32(_mm256_add_epi32(x, _mm256_slli_epi32(x, 1)), 6));
    return _mm256_and_si256(sum, mask);
}

// Enters the positions from *entered on into the table, eight at a time, while the eight end below
// o - 4 and their bytes lie below n; the indices go from the registers to the table directly.
template <typename Entry>
__attribute__((target("avx2"))) void enterAvx2(const uint8_t* out, uint32_t* entered, uint32_t o, uint32_t n,
                                               uint32_t mask, Entry* table)
{
    const __m256i m = _mm256_set1_epi32(int(mask));
    uint32_t q = *entered;
    for (; q + 12 <= o && q + 16 <= n; q += 8) {
        const __m256i h = hash8Avx2(out + q, m);
        const __m128i lo = _mm256_castsi256_si128(h), hi = _mm256_extracti128_si256(h, 1);
        table[_mm_cvtsi128_si32(lo)] = Entry(q);
        table[_mm_extract_epi32(lo, 1)] = Entry(q + 1);
        table[_mm_extract_epi32(lo, 2)] = Entry(q + 2);
        table[_mm_extract_epi32(lo, 3)] = Entry(q + 3);
        table[_mm_cvtsi128_si32(hi)] = Entry(q + 4);
        table[_mm_extract_epi32(hi, 1)] = Entry(q + 5);
        table[_mm_extract_epi32(hi, 2)] = Entry(q + 6);
        table[_mm_extract_epi32(hi, 3)] = Entry(q + 7);
    }
    *entered = q;
}

// Bit k set for each of the eight positions from p whose hash is h (reading p[0] to p[15]).
__attribute__((target("avx2"))) uint32_t sameHashes8Avx2(const uint8_t* p, uint32_t mask, uint32_t h)
{
    const __m256i equal = _mm256_cmpeq_epi32(hash8Avx2(p, _mm256_set1_epi32(int(mask))), _mm256_set1_epi32(int(h)));
    return uint32_t(_mm256_movemask_ps(_mm256_castsi256_ps(equal)));
}

bool processorHasAvx2()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

bool g_useAvx2 = processorHasAvx2();
#endif

// Hashes of the 16 positions from p, in order; reads p[0] to p[18].
inline void hash16(const uint8_t* p, uint32_t mask, uint32_t* hashes)
{
#if defined(CODEC_HAS_AVX2_PATH)
    if (g_useAvx2) {
        hash16Avx2(p, mask, hashes);
        return;
    }
#endif
#if defined(__SSE2__)
    const __m128i m = _mm_set1_epi32(int(mask));
    const __m128i evenBytes = _mm_set1_epi32(0x00FF00FF);
    const __m128i evenFactors = _mm_set1_epi32(1 << 26 | 1);  // b0 * 1 + b2 * 1024
    const __m128i oddFactors = _mm_set1_epi32(1 << 27 | 1);   // b1 * 1 + b3 * 2048
    __m128i h[4];
    // the load at p + j holds the words of positions j, j + 4, j + 8 and j + 12
    for (int j = 0; j < 4; ++j) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + j));
        // b0 ^ b2 << 10 and b1 << 5 ^ b3 << 16 have no bits in common within each, so sums serve
        const __m128i even = _mm_madd_epi16(_mm_and_si128(v, evenBytes), evenFactors);
        const __m128i odd = _mm_slli_epi32(_mm_madd_epi16(_mm_srli_epi16(v, 8), oddFactors), 5);
        const __m128i x = _mm_xor_si128(even, odd);
        // x * 67 / 64 = x + x * 3 / 64, rounded down alike
        const __m128i sum = _mm_add_epi32(x, _mm_srli_epi32(_mm_add_epi32(x, _mm_slli_epi32(x, 1)), 6));
        h[j] = _mm_and_si128(sum, m);
    }
    // transpose the 4 x 4 lanes into position order
    const __m128i t0 = _mm_unpacklo_epi32(h[0], h[1]), t1 = _mm_unpacklo_epi32(h[2], h[3]);
    const __m128i t2 = _mm_unpackhi_epi32(h[0], h[1]), t3 = _mm_unpackhi_epi32(h[2], h[3]);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(hashes + 0), _mm_unpacklo_epi64(t0, t1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(hashes + 4), _mm_unpackhi_epi64(t0, t1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(hashes + 8), _mm_unpacklo_epi64(t2, t3));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(hashes + 12), _mm_unpackhi_epi64(t2, t3));
#else
    for (int k = 0; k < 16; ++k)
        hashes[k] = hashWord(load32(p + k), mask);
#endif
}

// One table per call, on the private heap, all entries empty.
template <typename Entry>
class PositionTable {
public:
    static constexpr Entry kEmpty = Entry(~Entry(0));

    explicit PositionTable(uint32_t entries)
        : m_entries(static_cast<Entry*>(vosPrivateHeap().alloc(size_t(entries) * sizeof(Entry))))
    {
        if (m_entries)
            std::memset(m_entries, 0xFF, size_t(entries) * sizeof(Entry));
    }
    ~PositionTable() { vosPrivateHeap().free(m_entries); }
    PositionTable(const PositionTable&) = delete;
    PositionTable& operator=(const PositionTable&) = delete;

    bool valid() const { return m_entries != nullptr; }
    Entry* entries() { return m_entries; }

private:
    Entry* m_entries;
};

// Hashes of the count positions from data into hashes, 16 at a time where the data reaches.
void hashPositions(const uint8_t* data, uint32_t count, uint32_t mask, uint32_t* hashes)
{
    uint32_t k = 0;
    // the caller's positions lie below length - 3, so a whole piece reads inside the data
    for (; k + 16 <= count; k += 16)
        hash16(data + k, mask, hashes + k);
    for (; k < count; ++k)
        hashes[k] = hashWord(load32(data + k), mask);
}

// Length of the match of cand with p, at least 3, not reaching hashEnd; eight bytes at a time.
inline uint32_t matchLength(const uint8_t* in, uint32_t cand, uint32_t p, uint32_t hashEnd)
{
    uint32_t m = 3;
    while (p + m + 8 <= hashEnd) {
        const uint64_t diff = load64(in + cand + m) ^ load64(in + p + m);
        if (diff)
            return m + uint32_t(__builtin_ctzll(diff) / 8);
        m += 8;
    }
    while (p + m < hashEnd && in[cand + m] == in[p + m])
        ++m;
    return m;
}

// Control bits of the compressing side: highest bit first; a full byte is stored at the control
// position, which then moves one byte down towards the token stream. A bit that finds the token stream
// at the control position leaves the position below the stream, which ends the compression unfit.
struct ControlWriter {
    uint8_t* out;
    ptrdiff_t position; // where the current byte will be stored
    uint32_t current = 0;
    int used = 0;

    void put(uint32_t bit, ptrdiff_t tokenEnd)
    {
        if (used == 8) {
            if (position < tokenEnd) {
                position = -1;
                return;
            }
            out[position--] = uint8_t(current);
            current = 0;
            used = 0;
        }
        current |= bit << (7 - used);
        ++used;
    }
    // count bits, highest first, as count calls of put
    void putBits(uint32_t bits, uint32_t count, ptrdiff_t tokenEnd)
    {
        if (used + int(count) <= 8) {
            current |= bits << (8 - used - int(count));
            used += int(count);
            return;
        }
        for (uint32_t k = count; k-- > 0;)
            put((bits >> k) & 1, tokenEnd);
    }
};

template <typename Entry>
uint32_t compressWith(const uint8_t* in, uint32_t n, uint8_t* output, uint32_t* outLength, const CodecParams& prm)
{
    const uint32_t capacity = *outLength;
    PositionTable<Entry> positions(prm.mask + 1);
    if (!positions.valid())
        return CODEC_NO_TABLE;
    Entry* const table = positions.entries();
    static_assert(PositionTable<Entry>::kEmpty > kNarrowTableLimit - 4, "an empty entry lies beyond every position");

    for (uint32_t q = 0; q < 4; ++q)
        table[hashWord(load32(in + q), prm.mask)] = Entry(q);
    std::memcpy(output, in, 4);

    ptrdiff_t out = 4;
    ControlWriter ctl{output, ptrdiff_t(capacity) - 5};
    // 0: no run open; 1 + H: a run whose bytes have the top bit H
    uint32_t run = 0;

    auto literal = [&](uint32_t p) {
        const uint32_t byte = in[p];
        const uint32_t state = (byte >> 7) + 1;
        if (run != state) {
            ctl.put(1, out);
            run = state;
        }
        output[out++] = uint8_t(byte);
    };

    const uint32_t hashEnd = n - 3;
    // Every position below hashEnd is hashed once, in order: the hashes are made a block at a time. The
    // block's bounds stay in locals, which the byte stores to the output cannot touch.
    constexpr uint32_t kHashBlock = 256;
    uint32_t hashBlock[kHashBlock];
    uint32_t hashBase = 0, hashCount = 0;
    auto hashOf = [&](uint32_t q) {
        if (q - hashBase >= hashCount) {
            hashBase = q;
            hashCount = hashEnd - q < kHashBlock ? hashEnd - q : kHashBlock;
            hashPositions(in + q, hashCount, prm.mask, hashBlock);
        }
        return hashBlock[q - hashBase];
    };
    // enters the positions from first up to end (below hashEnd), in order
    auto enterPositions = [&](uint32_t first, uint32_t end) {
        while (first < end) {
            hashOf(first);
            const uint32_t blockEnd = hashBase + hashCount;
            const uint32_t stop = end < blockEnd ? end : blockEnd;
            for (; first < stop; ++first)
                table[hashBlock[first - hashBase]] = Entry(first);
        }
    };
    uint32_t p = 4;
    while (p < hashEnd && out <= ctl.position) {
        const uint32_t h = hashOf(p);
        const uint32_t cand = table[h];
        table[h] = Entry(p);
        // an empty entry (all ones) lies beyond every position, so one comparison refuses both
        if (cand >= p || ((load32(in + cand) ^ load32(in + p)) & 0xFFFFFF)) {
            literal(p++);
            continue;
        }
        const uint32_t m = matchLength(in, cand, p, hashEnd);
        uint32_t extra = m - 3;
        const uint32_t dist = p - cand - 1;

        // the token's bytes with the first in the top byte, and the control bit that tells one-byte (1)
        // from two-byte (0) tokens where the form has one
        uint32_t word;
        uint32_t size;
        uint32_t formBit = 0, formBitCount = 0;
        if (extra <= 7 && dist <= 15) {
            word = (0x80 | extra << 4 | dist) << 24, size = 1, formBit = 1, formBitCount = 1;
        } else if (dist <= 3) {
            uint32_t code = extra - 7;
            if (code > 2047) {
                code = 2047;
                extra = 2054;
            }
            word = (0x60 | dist << 3 | code >> 8) << 24 | (code & 0xFF) << 16, size = 2;
        } else if (extra <= 14 && dist <= 15) {
            word = (0x80 | (extra - 7) << 4 | dist >> 8) << 24 | (dist & 0xFF) << 16, size = 2, formBitCount = 1;
        } else if (extra <= 7 && dist <= 4095) {
            word = (0x80 | extra << 4 | dist >> 8) << 24 | (dist & 0xFF) << 16, size = 2, formBitCount = 1;
        } else if (extra <= prm.lengthBase) {
            word = (extra << prm.indexBits | h) << 8, size = 3;
        } else {
            uint32_t code = extra - prm.lengthBase;
            if (code > prm.largestFourByteCode) {
                code = prm.largestFourByteCode;
                extra = code + prm.lengthBase;
            }
            word = (code << prm.indexBits | h) | 0x40000000, size = 4;
        }
        // a token costing as much as its bytes would is not worth it
        if (size >= extra + 3) {
            literal(p++);
            continue;
        }

        // control bits: the marker 0; inside a run the true top bit, the stored one being the complement
        // of the run's (run - 1 is H); then the form bit
        uint32_t bits = 0, count = 1;
        if (run) {
            bits = word >> 31, count = 2;
            word = (word & 0x7FFFFFFF) | (2 - run) << 31;
        }
        ctl.putBits(bits << formBitCount | formBit, count + formBitCount, out);
        run = 0;
        if (out + 3 <= ctl.position) {
            // all four bytes fit below the control byte to come; the next token overwrites the spare ones
            const uint32_t bigEndian = __builtin_bswap32(word);
            std::memcpy(output + out, &bigEndian, 4);
            out += size;
        } else {
            for (uint32_t k = 0; k < size; ++k)
                output[out++] = uint8_t(word >> (24 - 8 * k));
        }

        const uint32_t next = p + extra + 3;
        const uint32_t last = next < hashEnd ? next : hashEnd;
        enterPositions(p + 1, last);
        p = next;
    }
    while (p < n && out <= ctl.position)
        literal(p++);

    if (p < n || out > ctl.position)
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

// Number of bytes from in, at most limit, whose top bit is high (0 or 1), copied to out on the way.
// Whole 16-byte pieces are loaded and stored while readable bytes of in and writable bytes of out
// last, so bytes beyond the run (up to outRoom) may be overwritten; the caller writes them later.
inline uint32_t copyLiteralRun(const uint8_t* in, uint32_t inRoom, uint8_t* out, uint32_t outRoom, uint32_t limit,
                               uint32_t high)
{
    uint32_t k = 0;
#if defined(__SSE2__)
    const int flip = high ? 0xFFFF : 0;
    while (k < limit && k + 16 <= inRoom && k + 16 <= outRoom) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + k));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), v);
        const int other = _mm_movemask_epi8(v) ^ flip;
        if (other) {
            k += uint32_t(__builtin_ctz(unsigned(other)));
            return k < limit ? k : limit;
        }
        k += 16;
    }
    if (k >= limit)
        return limit;
#endif
    const uint8_t top = uint8_t(high << 7);
    for (; k < limit && (in[k] & 0x80) == top; ++k)
        out[k] = in[k];
    return k;
}

// Copies count bytes from source to o inside out, where room bytes from o on are writable; the source
// lies before o and may overlap the bytes being written.
inline void copyMatch(uint8_t* out, uint32_t source, uint32_t o, uint32_t count, uint32_t room)
{
    const uint8_t* from = out + source;
    uint8_t* to = out + o;
    const uint32_t offset = o - source;
    if (count + 16 <= room) {
        // Whole pieces, each read after the bytes it depends on were written; up to 15 bytes beyond the
        // copy are overwritten, which the following output replaces.
#if defined(__SSE2__)
        if (offset >= 16) {
            uint32_t k = 0;
            do {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k)));
                k += 16;
            } while (k < count);
            return;
        }
#endif
        uint32_t k = 0;
        if (offset < 8) {
            // the first eight one at a time make the pattern; a whole number of its periods of at least 8
            // bytes back, the same bytes repeat
            for (; k < 8; ++k)
                to[k] = from[k];
            const uint32_t step = offset * ((8 + offset - 1) / offset);
            from = to - step;
        }
        for (; k < count; k += 8) {
            const uint64_t w = load64(from + k);
            std::memcpy(to + k, &w, 8);
        }
        return;
    }
    // near the end of the output: nothing beyond the copy is touched
    if (offset >= count) {
        std::memcpy(to, from, count);
        return;
    }
    for (uint32_t k = 0; k < count; ++k)
        to[k] = from[k];
}

// Bit k set for each of the 16 hashes that equals h.
inline uint32_t sameHashes(const uint32_t* hashes, uint32_t h)
{
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi32(int(h));
    uint32_t bits = 0;
#pragma GCC unroll 4
    for (int j = 0; j < 4; ++j) {
        const __m128i equal =
            _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(hashes + 4 * j)), wanted);
        bits |= uint32_t(_mm_movemask_ps(_mm_castsi128_ps(equal))) << (4 * j);
    }
    return bits;
#else
    uint32_t bits = 0;
    for (uint32_t k = 0; k < 16; ++k)
        bits |= uint32_t(hashes[k] == h) << k;
    return bits;
#endif
}

// Control bits of the expanding side, read from the byte before the trailer downwards, eight bytes at a
// time where the block has them. Bytes are loaded ahead of use; which control bytes are used is counted
// by the bits taken, so that the token stream may be checked against them.
class ControlReader {
public:
    ControlReader(const uint8_t* in, ptrdiff_t first) : m_in(in), m_first(first), m_next(first) { refill(); }

    // at least 8 bits are available afterwards; beyond the block's first byte the bits are 0
    void refill()
    {
        if (m_avail >= 8)
            return;
        if (m_next >= 7) {
            // little-endian: the byte at m_next lands in the top byte
            const uint64_t w = load64(m_in + m_next - 7) >> m_avail;
            const int added = (63 - m_avail) >> 3;
            const int avail = m_avail + 8 * added;
            m_bits |= w & ~(~uint64_t(0) >> avail);
            m_avail = avail;
            m_next -= added;
            return;
        }
        while (m_avail <= 56) {
            const uint64_t byte = m_next >= 0 ? m_in[m_next] : 0;
            m_bits |= byte << (56 - m_avail);
            m_avail += 8;
            --m_next;
        }
    }
    uint32_t take()
    {
        const uint32_t b = uint32_t(m_bits >> 63);
        m_bits <<= 1;
        --m_avail;
        ++m_taken;
        return b;
    }
    // the lowest control byte loaded, at or below end()
    ptrdiff_t loaded() const { return m_next + 1; }
    // the lowest control byte a bit was taken from (the first one before any is taken): the token
    // stream ends there
    ptrdiff_t end() const
    {
        return m_first - ((m_taken - (m_taken > 0)) >> 3);
    }

private:
    const uint8_t* m_in;
    ptrdiff_t m_first;
    ptrdiff_t m_next; // the next byte to load
    uint64_t m_bits = 0; // the available bits from the top
    int m_avail = 0;
    ptrdiff_t m_taken = 0; // bits taken so far
};

template <typename Entry>
uint32_t expandWith(const uint8_t* in, uint32_t inputLength, uint8_t* output, uint32_t n, uint32_t* outLength,
                    const CodecParams& prm)
{
    // A block expands to exactly n bytes: one that would go beyond is malformed wherever it stops, so the
    // output ends at n, and positions stay below n (which the 16-bit table relies on).
    PositionTable<Entry> positions(prm.mask + 1);
    if (!positions.valid())
        return CODEC_NO_TABLE;
    Entry* const table = positions.entries();
    constexpr Entry kEmpty = PositionTable<Entry>::kEmpty;

    std::memcpy(output, in, 4);
    uint32_t o = 4;
    uint32_t i = 4;
    ControlReader control(in, ptrdiff_t(inputLength) - 5);
    uint32_t entered = 0; // positions below this are in the table
    bool run = false;     // the turn before copied a literal run
    bool bad = false;

    // After output byte w (w >= 4) position w - 4 is entered, so a token at o sees positions up to o - 5.
    // Only hashed tokens read the table, so the entries are made just before one does, in whole pieces of
    // 16 positions; the fewer than 16 positions after the last whole piece are compared with the hash
    // directly, the latest match winning as its entry would.
    auto lookUp = [&](uint32_t h) -> Entry {
#if defined(CODEC_HAS_AVX2_PATH)
        if (g_useAvx2) {
            enterAvx2(output, &entered, o, n, prm.mask, table);
            // fewer than eight positions wait, unless the end of the output is near
            if (entered + 4 < o && entered + 16 <= n) {
                const uint32_t pending = (1u << (o - 4 - entered)) - 1;
                const uint32_t matches = sameHashes8Avx2(output + entered, prm.mask, h) & pending;
                return matches ? Entry(entered + 31 - uint32_t(__builtin_clz(matches))) : table[h];
            }
        }
#endif
        uint32_t hashes[16];
        while (entered + 20 <= o) {
            hash16(output + entered, prm.mask, hashes);
#pragma GCC unroll 16
            for (uint32_t k = 0; k < 16; ++k)
                table[hashes[k]] = Entry(entered + k);
            entered += 16;
        }
        if (entered + 4 < o) {
            const uint32_t pending = o - 4 - entered;
            if (entered + 19 <= n) {
                // the piece's hashes beyond the pending positions come from bytes not yet final
                hash16(output + entered, prm.mask, hashes);
                const uint32_t matches = sameHashes(hashes, h) & ((1u << pending) - 1);
                if (matches)
                    return Entry(entered + 31 - uint32_t(__builtin_clz(matches)));
            } else {
                for (uint32_t q = o - 5; q + 1 > entered; --q)
                    if (hashWord(load32(output + q), prm.mask) == h)
                        return Entry(q);
            }
        }
        return table[h];
    };

    // Every turn starts with a control bit: a literal run is copied to its end at once, and a token ends
    // it. A token stream that has reached into the control bytes used stays there (the stream only grows,
    // the control bytes only go down) and is refused at the end; the bytes read meanwhile stay inside the
    // block, as every turn starts below the control bytes and a token reads at most four bytes.
    while (o < n) {
        if (ptrdiff_t(i) >= control.loaded() && ptrdiff_t(i) >= control.end())
            break;
        control.refill();
        const uint32_t byte = in[i++];
        if (control.take()) {
            // a run opens with this byte: the bytes whose top bit matches its own follow without control bits
            const ptrdiff_t end = control.end();
            const uint32_t inputLeft = ptrdiff_t(i) <= end ? uint32_t(end - i) + 1 : 1;
            const uint32_t room = n - o;
            const uint32_t count = copyLiteralRun(in + i - 1, inputLength - (i - 1), output + o, room,
                                                  inputLeft < room ? inputLeft : room, byte >> 7);
            o += count;
            i += count - 1;
            run = true;
            continue;
        }
        uint32_t t = byte;
        if (run)
            t = (t & 0x7F) | control.take() << 7;
        run = false;
        // the further bytes lie inside the block (see above); whether they lie in the token stream is
        // decided at the end
        uint32_t extra;
        uint32_t source;
        if (t & 0x80) {
            extra = (t >> 4) & 7;
            uint32_t d = t & 0x0F;
            if (!control.take()) {
                d = d << 8 | in[i++];
                if (d <= 15)
                    extra += 7;
            }
            if (d + 1 > o) {
                bad = true;
                break;
            }
            source = o - d - 1;
        } else if ((t & 0x60) == 0x60) {
            extra = ((t & 7) << 8 | in[i++]) + 7;
            source = o - ((t >> 3) & 3) - 1; // o >= 4, so never before the start
        } else {
            uint32_t v;
            if (t & 0x40) {
                v = (t & 0x1F) << 24 | uint32_t(in[i]) << 16 | uint32_t(in[i + 1]) << 8 | in[i + 2];
                i += 3;
                extra = (v >> prm.indexBits) + prm.lengthBase;
            } else {
                v = (t & 0x3F) << 16 | uint32_t(in[i]) << 8 | in[i + 1];
                i += 2;
                extra = v >> prm.indexBits;
            }
            const Entry entry = lookUp(v & prm.mask);
            if (entry == kEmpty) {
                bad = true;
                break;
            }
            source = entry;
        }
        const uint32_t count = extra + 3;
        if (count > n - o) {
            bad = true;
            break;
        }
        copyMatch(output, source, o, count, n - o);
        o += count;
    }

    *outLength = o;
    if (bad || ptrdiff_t(i) != control.end() || o != n)
        return CODEC_MALFORMED;
    return CODEC_OK;
}

} // namespace

bool ThinTcpCodecUseWideHashing(bool use)
{
#if defined(CODEC_HAS_AVX2_PATH)
    g_useAvx2 = use && processorHasAvx2();
    return g_useAvx2;
#else
    (void)use;
    return false;
#endif
}

uint32_t GetTrailingUInt32(const uint8_t* buffer, uint32_t length)
{
    if (length < 5)
        return 0;
    const uint8_t* t = buffer + length - 4;
    return uint32_t(t[0]) | uint32_t(t[1]) << 8 | uint32_t(t[2]) << 16 | uint32_t(t[3]) << 24;
}

uint32_t CompressMessage(const uint8_t* in, uint32_t n, uint8_t* output, uint32_t* outLength)
{
    if (n < 8 || *outLength < 8)
        return CODEC_TOO_SHORT;
    const CodecParams prm = paramsFor(n);
    if (n <= kNarrowTableLimit)
        return compressWith<uint16_t>(in, n, output, outLength, prm);
    return compressWith<uint32_t>(in, n, output, outLength, prm);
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
    if (n <= kNarrowTableLimit)
        return expandWith<uint16_t>(in, inputLength, output, n, outLength, prm);
    return expandWith<uint32_t>(in, inputLength, output, n, outLength, prm);
}
