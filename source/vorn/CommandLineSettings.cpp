/*
 * Reads the start-up keys, falling back on other sections for some of them, and decides between
 * thin-client and standard mode. LoadNames has to run first: it fills the fields, picks the mode
 * and checks application and schema. LoadServer then relies on that mode to check either the port
 * and address or the server mode and path. Both log their own failure and return its code, and
 * Load stops at the first.
 */
#include "vorn/CommandLineSettings.h"

#include "applic/ErrorMessage.h"
#include "vomos/IniFile.h"
#include "vomos/IniSettings.h"
#include "vomos/ServicePort.h"

#include <string>

const CommandLineKey g_commandLineKeys[] = {
    {"newCopy", "true or false: start a new copy of the client (read, kept for the platform)"},
    {"thinClient", "true or false: thin-client mode; when absent the mode follows from the other keys"},
    {"appServer", "host name or address of the application server"},
    {"AppServerPort", "TCP port of the application server: a number or a service name"},
    {"schema", "schema name (applications Vorn and VornTranslator default to VornSchema)"},
    {"app", "application name, at most 30 characters"},
    {"path", "database path (standard mode)"},
    {"server", "server mode in standard mode: SingleUser, MultiUser, ReadOnlyUser or their older names"},
};
const std::size_t g_commandLineKeyCount = sizeof g_commandLineKeys / sizeof g_commandLineKeys[0];

namespace {

constexpr const char* kCommandLine = "VornCommandLine";
constexpr const char* kThinClient = "VornThinClient";
constexpr std::size_t kMaxAppName = 30;

// A command-line string read into a buffer of the given size, as the platform's readers are given one.
std::string readString(const char* section, const char* key, const char* defaultValue, std::size_t size, bool flag)
{
    std::string buffer(size, '\0');
    const std::size_t length = getIniFileStringParam(section, key, defaultValue, buffer.data(), size, flag);
    // The buffer starts out full of nuls, so it is cut to the length the reader reports; otherwise
    // the callers' empty() tests would never find a missing value.
    buffer.resize(length);
    return buffer;
}

} // namespace

void LogStartupError(VRESULT number, const char* extra)
{
    ShowErrorMessage(0, number, extra);
}

void CCommandLineSettings::ReadKeys()
{
    // "newCopy" is read and not used.
    getIniFileBooleanParam(kCommandLine, "newCopy", true, false);
    m_thinClient = getIniFileBooleanParam(kCommandLine, "thinClient", false, false, &m_thinClientGiven);
    m_appServer = getIniFileStringParam(kCommandLine, "appServer", "");
    // The second section is asked only when the command line holds no text at all. A text that
    // resolves to port 0 gets its second chance in ValidateThinClient.
    std::string port = readString(kCommandLine, "AppServerPort", "", 512, false);
    if (port.empty())
        port = readString(kThinClient, "AppServerPort", "", 512, false);
    m_port = vosServbyname(port.c_str(), "tcp");
    m_schema = readString(kCommandLine, "schema", "", 40, false);
    // Room for more than kMaxAppName, so that a name of 35 characters is refused by ValidateNames
    // instead of being cut to fit.
    m_app = readString(kCommandLine, "app", "", 40, false);
    if (!m_thinClient || m_appServer.empty() || m_port == 0) {
        m_path = readString(kCommandLine, "path", "", 260, false);
        m_server = readString(kCommandLine, "server", "", 40, false);
    }
}

void CCommandLineSettings::ChooseMode()
{
    // An explicit "thinClient" decides alone.
    if (m_thinClientGiven)
        return;
    // Server and port together win even over a given path; a path or server mode without them
    // means standard mode, and none of these keys at all means thin client.
    if (!m_appServer.empty() && m_port != 0)
        m_thinClient = true;
    else
        m_thinClient = m_server.empty() && m_path.empty();
}

VRESULT CCommandLineSettings::ValidateNames()
{
    if (m_app.empty())
        return VR_APP_NAME_MISSING;
    if (m_app.size() > kMaxAppName)
        return VR_APP_NAME_INVALID;
    if (m_schema.empty() && (vosSameName(m_app, "Vorn") || vosSameName(m_app, "VornTranslator")))
        m_schema = "VornSchema";
    if (m_schema.empty())
        return VR_SCHEMA_MISSING;
    return VR_OK;
}

VRESULT CCommandLineSettings::ValidateThinClient()
{
    if (m_port == 0) {
        const std::string port = readString(kThinClient, "AppServerPort", "", 512, false);
        // No text in the section is reported as missing; a text that still resolves to 0 is
        // reported below as invalid.
        if (port.empty())
            return VR_PORT_MISSING;
        m_port = vosServbyname(port.c_str(), "tcp");
    }
    if (m_port == 0)
        return VR_PORT_INVALID;
    if (m_appServer.empty())
        m_appServer = readString(kThinClient, "AppServer", "", 256, false);
    return VR_OK;
}

VRESULT CCommandLineSettings::ValidateStandard()
{
    std::string server = m_server;
    if (server.empty())
        server = readString("Vorn", "server", "SingleUser", 40, true);
    bool named = true;
    if (vosSameName(server, "localServer") || vosSameName(server, "SingleUser"))
        m_serverMode = "SingleUser";
    else if (vosSameName(server, "remoteServer") || vosSameName(server, "MultiUser"))
        m_serverMode = "MultiUser";
    else if (vosSameName(server, "localReadOnlyServer") || vosSameName(server, "ReadOnlyUser"))
        m_serverMode = "ReadOnlyUser";
    else {
        // An unknown name is kept as it stands and needs no path; only the three known modes
        // require one.
        m_serverMode = server;
        named = false;
    }
    if (m_path.empty() && named)
        return VR_PATH_MISSING;
    return VR_OK;
}

VRESULT CCommandLineSettings::LoadNames()
{
    ReadKeys();
    ChooseMode();
    const VRESULT result = ValidateNames();
    if (result != VR_OK)
        LogStartupError(result);
    return result;
}

VRESULT CCommandLineSettings::LoadServer()
{
    const VRESULT result = m_thinClient ? ValidateThinClient() : ValidateStandard();
    if (result != VR_OK)
        LogStartupError(result);
    return result;
}

VRESULT CCommandLineSettings::Load()
{
    const VRESULT result = LoadNames();
    return result != VR_OK ? result : LoadServer();
}
