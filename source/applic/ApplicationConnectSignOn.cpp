// Signing on once the connection is up: request 29 with the fourteen values that describe the user,
// the application, the client's caches, its locale and the hand-shake's session value.
#include <strings.h>

#include <string>

#include "applic/CApplication.h"
#include "applic/RunTimeState.h"
#include "datastrm/CWriteDataStream.h"
#include "general/DskParamOps.h"
#include "applic/ReportError.h"
#include "general/ProcessFlags.h"
#include "general/ResultCodes.h"
#include "vomos/IniSettings.h"
#include "vomos/SystemInfo.h"
#include "vomutil/DskParam.h"
#include "win32/Thread.h"

namespace {

constexpr uint32_t kRequestSignOn = 29;
constexpr uint32_t kSignOnValues = 14;
constexpr uint32_t kLocaleNotReady = 1459;
constexpr uint32_t kLocaleNotReadyShown = 14178;
constexpr uint32_t kSchemaRefused = 1213;
constexpr uint32_t kAppRefused = 1214;
constexpr uint32_t kQuietRefusal = 1701;
constexpr uint32_t kRequestSetLocale = 24;
// Both cache lists are runs of four words an entry.
constexpr uint32_t kCacheListEntryBytes = 16;

// A cache list as the server reads it: the number of entries, then the entries.
void writeCountedList(CWriteDataUniversal& out, void (CRunTimeState::*writeList)(CWriteDataStream&))
{
    CWriteDataUniversal entries(400);
    (AppRunTime()->*writeList)(entries);
    out.WriteUInt32(entries.GetDataLength() / kCacheListEntryBytes);
    if (entries.GetDataLength() > 0)
        out.WriteBytes(entries.Data(), entries.GetDataLength());
}

} // namespace

bool CApplication::SignOn()
{
    DskParam values[kSignOnValues];
    DskParam* list = AllocateDskParam(DSKPARAMLIST);
    if (!list) {
        m_startResult = VR_OUT_OF_MEMORY;
        return false;
    }
    const bool readOnly = AppRunTime() && strcasecmp(AppRunTime()->GetServerMode().c_str(), "ReadOnlyUser") == 0;
    std::string userName = vosGetUserName();
    if (userName.size() > 260)
        userName.resize(260);
    std::string delta;
    if (m_startupApplication)
        delta = getIniFileStringParam(VOS_COMMAND_LINE_SECTION, "delta", "").substr(0, 31);

    CWriteDataUniversal pictures(400);
    CWriteDataUniversal locale(400);
    CWriteDataUniversal forms(400);
    // The server then sends references to what is cached here in place of the bytes; a standard-mode
    // client has no picture cache of the server's.
    if (AppRunTime() && g_isThinClient)
        writeCountedList(pictures, &CRunTimeState::WriteCachedPictureList);
    if (AppRunTime())
        writeCountedList(forms, &CRunTimeState::WriteCachedFormList);
    SerializeLocale(locale, true);

    MakeParamText(&values[0], const_cast<char*>(m_schemaName.c_str()));
    MakeParamText(&values[1], GetName());
    MakeParamInteger(&values[2], readOnly ? 1 : 0);
    MakeParamInteger(&values[3], m_appNumber);
    MakeParamInteger(&values[4], m_serverAppNumber);
    MakeParamBinaryBlock(&values[5], pictures.Data(), pictures.GetDataLength());
    MakeParamBinaryBlock(&values[6], locale.Data(), locale.GetDataLength());
    MakeParamText(&values[7], userName.data());
    MakeParamBinaryBlock(&values[8], forms.Data(), forms.GetDataLength());
    MakeParamInteger(&values[9], m_connection.GetSessionValue());
    MakeParamInteger(&values[10], 1);
    MakeParamInteger(&values[11], 1234);
    MakeParamBoolean(&values[12], AppRunTime() && AppRunTime()->IsFirstSignOn());
    MakeParamText(&values[13], delta.data());
    list->header = {DSKPARAMLIST, DSK_MODE_INPUT, 0};
    for (uint32_t i = 0; i < kSignOnValues; ++i)
        list->body.list.items[i] = &values[i];
    list->body.list.count = kSignOnValues;

    const uint32_t result = SendRequest(kRequestSignOn, 0, nullptr, nullptr, list, nullptr, nullptr, true);
    // The elements live on this stack: only the list record itself goes back to the heap.
    for (uint32_t i = 0; i < kSignOnValues; ++i)
        list->body.list.items[i] = nullptr;
    list->body.list.count = 0;
    DeleteDskParam(list, 0);

    if (result == VR_OK) {
        m_signedOn = true;
        if (m_kindLetter == 'G' && AppRunTime())
            AppRunTime()->ClearFirstSignOn();
        return true;
    }
    // No request waits for the start data any more, and nothing more is read from this session.
    m_initialized = true;
    m_startResult = result;
    m_connection.RequestClose();
    Sleep(500);
    switch (result) {
    case kLocaleNotReady:
        ReportError(0xFFFFFFFF, kLocaleNotReadyShown, nullptr, nullptr);
        break;
    case kSchemaRefused:
        ReportError(0xFFFFFFFF, kSchemaRefused, nullptr, m_schemaName.c_str());
        break;
    case kAppRefused:
        ReportError(0xFFFFFFFF, kAppRefused, nullptr, GetName());
        break;
    case VR_ABORTED:
    case kQuietRefusal:
    case VR_FORCED_OFF:
        break;
    default:
        if (AppRunTime() && AppRunTime()->IsFirstSignOn())
            ReportError(0xFFFFFFFF, result, nullptr, nullptr);
        break;
    }
    return false;
}

uint32_t CApplication::SendSetLocale()
{
    DskParam changed;
    MakeParamBoolean(&changed, false);
    // The server answers with nothing the client needs.
    SendRequest(kRequestSetLocale, 0, nullptr, nullptr, &changed, nullptr, nullptr, true);
    return VR_OK;
}
