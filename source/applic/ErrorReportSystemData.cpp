// The client system data block: colours, metrics, the system's version, screens, time and locale, sent
// at sign-on and whenever the system's settings change.
#include <cstdint>
#include <memory>
#include <vector>

#include "applic/AppRuntime.h"
#include "applic/CApplication.h"
#include "datastrm/CWriteDataStream.h"
#include "general/ProcessFlags.h"
#include "applic/ProgramLog.h"
#include "general/Rect.h"
#include "general/ResultCodes.h"
#include "general/SystemValues.h"
#include "general/TimeStamp.h"
#include "drawkit/PGRuntime.h"
#include "vomutil/DskParam.h"
#include "vomos/IniSettings.h"
#include "vomos/Locale.h"
#include "vomos/LocaleTime.h"
#include "vomos/SystemInfo.h"
#include "vomos/VomLog.h"

namespace {

constexpr uint32_t kDialogBaseUnits = 0x00100008; // 8 across, 16 down
constexpr uint8_t kStringField = 25;
constexpr uint8_t kEmptyField = 36;
constexpr uint32_t kMaxMonitors = 9;
constexpr int32_t kWindowsNtPlatform = 2;
constexpr uint32_t kBlockRoom = 400;
constexpr uint8_t kSerializedLocale = 11;
constexpr uint32_t REQ_SET_CLIENT_SYSTEM_DATA = 22;

void writeStringField(CWriteDataStream& stream, const char* text)
{
    if (!text || !*text) {
        stream.WriteByte(kEmptyField);
        return;
    }
    stream.WriteByte(kStringField);
    stream.WriteStringAsUTF8(text);
}

void writeRect(CWriteDataStream& stream, const Rect& rect)
{
    stream.WriteUInt32(static_cast<uint32_t>(rect.left));
    stream.WriteUInt32(static_cast<uint32_t>(rect.top));
    stream.WriteUInt32(static_cast<uint32_t>(rect.right));
    stream.WriteUInt32(static_cast<uint32_t>(rect.bottom));
}

// Days since 1970-01-01 of a civil date.
int64_t daysFromCivil(int64_t year, uint32_t month, uint32_t day)
{
    year -= month <= 2 ? 1 : 0;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The current local time as the platform's time stamp.
TimeStamp currentTimeStamp()
{
    VosTime utc;
    vosGetSystemTime(utc);
    TimeStamp stamp{};
    stamp.date = static_cast<uint32_t>(daysFromCivil(utc.year, utc.month, utc.day));
    stamp.milliseconds = ((utc.hour * 60u + utc.minute) * 60u + utc.second) * 1000u + utc.milliseconds;
    AddLocalTimeBias(stamp);
    return stamp;
}

void writeMonitors(CWriteDataStream& stream, Java::PGRuntime* runtime)
{
    // TODO: a compact application with the compact screen size set describes that one screen; the compact
    // screen size comes with the forms.
    uint32_t count = runtime ? runtime->getNumberOfMonitors() : 0;
    if (count > kMaxMonitors)
        count = kMaxMonitors;
    stream.WriteUInt16(static_cast<uint16_t>(count));
    for (uint32_t i = 0; i < count; ++i) {
        Rect bounds{};
        Rect work{};
        runtime->getMonitorBounds(static_cast<int32_t>(i), bounds);
        runtime->getMonitorWorkBounds(static_cast<int32_t>(i), work);
        stream.WriteByte(bounds.left == 0 && bounds.top == 0 ? 1 : 0);
        writeRect(stream, bounds);
        writeRect(stream, work);
    }
}

// Item 17 with the locale: its id, the byte 11 and the serialised locale counted; 0 alone when it is empty.
uint32_t writeUserLocale(CWriteDataStream& stream)
{
    std::unique_ptr<NlsLocale> locale(NlsLocale::CreateUserLocale());
    if (!locale)
        return VR_OUT_OF_MEMORY;
    std::vector<uint8_t> bytes;
    const uint32_t error = locale->Serialize(bytes);
    if (error != 0) {
        ProgramLog().log("NlsLocale Serialize failed: error %u", error);
        stream.WriteUInt32(0);
        return error;
    }
    if (bytes.empty()) {
        stream.WriteUInt32(0);
        return VR_OK;
    }
    stream.WriteUInt32(locale->Lcid());
    stream.WriteByte(kSerializedLocale);
    stream.WriteUInt32(static_cast<uint32_t>(bytes.size()));
    stream.WriteBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return VR_OK;
}

} // namespace

uint32_t CApplication::SerializeLocale(CWriteDataStream& stream, bool withLocale)
{
    if (stream.Capacity() == 0)
        return VR_OUT_OF_MEMORY;
    Java::PGRuntime* runtime = AppJavaRuntime();
    const int32_t resolution = runtime ? runtime->getScreenResolution() : 0;
    SetScreenResolution(resolution);
    // TODO: the print library's form resolution (SetFormDPI 96 by 96) is set here once that library exists.
    VosVersionInfo version;
    vosGetVersion(version);

    // The cache is refilled with what the server is told; it stays off while it is, and without a Java
    // runtime there is nothing to keep.
    SetSystemValueCacheOn(false);
    for (int32_t i = 0; i < kSystemColorCount; ++i) {
        const uint32_t color = runtime ? runtime->getSystemColor(i) : 0;
        CacheSystemColor(i, color);
        stream.WriteUInt32(color);
    }
    for (int32_t i = 0; i < kSystemMetricCount; ++i) {
        const uint32_t metric = runtime ? runtime->getSystemMetrics(i) : 0;
        CacheSystemMetric(i, metric);
        stream.WriteUInt32(metric);
    }
    if (runtime)
        SetSystemValueCacheOn(true);

    stream.WriteUInt32(kDialogBaseUnits);
    stream.WriteUInt32(version.platformId == kWindowsNtPlatform ? vosGetThreadLocale() : intlGetDefaultLocaleId());
    // The version record: its text, then a second text this system does not have.
    writeStringField(stream, version.text.c_str());
    writeStringField(stream, nullptr);
    // The platform id and six numbers: major, minor, build and three this system leaves 0.
    stream.WriteUInt32(static_cast<uint32_t>(version.platformId));
    stream.WriteUInt32(version.major);
    stream.WriteUInt32(version.minor);
    stream.WriteUInt32(version.build);
    for (int i = 0; i < 3; ++i)
        stream.WriteUInt32(0);
    for (int i = 0; i < 4; ++i)
        stream.WriteByte(0);
    stream.WriteUInt32(0);
    stream.WriteUInt32(0);
    stream.WriteUInt32(static_cast<uint32_t>(resolution));
    stream.WriteUInt32(static_cast<uint32_t>(resolution));
    writeMonitors(stream, runtime);

    const TimeStamp now = currentTimeStamp();
    stream.WriteUInt32(now.date);
    stream.WriteUInt32(now.milliseconds);
    // Windows counts the bias as UTC minus local time.
    stream.WriteUInt32(static_cast<uint32_t>(-vosGetLocalTimeBias()));
    stream.WriteUInt32(m_mouseMoveTime);

    stream.WriteBool(getIniFileBooleanParam("VornThinClient", "UseCacheFile", true));
    stream.WriteByte(1);
    stream.WriteBool(runtime && runtime->isHeadless());
    stream.WriteBool(m_compact);
    // TODO: whether font substitutions are defined comes with the font table's "VornFontSubstitutions".
    stream.WriteBool(false);
    stream.WriteByte(0);

    if (!withLocale || !g_isThinClient) {
        stream.WriteUInt32(0);
        return VR_OK;
    }
    return writeUserLocale(stream);
}

uint32_t CApplication::SendClientSystemData()
{
    if (!m_initialized || GetState() != APP_STATE_RUNNING)
        return VR_OK;
    CWriteDataUniversal stream(kBlockRoom);
    const uint32_t result = SerializeLocale(stream, false);
    if (result != VR_OK)
        return result;
    DskParam block;
    stream.MakeBinaryBlockParam(&block);
    return SendRequest(REQ_SET_CLIENT_SYSTEM_DATA, 0, nullptr, nullptr, &block, nullptr, nullptr, true);
}
