/*
 * Keeps the print jobs of the process in one mutex-guarded table, from their start until they are
 * printed or aborted. StartPrintJob gives out an id, GetSurfaceAndOffsets lends the job's surface
 * for drawing, and NewPrintPage closes a page. EndPrintJob takes the job out of the table and
 * passes its recording to the registered service. The same table holds that service and the form
 * resolution.
 */
#include "vrnprnt/PrintJob.h"

#include <map>
#include <memory>
#include <mutex>

namespace {

constexpr uint32_t kNoMemory = 14001;
constexpr uint32_t kNotSupported = 14010;

struct PrintJob {
    CPrintSurface surface;
    std::string destination;
    bool toFile = false;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
};

struct Jobs {
    std::mutex mutex;
    std::map<uint32_t, std::unique_ptr<PrintJob>> byId;
    uint32_t lastId = 0;
    PrintService service = nullptr;
    int32_t dpiX = 96;
    int32_t dpiY = 96;
};

Jobs& TheJobs()
{
    // Built on first use, so a call made during another file's static initialization already finds
    // it ready.
    static Jobs jobs;
    return jobs;
}

} // namespace

void SetPrintService(PrintService service)
{
    std::lock_guard lock(TheJobs().mutex);
    TheJobs().service = service;
}

uint32_t StartPrintJob(const char* destination, bool toFile, int32_t offsetX, int32_t offsetY)
{
    auto job = std::make_unique<PrintJob>();
    job->destination = destination ? destination : "";
    job->toFile = toFile;
    job->offsetX = offsetX;
    job->offsetY = offsetY;
    Jobs& jobs = TheJobs();
    std::lock_guard lock(jobs.mutex);
    // Counting up before use makes the first id 1 and leaves 0 free to mean failure.
    const uint32_t id = ++jobs.lastId;
    jobs.byId[id] = std::move(job);
    return id;
}

bool NewPrintPage(uint32_t id)
{
    Jobs& jobs = TheJobs();
    std::lock_guard lock(jobs.mutex);
    auto it = jobs.byId.find(id);
    if (it == jobs.byId.end())
        return false;
    it->second->surface.EndPage();
    return true;
}

uint32_t EndPrintJob(uint32_t id)
{
    Jobs& jobs = TheJobs();
    std::unique_ptr<PrintJob> job;
    PrintService service = nullptr;
    {
        std::lock_guard lock(jobs.mutex);
        auto it = jobs.byId.find(id);
        if (it == jobs.byId.end())
            return kNoMemory;
        // Ownership moves to this function, so the job is freed on return whatever the outcome.
        // With no service registered it is gone too, and a second call for the same id answers
        // 14001.
        job = std::move(it->second);
        jobs.byId.erase(it);
        service = jobs.service;
    }
    if (!service)
        return kNotSupported;
    // The print runs outside the lock: a printer can take its time.
    return service(job->surface, job->destination.c_str(), job->toFile);
}

void AbortPrintJob(uint32_t id)
{
    Jobs& jobs = TheJobs();
    std::lock_guard lock(jobs.mutex);
    jobs.byId.erase(id);
}

bool GetSurfaceAndOffsets(uint32_t id, CSurface** surface, int32_t* x, int32_t* y, CRectRgn** regions)
{
    Jobs& jobs = TheJobs();
    std::lock_guard lock(jobs.mutex);
    auto it = jobs.byId.find(id);
    // Cleared before the lookup, so it is null for an unknown job as well; the other outputs are
    // then left untouched.
    if (regions)
        *regions = nullptr;
    if (it == jobs.byId.end())
        return false;
    // The pointer is borrowed from the job and ends with EndPrintJob or AbortPrintJob. Other jobs
    // coming and going do not move it.
    if (surface)
        *surface = &it->second->surface;
    if (x)
        *x = it->second->offsetX;
    if (y)
        *y = it->second->offsetY;
    return true;
}

void SetFormDPI(int32_t x, int32_t y)
{
    // Both values change under one lock, so GetFormDPI cannot return x from one call and y from
    // another.
    std::lock_guard lock(TheJobs().mutex);
    TheJobs().dpiX = x;
    TheJobs().dpiY = y;
}

void GetFormDPI(int32_t* x, int32_t* y)
{
    std::lock_guard lock(TheJobs().mutex);
    if (x)
        *x = TheJobs().dpiX;
    if (y)
        *y = TheJobs().dpiY;
}
