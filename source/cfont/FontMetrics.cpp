/*
 * Loads a font's metrics and character widths from the Java side and keeps them in the CFont. The
 * getters call LoadMetrics on first need, which also fills the widths of codes 0 to 255; further
 * widths come through LoadWidthRange, on demand from MeasureWidth or by request. A height of 0
 * marks metrics not yet loaded, and -1 marks a width not yet loaded. GetMetricsParam and
 * WriteCharWidths pack the results into the byte forms sent out.
 */
#include <cmath>
#include <cstring>

#include "applic/CApplication.h"
#include "applic/GlobalObjects.h"
#include "cfont/CFont.h"
#include "datastrm/CWriteDataStream.h"
#include "drawkit/PGApplication.h"
#include "drawkit/PGFontMetrics.h"
#include "general/DskParamOps.h"
#include "general/ProcessFlags.h"
#include "general/ResultCodes.h"
#include "vomos/XHeap.h"

namespace {

constexpr int16_t kUnloaded = -1;
constexpr int16_t kHeightWithoutMetrics = 14;
// Codes of the width cache that the metrics load.
constexpr uint32_t kCachedCodes = 256;

// A metric the Java side answers as a float, truncated toward zero into the 16 bits the font keeps.
int16_t Metric(float value)
{
    // Only NaN differs from itself. It and values beyond 16 bits are dealt with first because
    // casting them to int16_t would be undefined. In range, 13.9 gives 13 and -1.7 gives -1.
    if (!(value == value))
        return 0;
    if (value >= 32767.0f)
        return 32767;
    if (value <= -32768.0f)
        return -32768;
    return static_cast<int16_t>(std::trunc(value));
}

// The calling thread's Java application, or null.
Java::PGApplication* JavaApplication()
{
    CApplication* application = CApplication::ApplicationFromThread();
    return application ? application->GetJavaApplication() : nullptr;
}

// Low byte first whatever the machine's own order: 0x1234 is stored as 34 12.
void Put16(uint8_t* at, uint16_t value)
{
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void Put32(uint8_t* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}

} // namespace

// Makes the table reach code last, inclusive, and never shrinks it. On failure realloc leaves the
// old block alone, so the table and its count stay valid together.
bool CFont::GrowWidths(uint32_t last)
{
    if (last < m_widthCount)
        return true;
    const uint32_t count = last + 1;
    auto* widths = static_cast<int16_t*>(VornPrivateHeap().realloc(m_pWidths, count * sizeof(int16_t)));
    if (!widths)
        return false;
    // New slots are marked so that MeasureWidth can tell a gap from a real width of 0.
    for (uint32_t code = m_widthCount; code < count; ++code)
        widths[code] = kUnloaded;
    m_pWidths = widths;
    m_widthCount = count;
    return true;
}

// Without a Java application or metrics this still answers VR_OK and leaves the height at 0, so a
// later call tries again. VR_OUT_OF_MEMORY comes only from growing the width table.
uint32_t CFont::LoadMetrics()
{
    VornGlobalLock lock;
    if (m_height != 0)
        return VR_OK;
    Java::PGApplication* javaApp = JavaApplication();
    // Asks with the values in force, after any substitution. The size loses its fraction: 8.25 is
    // requested as 8.
    Java::PGFontMetrics* metrics =
        javaApp ? javaApp->createFontMetrics(m_pNameInForce, static_cast<int32_t>(m_sizeInForce), m_boldInForce != 0,
                                             m_italicInForce != 0, 0, kCachedCodes - 1)
                : nullptr;
    if (!metrics)
        return VR_OK;
    const Java::FontMetricsFields& fields = metrics->getFields();
    m_aveCharWidth = Metric(fields.tmAveCharWidth);
    m_breakChar = static_cast<uint32_t>(fields.tmBreakChar);
    m_defaultChar = static_cast<uint32_t>(fields.tmDefaultChar);
    m_overhang = Metric(fields.tmOverhang);
    // Multiplied before truncation to keep the fraction's share: an average of 6.6 gives 52 here,
    // where eight times the truncated 6 would be 48.
    m_eightAveWidths = Metric(fields.tmAveCharWidth * 8);
    m_ascent = Metric(fields.tmAscent);
    m_descent = Metric(fields.tmDescent);
    m_externalLeading = Metric(fields.tmExternalLeading);
    m_internalLeading = Metric(fields.tmInternalLeading);
    m_lastChar = kCachedCodes - 1;
    if (!GrowWidths(kCachedCodes - 1)) {
        delete metrics;
        return VR_OUT_OF_MEMORY;
    }
    // Only what the Java side answered is taken; a short answer leaves the rest at 0.
    const int32_t answered = metrics->getCharWidthCount();
    for (uint32_t code = 0; code < kCachedCodes; ++code)
        m_pWidths[code] = static_cast<int32_t>(code) < answered ? static_cast<int16_t>(metrics->getCharWidths()[code]) : 0;
    if (m_lastLoaded < kCachedCodes - 1)
        m_lastLoaded = kCachedCodes - 1;
    // Set last, since a nonzero height is what tells later calls that everything above is in
    // place.
    m_height = Metric(fields.tmHeight);
    delete metrics;
    return VR_OK;
}

// Answers 14 while no usable height is known, so layout does not divide or step by zero; the other
// getters answer their field as it stands.
int16_t CFont::GetHeight()
{
    if (m_height < 1)
        LoadMetrics();
    return m_height < 1 ? kHeightWithoutMetrics : m_height;
}

int16_t CFont::GetAscent()
{
    if (m_height < 1)
        LoadMetrics();
    return m_ascent;
}

int16_t CFont::GetDescent()
{
    if (m_height < 1)
        LoadMetrics();
    return m_descent;
}

int16_t CFont::GetAveCharWidth()
{
    if (m_height < 1)
        LoadMetrics();
    return m_aveCharWidth;
}

int32_t CFont::GetAveCharWidthInt()
{
    return GetAveCharWidth();
}

int16_t CFont::GetExternalLeading()
{
    if (m_height < 1)
        LoadMetrics();
    return m_externalLeading;
}

int16_t CFont::GetInternalLeading()
{
    if (m_height < 1)
        LoadMetrics();
    return m_internalLeading;
}

// Answers the width of a code, 0 for one beyond m_lastChar and -1 when it cannot be loaded.
// GetCharWidth turns that -1 into 0.
int32_t CFont::MeasureWidth(uint32_t code)
{
    if (code > m_lastChar)
        return 0;
    if (code >= m_widthCount || m_pWidths[code] == kUnloaded) {
        // A run of codes at once, as far as 1000 beyond what is loaded; a code further out alone.
        const uint32_t next = m_lastLoaded + 1;
        uint32_t first = code;
        uint32_t last = code;
        // With m_lastLoaded at 255 and m_lastChar at 5000, code 300 loads 256 to 1256 in one
        // request. Code 2000 is too far out and is loaded alone; m_lastLoaded then becomes 2000,
        // and a code skipped in between is later loaded alone as well.
        if (code >= next && code - next < 1000) {
            first = next;
            last = m_lastChar < next + 1000 ? m_lastChar : next + 1000;
        }
        if (LoadWidthRange(nullptr, first, last) != VR_OK || code >= m_widthCount)
            return -1;
    }
    return m_pWidths[code];
}

int16_t CFont::GetCharWidth(uint32_t code)
{
    const int32_t width = MeasureWidth(code);
    return width < 0 ? 0 : static_cast<int16_t>(width);
}

// Loads the widths of first to last, both included, replacing any already held, and also writes
// them to stream when one is given. The Java side is asked before the lock is taken; the table is
// changed under it. Missing metrics are answered as VR_OUT_OF_MEMORY.
uint32_t CFont::LoadWidthRange(CWriteDataStream* stream, uint32_t first, uint32_t last)
{
    if (first > last || last > kMaxWidthCode)
        return VR_VALUE_OUT_OF_RANGE;
    Java::PGApplication* javaApp = JavaApplication();
    Java::PGFontMetrics* metrics =
        javaApp ? javaApp->createFontMetrics(m_pNameInForce, static_cast<int32_t>(m_sizeInForce), m_boldInForce != 0,
                                             m_italicInForce != 0, static_cast<int32_t>(first),
                                             static_cast<int32_t>(last))
                : nullptr;
    if (!metrics)
        return VR_OUT_OF_MEMORY;
    {
        VornGlobalLock lock;
        if (!GrowWidths(last)) {
            delete metrics;
            return VR_OUT_OF_MEMORY;
        }
        // Only what the Java side answered is taken; a short answer leaves the rest at 0.
        const uint32_t answered = metrics->getCharWidthCount() > 0 ? static_cast<uint32_t>(metrics->getCharWidthCount()) : 0;
        for (uint32_t code = first; code <= last; ++code) {
            // The answer's widths count from first, not from code 0: for a range from 300, code
            // 302 takes entry 2.
            const uint32_t i = code - first;
            m_pWidths[code] = i < answered ? static_cast<int16_t>(metrics->getCharWidths()[i]) : 0;
        }
        if (last > m_lastLoaded)
            m_lastLoaded = last;
    }
    delete metrics;
    if (stream)
        WriteCharWidths(stream, first, last);
    return VR_OK;
}

// Writes a flag byte and then the widths, one byte apiece if all are below 256, otherwise 16 bits
// apiece. Widths 5 and 6 give the bytes 1, 5, 6; a 300 among them sets the flag to 0 and widens
// every entry. A range outside the table writes nothing.
void CFont::WriteCharWidths(CWriteDataStream* stream, uint32_t first, uint32_t last) const
{
    if (first > last || last >= m_widthCount)
        return;
    bool narrow = true;
    for (uint32_t code = first; code <= last && narrow; ++code)
        narrow = m_pWidths[code] < 256;
    stream->WriteByte(narrow ? 1 : 0);
    for (uint32_t code = first; code <= last; ++code) {
        if (narrow)
            stream->WriteByte(static_cast<uint8_t>(m_pWidths[code]));
        else
            stream->WriteUInt16(static_cast<uint16_t>(m_pWidths[code]));
    }
}

uint32_t CFont::GetMetricsParam(DskParam* param)
{
    if (m_height == 0)
        LoadMetrics();
    // Packed without padding, so the offsets are part of the format. The fixed part is 21 bytes,
    // the native handle adds 8 unless this is a thin client, and the flag and 256 widths follow.
    // That makes 286 bytes when narrow and 542 when wide, or 278 and 534 for a thin client. The
    // block must hold the largest, but just the bytes used are sent.
    uint8_t block[kMetricsBlockSize] = {};
    Put16(block + 0, static_cast<uint16_t>(m_aveCharWidth));
    Put32(block + 2, m_breakChar);
    Put32(block + 6, m_defaultChar);
    Put16(block + 10, static_cast<uint16_t>(m_eightAveWidths));
    Put32(block + 12, m_lastChar);
    Put16(block + 16, static_cast<uint16_t>(m_overhang));
    Put16(block + 18, static_cast<uint16_t>(m_height));
    block[20] = m_substituted;
    uint32_t at = 21;
    if (!g_isThinClient) {
        Put32(block + at, static_cast<uint32_t>(m_nativeHandle));
        Put32(block + at + 4, static_cast<uint32_t>(m_nativeHandle >> 32));
        at += 8;
    }
    // Codes the table does not hold count as 0.
    auto width = [this](uint32_t code) -> int16_t { return code < m_widthCount ? m_pWidths[code] : 0; };
    bool narrow = true;
    for (uint32_t code = 0; code < kCachedCodes && narrow; ++code)
        narrow = width(code) < 256;
    block[at++] = narrow ? 1 : 0;
    for (uint32_t code = 0; code < kCachedCodes; ++code) {
        if (narrow) {
            block[at++] = static_cast<uint8_t>(width(code));
        } else {
            Put16(block + at, static_cast<uint16_t>(width(code)));
            at += 2;
        }
    }
    return SetParamBinary(param, block, at);
}
