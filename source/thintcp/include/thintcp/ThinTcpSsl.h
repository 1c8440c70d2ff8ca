#pragma once
// The SSL/TLS library, loaded once per process by name, and the encryption-hook libraries.
#include "vomsec/VomSec.h"

#include <cstdint>

struct SslTlsLibrary {
    SslClientConnectFn sslClientConnect = nullptr;
    SslServerAcceptFn sslServerAccept = nullptr;
    SslDataPresentFn sslDataPresent = nullptr;
    SslNetSendFn sslNetSend = nullptr;
    SslNetRecvFn sslNetRecv = nullptr;
    SslNetCloseFn sslNetClose = nullptr;
    SslGetNetworkInfoFn sslGetNetworkInfo = nullptr;
    bool usable = false;
    char* host = nullptr;        // what the network information named (private heap), or null
    uint16_t port = 0;           // 0: it named no port
    char* savedServerName = nullptr; // the configured server name the host replaced
    uint16_t rememberedPort = 443;
};

// The table once the library is usable, else null. A section name asks the library for its network
// information the first time.
SslTlsLibrary* GetSslTlsLibrary(const char* sectionName);
void LoadSslTlsLibrary();
// Clears the table (process exit; tests).
void ResetSslTlsLibrary();

// A library by name, from the program's directory; null when it cannot be loaded.
void* ThinTcpLoadLibrary(const char* name, bool* wasLoaded);
void* ThinTcpGetMethod(void* library, const char* name);
