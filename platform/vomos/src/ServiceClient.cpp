/*
 * Runs a service on the calling thread, Initialise, Run and Shutdown in turn, and turns SIGTERM
 * and SIGINT into an ordinary call of Stop. The signal handler only writes a byte to a pipe,
 * because little else is allowed inside a handler. A helper thread reads the pipe, notes that the
 * system asked for the stop and calls Stop while Run is still going.
 */
#include "vomos/ServiceClient.h"

#include "vomos/ThreadManager.h"
#include "vomos/VomLog.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The write end of the running service's pipe; the handler only writes the signal's number into it.
std::atomic<int> g_signalWriteEnd{-1};
std::atomic<bool> g_stopSignalled{false};

// No signal has the number 0, so this byte cannot be mistaken for one.
constexpr char kEndStopThread = 0;

void onStopSignal(int signal)
{
    // write may change errno, and the interrupted code may be about to read it.
    const int savedErrno = errno;
    const int fd = g_signalWriteEnd.load();
    if (fd >= 0) {
        const char byte = static_cast<char>(signal);
        [[maybe_unused]] const ssize_t ignored = write(fd, &byte, 1);
    }
    errno = savedErrno;
}

} // namespace

bool vosOSInitiatedShutdown()
{
    return g_stopSignalled.load();
}

ServiceClient::ServiceClient(const char* serviceName, const char* productName)
    : m_serviceName(serviceName ? serviceName : ""), m_productName(productName ? productName : "")
{
}

ServiceClient::~ServiceClient() = default;

uint32_t ServiceClient::stopThreadBody(void* argument)
{
    auto* service = static_cast<ServiceClient*>(argument);
    for (;;) {
        char byte = 0;
        const ssize_t got = read(service->m_signalPipe[0], &byte, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || byte == kEndStopThread)
            return 0;
        vomInfo("Service %s: signal %d asks for a stop", service->m_serviceName, static_cast<int>(byte));
        g_stopSignalled = true;
        service->Stop(false);
    }
}

int32_t ServiceClient::runService(bool /*asService*/, void* /*instance*/)
{
    // Only a thread attached here is detached again on the way out; a caller that already has its
    // Thread keeps it.
    const bool attached = ThreadManager::currentThread() == nullptr;
    if (attached)
        ThreadManager::attachJVMThread("main");

    int32_t result = Initialise();
    if (result != 0) {
        vomLog("Service %s: initialisation failed with %d", m_serviceName, result);
        if (attached)
            ThreadManager::detachJVMThread();
        return result;
    }

    Thread* stopThread = nullptr;
    struct sigaction oldTerm {};
    struct sigaction oldInt {};
    if (pipe2(m_signalPipe, O_CLOEXEC) == 0) {
        // A full pipe must make the handler's write fail at once rather than block the interrupted
        // thread.
        fcntl(m_signalPipe[1], F_SETFL, O_NONBLOCK);
        stopThread = ThreadManager::createThread("Service stop", &ServiceClient::stopThreadBody, this);
    }
    if (stopThread) {
        // The descriptor is set before the handlers are installed, so the first signal already
        // finds the pipe.
        g_signalWriteEnd = m_signalPipe[1];
        struct sigaction action {};
        action.sa_handler = &onStopSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &action, &oldTerm);
        sigaction(SIGINT, &action, &oldInt);
    } else {
        vomLog("Service %s: stop signals cannot be caught (%s)", m_serviceName, std::strerror(errno));
    }

    result = Run();

    if (stopThread) {
        // The order matters: the old handlers return, the descriptor is withdrawn, then the end
        // byte stops the helper. Waiting for it keeps the pipe and this object in place while it
        // still uses them.
        sigaction(SIGTERM, &oldTerm, nullptr);
        sigaction(SIGINT, &oldInt, nullptr);
        g_signalWriteEnd = -1;
        const char end = kEndStopThread;
        [[maybe_unused]] const ssize_t ignored = write(m_signalPipe[1], &end, 1);
        stopThread->waitForEnd(0xFFFFFFFF);
        stopThread->release();
    }
    for (int& fd : m_signalPipe) {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }

    result = Shutdown(result);
    if (attached)
        ThreadManager::detachJVMThread();
    return result;
}

int getStandardExitCode(int32_t result)
{
    return result == 0 ? 0 : 1;
}
