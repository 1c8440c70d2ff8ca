// Connecting a thin-client application to its server: the connection, the hand-shake with its checks
// and an optional redirection, the encryption, the keep-alive timer and the read thread; and the end of
// all of it when the application goes.
#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "applic/ServerConnection.h"

#include "applic/CApplication.h"
#include "applic/RunTimeState.h"
#include "datastrm/CWriteDataStream.h"
#include "applic/DialogueTrace.h"
#include "general/DskParamOps.h"
#include "applic/GlobalObjects.h"
#include "general/MessageTexts.h"
#include "general/ProcessFlags.h"
#include "applic/ProgramLog.h"
#include "applic/ReportError.h"
#include "general/ResultCodes.h"
#include "thintcp/ThinTcpConnection.h"
#include "thintcp/ThinTcpHello.h"
#include "thintcp/ThinTcpSsl.h"
#include "applic/WindowTimers.h"
#include "vomos/DllDesc.h"
#include "vomos/Event.h"
#include "vomos/OSIdentification.h"
#include "vomos/ServicePort.h"
#include "vomos/ThreadMutex.h"
#include "vomos/IniSettings.h"
#include "vomos/VomLog.h"
#include "vomos/XHeap.h"
#include "vomutil/DskParam.h"
#include "vomutil/MessageText.h"
#include "win32/Error.h"
#include "win32/Time.h"
#include "win32/Winsock.h"

namespace {

constexpr const char* kSection = "VornThinClient";
constexpr uint32_t kMinimumKeepAliveMs = 60000;
// The identity a server of unknown kind reports.
constexpr uint32_t kUnknownServerOs = 40;
constexpr const char* kInitiationFailed = "Thin client initiation failed.";
constexpr std::size_t kMaxHandlerLibrary = 261;
constexpr std::size_t kMaxLocalAddress = 16;
// What the initialisation handler is given: a zeroed record in, an Integer out.
constexpr uint32_t kHandlerInputBytes = 528;

void statusText(CApplication& application, uint32_t number)
{
    char text[VOM_MESSAGE_TEXT_MAX + 1] = {};
    if (vomGetMessageText(number, text, sizeof text) != 0)
        application.SetStatusText("Unknown message Number");
    else
        application.SetStatusText(text);
}

// Trace level for the server: "all" and "true" ask it for everything.
uint8_t serverTraceLevel()
{
    const std::string value = getIniFileStringParam(kSection, "TraceAppServer", "false");
    return strcasecmp(value.c_str(), "all") == 0 || strcasecmp(value.c_str(), "true") == 0 ? 2 : 0;
}

void copyText(char* to, std::size_t size, const char* from)
{
    std::snprintf(to, size, "%s", from ? from : "");
}

// A server of another version may be dealt with by a library the site names: its entry
// "initializationHandler" answers 0 when it has handled the difference.
bool runInitializationHandler(const std::string& name)
{
    ProgramLog().info("Calling initializationHandler library (%s) due to App Server version difference", name.c_str());
    DllDesc library(name.c_str(), true);
    static const uint8_t zeros[kHandlerInputBytes] = {};
    DskParam in;
    MakeParamBinaryBlock(&in, const_cast<uint8_t*>(zeros), sizeof zeros);
    DskParam out;
    MakeParamInteger(&out, 0, DSK_MODE_OUTPUT);
    const uint32_t result = library.callFunction("initializationHandler", &in, &out);
    if (result == VR_OK)
        return true;
    ProgramLog().log("InitializationHandler library (%s) missing or entry point not found, error %u, osError %u $",
                     name.c_str(), unsigned(result), unsigned(GetLastError()));
    return false;
}

} // namespace

bool CServerConnection::Connect()
{
    if (!g_isThinClient)
        return true;
    statusText(m_application, MessageText::ConnectingToServer);
    // A connection that cannot be made leaves its code for the runtime: the process's exit status.
    auto failed = [this](uint32_t code) {
        m_application.SetStartResult(code);
        return false;
    };

    m_pReadEvent = new (std::nothrow) Event(true, true);
    m_pInputEvent = new (std::nothrow) Event(true, false);
    if (!m_pReadEvent || !m_pInputEvent) {
        ReportError(0xFFFFFFFF, VR_OUT_OF_MEMORY, nullptr, nullptr);
        return failed(VR_OUT_OF_MEMORY);
    }
    uint32_t error = StartWinsock();
    if (error != VR_OK) {
        // A restarted application has no user waiting at a start-up form: the server error box says it.
        if (m_application.IsRestarted())
            m_application.ShowServerError(nullptr, error, false, true);
        else
            ReportError(0xFFFFFFFF, error, nullptr, nullptr);
        return failed(error);
    }
    if (!m_pTrace)
        m_pTrace = new (std::nothrow) CDialogueTrace();
    if (m_pTrace)
        m_pTrace->Open();

    m_reconnectAllowed = getIniFileBooleanParam(kSection, "AttemptReconnect", true);
    ThinTcpHello hello;
    ThinTcpHelloPrepareClient(&hello);
    hello.requestKind = HELLO_REQUEST_CONNECT;
    hello.osIdentity = VomOs::OSIdentification::getMyId();
    m_startTick = hello.words[1];
    hello.compression = AppRunTime()->GetUseCompression() ? 1 : 0;
    hello.downloadState = g_automaticDownload;
    hello.attemptReconnect = m_reconnectAllowed ? 1 : 0;
    hello.serverTrace = serverTraceLevel();
    hello.hasListOrRedirect = g_automaticDownload != 2 ? 1 : 0;
    hello.port = AppRunTime()->GetServerPort();
    std::memcpy(hello.uuid, AppRunTime()->GetAppServerUuid(), sizeof hello.uuid);
    copyText(hello.encryption, sizeof hello.encryption, AppRunTime()->GetEncryptionHookLibrary().c_str());
    copyText(hello.schema, sizeof hello.schema, m_application.GetSchemaName());
    copyText(hello.application, sizeof hello.application, m_application.GetName());
    if (g_automaticDownload != 2) {
        // The build of each client file found here, so that the server knows what to send.
        uint32_t patches[VomOs::OS_DOWNLOAD_FILE_COUNT] = {};
        VomOs::OSIdentification::osGetHandshakePatchNumbers(patches);
        static_assert(VomOs::OS_DOWNLOAD_FILE_COUNT == HELLO_MAX_PATCHES);
        std::memcpy(hello.patches, patches, sizeof patches);
        hello.patchCount = HELLO_MAX_PATCHES;
    }
    copyText(hello.host, sizeof hello.host, AppRunTime()->GetAppServer().c_str());
    if (g_automaticDownload == 1) {
        vosGetProfileString(nullptr, kSection, "DownLoadVersion", "", hello.downloadVersion,
                            sizeof hello.downloadVersion);
        vosGetProfileString(nullptr, kSection, "PreDownLoadVersion", "", hello.preDownloadVersion,
                            sizeof hello.preDownloadVersion);
    }

    ThinTcpHello server;
    // The socket's own address goes with the record; without it the connection cannot be set up.
    bool addressKnown = true;
    auto exchange = [&]() -> uint32_t {
        char local[kMaxLocalAddress + 1] = {};
        if (!m_pConnection->LocalAddress(local, sizeof local)) {
            addressKnown = false;
            return VR_CONNECT_FAILED;
        }
        copyText(hello.ipAddress, sizeof hello.ipAddress, local);
        if (m_pConnection->State() != TCP_CONNECTED)
            return VR_NOT_CONNECTED;
        const uint32_t written = m_pConnection->WriteFirst(&hello);
        return written != VR_OK ? written : m_pConnection->ReadFirst(&server);
    };
    auto refuseConnection = [&](uint32_t code) {
        if (m_pConnection)
            m_pConnection->Close();
        ReportError(0xFFFFFFFF, code, nullptr, nullptr);
        return failed(code);
    };
    error = exchange();
    if (!addressKnown)
        return refuseConnection(VR_CONNECT_FAILED);

    if (error == VR_OK && server.hasListOrRedirect && server.host[0]) {
        if (server.host[0] == '*') {
            ProgramLog().log("Error occurred during attempting redirection: %s", server.host + 1);
            return refuseConnection(VR_CONNECT_FAILED);
        }
        ProgramLog().log("Redirect connection to another application server: %s", server.host);
        // Room for a relay's host name, which may be longer than the redirection's.
        char target[257] = {};
        std::memcpy(target, server.host, std::strlen(server.host) < 200 ? std::strlen(server.host) : 200);
        char* comma = std::strchr(target, ',');
        // The rest is a port number or a service name.
        uint16_t port = comma ? vosServbyname(comma + 1, "tcp") : 0;
        if (!comma || comma == target || port == 0) {
            ProgramLog().log("Error occurred during attempting redirection: %s", server.host);
            return refuseConnection(VR_CONNECT_FAILED);
        }
        *comma = '\0';
        hello.hasListOrRedirect = 0;
        GiveUpTransport();
        ReplaceConnection(nullptr);
        if (strncasecmp(AppRunTime()->GetEncryptionHookLibrary().c_str(), "SSL_TLS", 7) == 0) {
            // Through a relay the new server becomes the relay's target.
            SslTlsLibrary* ssl = GetSslTlsLibrary(kSection);
            if (!ssl || !ThinTcpConnection::ApplySslNetworkInfo(ssl, target, sizeof target, &port, true)) {
                ProgramLog().log("Error occurred during attempting redirection: %s", server.host);
                ReportError(0xFFFFFFFF, VR_CONNECT_FAILED, nullptr, nullptr);
                return failed(VR_CONNECT_FAILED);
            }
        }
        AppRunTime()->SetConnectedServer(target);
        AppRunTime()->SetServerPort(port);
        error = StartWinsock();
        if (error == VR_OK) {
            error = exchange();
            if (!addressKnown)
                return refuseConnection(VR_CONNECT_FAILED);
        }
    }

    // A record of no kind at all comes from a server too old to know the hand-shake.
    if (error == VR_NOT_A_SERVER && server.kind == 0)
        return refuseConnection(VR_SERVER_TOO_OLD);
    if (error == VR_OK && server.version[0] < 5 && server.version[0] != 9) {
        ReportError(0xFFFFFFFF, VR_SERVER_TOO_OLD, nullptr, nullptr);
        return failed(VR_SERVER_TOO_OLD);
    }

    bool downloadRequired = false;
    bool preDownloadOffered = false;
    if (error == VR_OK) {
        downloadRequired = server.downloadState == 1;
        preDownloadOffered = server.preDownload != 0;
        m_installerLog = server.installerLog != 0;
        m_downloadDigests = server.downloadDigests != 0;
        m_serverSessionNumber = server.reconnectValue;
        const uint32_t half = server.serverTimeout / 2;
        m_keepAliveInterval = half < kMinimumKeepAliveMs ? kMinimumKeepAliveMs : half;
        m_reconnectAllowed = server.attemptReconnect != 0;
        if (g_automaticDownload != 2)
            std::memcpy(AppRunTime()->GetAppServerUuidPtr(), server.uuid, sizeof server.uuid);
    }

    if (error == VR_OK || downloadRequired) {
        SetWindowTimer(nullptr, TIMER_KEEP_ALIVE, m_keepAliveInterval);
        m_lastWriteTime = GetTickCount();

        if (error == VR_OK && server.result == VR_CLIENT_MUST_BE_REPLACED) {
            char text[VOM_MESSAGE_TEXT_MAX + 1] = {};
            vomGetMessageText(VR_CLIENT_MUST_BE_REPLACED, text, sizeof text);
            if (StartMessageInstaller(text) != 0)
                return refuseConnection(VR_CLIENT_MUST_BE_REPLACED);
            if (m_pConnection)
                m_pConnection->Close();
            return failed(VR_CLIENT_MUST_BE_REPLACED);
        }
        // The server's own verdict on this client: any refusal of its stands (a download it requires
        // still goes ahead below).
        if (error == VR_OK && server.result == VR_OK && server.osIdentity == kUnknownServerOs)
            error = VR_NOT_A_SERVER;
        else if (error == VR_OK && server.result != VR_OK)
            error = server.result;
        m_receiverFlag = server.charWidth;
        m_receiverMarker = server.byteOrder;
        const uint32_t verified = ThinTcpHelloVerify(hello, server, &m_sessionValue);
        if (error == VR_OK)
            error = verified;
        if (server.encryption[0]) {
            const uint32_t set = m_pConnection->SetEncryption(server.encryption, m_sessionValue);
            if (error == VR_OK)
                error = set;
        }
        if (error == VR_OK && g_automaticDownload != 2) {
            uint8_t identity[8];
            std::memcpy(identity, server.cacheId, sizeof identity);
            AppRunTime()->DiscardCachedPictures(identity);
        }
    }

    if (error != VR_OK) {
        std::string handler = getIniFileStringParam(kSection, "InitializationHandlerLibrary", "");
        if (handler.size() > kMaxHandlerLibrary)
            handler.resize(kMaxHandlerLibrary);
        if (!handler.empty() && error == VR_NOT_A_SERVER && !downloadRequired) {
            if (m_pConnection)
                m_pConnection->Close();
            // The handler has dealt with the difference: nothing more to say.
            if (runInitializationHandler(handler))
                return failed(error);
            ReportError(0xFFFFFFFF, error, kInitiationFailed, nullptr);
            return failed(error);
        }
        if (!downloadRequired) {
            if (m_pConnection)
                m_pConnection->Close();
            ReportError(0xFFFFFFFF, error, kInitiationFailed, nullptr);
            return failed(error);
        }
    }

    g_automaticDownload = 2;
    if (!StartReadThread()) {
        ReportError(GetLastError(), 0, "Thin client read thread start failed.", nullptr);
        return failed(VR_CONNECT_FAILED);
    }
    if (downloadRequired ? !DownloadUnderLock() : preDownloadOffered && !PreDownloadUnderLock())
        return failed(VR_CONNECT_FAILED);
    statusText(m_application, MessageText::InitializingApplication);
    return true;
}
