#pragma once
// The service shell: runs a program's hooks Initialise, Run, then Shutdown, and asks for Stop when the
// process is told to end (SIGTERM or SIGINT). The stop is done on a thread of its own, never inside the
// signal handler; Run is expected to return once Stop has been asked.
#include <cstdint>

class ServiceClient {
public:
    ServiceClient(const char* serviceName, const char* productName);
    virtual ~ServiceClient();
    ServiceClient(const ServiceClient&) = delete;
    ServiceClient& operator=(const ServiceClient&) = delete;

    // Initialise; when it answers non-zero that is the result and nothing else runs. Otherwise Run, with
    // the stop signals caught meanwhile, then Shutdown with Run's result, whose answer is the result.
    // asService is accepted for the platform's sake: on Linux the service always runs in the foreground.
    // The calling thread becomes known to the ThreadManager as "main" when it is not yet.
    int32_t runService(bool asService, void* instance);

    const char* serviceName() const { return m_serviceName; }
    const char* productName() const { return m_productName; }

protected:
    virtual int32_t Initialise() = 0;
    virtual int32_t Run() = 0;
    virtual int32_t Shutdown(int32_t code) = 0;
    // Asked from the stop thread when a stop signal arrives; the flag is false then.
    virtual int32_t Stop(bool flag) = 0;

private:
    static uint32_t stopThreadBody(void* argument);

    const char* m_serviceName;
    const char* m_productName;
    int m_signalPipe[2] = {-1, -1};
};

// Whether the system itself is ending the process: a stop signal has reached the service.
bool vosOSInitiatedShutdown();

// The process exit status for a service result: 0 for 0, else 1.
int getStandardExitCode(int32_t result);
