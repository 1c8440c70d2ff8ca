#pragma once
// The start-up's command-line keys: reading them (with the ini file's fall-backs), the choice of thin-client
// or standard mode, and their validation, as the runtime's start-up takes them.
#include "general/ResultCodes.h"

#include <cstddef>
#include <cstdint>
#include <string>

struct CommandLineKey {
    const char* name;
    const char* description;
};

// The keys of the section "VornCommandLine", in the order --help lists them.
extern const CommandLineKey g_commandLineKeys[];
extern const std::size_t g_commandLineKeyCount;

class CCommandLineSettings {
public:
    // Reads the keys, chooses the mode and validates: the application and schema names, then in thin mode
    // the port and server, in standard mode the server mode and path. Answers 0 or the failure's code,
    // which is logged.
    VRESULT Load();
    // The same in two steps, as the start-up takes them: the keys, the mode and the names, then the
    // server of the chosen mode.
    VRESULT LoadNames();
    VRESULT LoadServer();

    bool IsThinClient() const { return m_thinClient; }
    bool ThinClientGiven() const { return m_thinClientGiven; }
    const std::string& AppServer() const { return m_appServer; }
    uint16_t Port() const { return m_port; }
    const std::string& Schema() const { return m_schema; }
    const std::string& App() const { return m_app; }
    const std::string& Path() const { return m_path; }
    const std::string& ServerMode() const { return m_serverMode; }

private:
    void ReadKeys();
    void ChooseMode();
    VRESULT ValidateNames();
    VRESULT ValidateThinClient();
    VRESULT ValidateStandard();

    bool m_thinClient = false;
    bool m_thinClientGiven = false;
    std::string m_appServer;
    uint16_t m_port = 0;
    std::string m_schema;
    std::string m_app;
    std::string m_path;
    std::string m_server;
    std::string m_serverMode;
};

// Shows a start-up failure as the program reports errors (ShowErrorMessage): "<Error text>= <number> :
// <its text>", then the given text.
void LogStartupError(VRESULT number, const char* text = nullptr);
