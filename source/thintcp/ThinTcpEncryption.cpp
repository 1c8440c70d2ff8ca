/*
 * Sets up the protection of a connection's data: an internal RC4 key, a pair of functions from an
 * external library, or an SSL/TLS library that replaces the transport. SetEncryption picks the
 * mode from a name, and UseSslTls installs the library's functions in the connection. The
 * library's table is shared by the whole process and filled once under a mutex. For a redirected
 * connection, ApplySslNetworkInfo has to run before UseSslTls, which copies the saved server name,
 * and both before Open.
 */
#include "thintcp/ThinTcpConnection.h"
#include "thintcp/ThinTcpSsl.h"

#include "general/ResultCodes.h"
#include "ThinTcpLog.h"
#include "vomos/IniSettings.h"
#include "vomos/ThreadMutex.h"
#include "vomos/XHeap.h"
#include "win32/Error.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

SslTlsLibrary g_ssl;
// Becomes true after the table is complete, whether or not loading succeeded; readers that see
// true use g_ssl without the mutex.
std::atomic<bool> g_sslSetUp{false};

ThreadMutex& sslMutex()
{
    static ThreadMutex mutex("ThinTCPSSL");
    return mutex;
}

HCRYPTPROV (*g_cipherContextSource)() = nullptr;

// One context is shared by the connections and kept once acquired. After a failure the pointer
// stays null, so the next call tries again.
HCRYPTPROV internalProvider()
{
    if (g_cipherContextSource)
        return g_cipherContextSource();
    static ThreadMutex mutex("ThinTcpCipherContext");
    static HCRYPTPROV provider = nullptr;
    ThreadMutexLock lock(mutex);
    if (!provider && !CryptAcquireContext(&provider, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT))
        provider = nullptr;
    return provider;
}

// The copy belongs to the private heap and must be freed there. The result is null when memory
// runs out.
char* copyText(const char* text)
{
    const size_t size = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(vosPrivateHeap().alloc(size));
    if (copy)
        std::memcpy(copy, text, size);
    return copy;
}

} // namespace

void ThinTcpSetCipherContextSource(HCRYPTPROV (*source)())
{
    g_cipherContextSource = source;
}

// An empty name succeeds and leaves the mode as it was. "Internal" derives a key, a name starting
// with "SSL_TLS" only sets the mode, and another name is loaded as a library. On failure the
// previous mode and key stay in force.
uint32_t ThinTcpConnection::SetEncryption(const char* name, uint32_t keyNumber)
{
    if (!name || !*name)
        return VR_OK;
    if (strcasecmp(name, "Internal") == 0) {
        HCRYPTPROV provider = internalProvider();
        if (!provider)
            return VR_ENCRYPTION_SETUP_FAILED;
        char keyText[96];
        // With the word "VornThinClient" and key number 7 the hashed text is "VornThinClient7", 15
        // bytes without the terminator. Both ends need the same word and number to arrive at the
        // same key.
        const int length = std::snprintf(keyText, sizeof keyText, "%s%u", ThinTcpGetSettings().cipherWord, keyNumber);
        HCRYPTHASH hash = nullptr;
        HCRYPTKEY key = nullptr;
        if (!CryptCreateHash(provider, CALG_MD5, nullptr, 0, &hash)) {
            thinTcpLog().log("Error during CryptCreateHash = %u", unsigned(GetLastError()));
            return VR_ENCRYPTION_SETUP_FAILED;
        }
        if (!CryptHashData(hash, reinterpret_cast<const BYTE*>(keyText), DWORD(length), 0)) {
            thinTcpLog().log("Error during CryptHashData = %u", unsigned(GetLastError()));
            CryptDestroyHash(hash);
            return VR_ENCRYPTION_SETUP_FAILED;
        }
        // The upper 16 bits of the flags carry the key length in bits, here 40. If the provider
        // refuses that, the second call leaves the length to its default.
        if (!CryptDeriveKey(provider, CALG_RC4, hash, (40u << 16) | CRYPT_EXPORTABLE, &key) &&
            !CryptDeriveKey(provider, CALG_RC4, hash, CRYPT_EXPORTABLE, &key)) {
            thinTcpLog().log("Error during CryptDeriveKey = %u", unsigned(GetLastError()));
            CryptDestroyHash(hash);
            return VR_ENCRYPTION_SETUP_FAILED;
        }
        // The new key is complete before the old one is touched, and the swap happens under the
        // mutex that TakeOver also holds while it moves these fields.
        ThreadMutexLock lock(*m_cipherMutex);
        if (m_cipherKey)
            CryptDestroyKey(m_cipherKey);
        if (m_cipherHash)
            CryptDestroyHash(m_cipherHash);
        m_cipherHash = hash;
        m_cipherKey = key;
        m_mode = MODE_INTERNAL;
        return VR_OK;
    }
    if (strncasecmp(name, "SSL_TLS", 7) == 0) {
        m_mode = MODE_SSL_TLS;
        return VR_OK;
    }
    bool wasLoaded = false;
    void* library = ThinTcpLoadLibrary(name, &wasLoaded);
    if (!library) {
        thinTcpLog().log("%s: failed to load encryption library", name);
        return VR_ENCRYPTION_SETUP_FAILED;
    }
    if (!wasLoaded)
        thinTcpLog().info("Thin Client external encryption initiated using library: %s", name);
    void* encrypt = ThinTcpGetMethod(library, "rpcEncryptMessage");
    if (!encrypt) {
        thinTcpLog().log("%s: rpcEncryptMessage not found", name);
        return VR_ENCRYPTION_SETUP_FAILED;
    }
    // Both functions must be found before SetHookFunctions switches the mode, so a library with
    // only one of them changes nothing.
    void* decrypt = ThinTcpGetMethod(library, "rpcDecryptMessage");
    if (!decrypt) {
        thinTcpLog().log("%s: rpcDecryptMessage not found", name);
        return VR_ENCRYPTION_SETUP_FAILED;
    }
    SetHookFunctions(encrypt, decrypt);
    return VR_OK;
}

// Fills the table from the configured library. GetSslTlsLibrary calls it with the SSL mutex held.
void LoadSslTlsLibrary()
{
    g_ssl = SslTlsLibrary{};
    char setting[201] = {};
    getIniFileStringParam("VornThinClient", "RPCEncryptionHookDLL", "", setting, sizeof setting);
    // The library name may follow the seven characters of "SSL_TLS" and a comma: "SSL_TLS,mylib"
    // gives "mylib", while plain "SSL_TLS" gives "vomsec".
    const char* name = (std::strlen(setting) > 7 && setting[7] == ',') ? setting + 8 : "vomsec";
    bool wasLoaded = false;
    void* library = ThinTcpLoadLibrary(name, &wasLoaded);
    if (!library) {
        thinTcpLog().log("Failed to load SSL/TLS encryption library: %s", name);
        return;
    }
    if (!wasLoaded)
        thinTcpLog().info("Thin client SSL/TLS encryption initiated using library: %s", name);
    struct Entry {
        const char* symbol;
        void** slot;
    } entries[] = {
        {"sslClientConnect", reinterpret_cast<void**>(&g_ssl.sslClientConnect)},
        {"sslServerAccept", reinterpret_cast<void**>(&g_ssl.sslServerAccept)},
        {"sslDataPresent", reinterpret_cast<void**>(&g_ssl.sslDataPresent)},
        {"sslNetSend", reinterpret_cast<void**>(&g_ssl.sslNetSend)},
        {"sslNetRecv", reinterpret_cast<void**>(&g_ssl.sslNetRecv)},
        {"sslNetClose", reinterpret_cast<void**>(&g_ssl.sslNetClose)},
        {"sslGetNetworkInfo", reinterpret_cast<void**>(&g_ssl.sslGetNetworkInfo)},
    };
    for (const Entry& entry : entries) {
        *entry.slot = ThinTcpGetMethod(library, entry.symbol);
        // One missing function is enough to leave usable false, and GetSslTlsLibrary then returns
        // null even though earlier slots are filled.
        if (!*entry.slot) {
            thinTcpLog().log("%s: %s not found", name, entry.symbol);
            return;
        }
    }
    g_ssl.usable = true;
}

// Only the call that does the set-up looks at sectionName, so a caller that needs the redirect
// must come first. A failed load is remembered too and is not tried again before
// ResetSslTlsLibrary.
SslTlsLibrary* GetSslTlsLibrary(const char* sectionName)
{
    if (!g_sslSetUp.load()) {
        ThreadMutexLock lock(sslMutex());
        // Tested again because another thread may have finished the set-up while this one waited
        // for the mutex.
        if (!g_sslSetUp.load()) {
            LoadSslTlsLibrary();
            if (g_ssl.usable && sectionName) {
                uint16_t port = 0;
                g_ssl.rememberedPort = 443;
                char* host = g_ssl.sslGetNetworkInfo(sectionName, &port, &g_ssl.rememberedPort);
                g_ssl.port = port;
                // A redirect needs both a port and a host. Port 0 is the mark for none, which
                // ApplySslNetworkInfo tests.
                if (port == 0 || !host || !*host) {
                    g_ssl.port = 0;
                } else {
                    g_ssl.host = copyText(host);
                }
                // the library allocated the text with the C heap
                std::free(host);
            }
            g_sslSetUp.store(true);
        }
    }
    return g_ssl.usable ? &g_ssl : nullptr;
}

// Connections already set up keep their own copies of the functions and server name, but table
// pointers handed out earlier now see an empty table.
void ResetSslTlsLibrary()
{
    ThreadMutexLock lock(sslMutex());
    vosPrivateHeap().free(g_ssl.host);
    vosPrivateHeap().free(g_ssl.savedServerName);
    g_ssl = SslTlsLibrary{};
    g_sslSetUp.store(false);
}

uint32_t ThinTcpConnection::UseSslTls()
{
    SslTlsLibrary* ssl = GetSslTlsLibrary(nullptr);
    if (!ssl)
        return VR_ENCRYPTION_SETUP_FAILED;
    m_transport.connect = ssl->sslClientConnect;
    m_transport.accept = ssl->sslServerAccept;
    m_transport.waitForData = ssl->sslDataPresent;
    m_transport.send = ssl->sslNetSend;
    m_transport.receive = ssl->sslNetRecv;
    m_transport.close = ssl->sslNetClose;
    // The connection takes its own copy, since the table's text is freed when another name is
    // saved or the table is reset.
    if (ssl->savedServerName) {
        vosPrivateHeap().free(m_configuredHost);
        m_configuredHost = copyText(ssl->savedServerName);
        m_configuredPort = ssl->rememberedPort;
    }
    m_mode = MODE_SSL_TLS;
    return VR_OK;
}

// With a redirect to "gw" port 8443, a call with "app1" and port 3200 saves "app1", remembers 3200
// if asked, and hands back "gw" and 8443. A false result leaves the caller's values and the table
// unchanged.
bool ThinTcpConnection::ApplySslNetworkInfo(SslTlsLibrary* table, char* serverName, uint32_t nameSize, uint16_t* port,
                                            bool remember)
{
    if (table->port != 0) {
        // The host must fit with its terminator: a seven-character host needs a nameSize of at
        // least 8.
        if (!serverName || !*serverName || !table->host || std::strlen(table->host) >= nameSize)
            return false;
        char* saved = copyText(serverName);
        if (!saved)
            return false;
        vosPrivateHeap().free(table->savedServerName);
        table->savedServerName = saved;
        if (remember)
            table->rememberedPort = *port;
        std::strcpy(serverName, table->host);
        *port = table->port;
        return true;
    }
    // Without a redirect the name stays. If remember is set the port comes back unchanged;
    // otherwise the caller's port is replaced by the one remembered earlier.
    if (remember)
        table->rememberedPort = *port;
    *port = table->rememberedPort;
    return true;
}
