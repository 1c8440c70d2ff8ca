// The five entry points over the instances of the process. A handle is taken only when it names a live
// instance, so that a stale or made-up handle is refused instead of followed.
#include "CEditInstance.h"
#include "vrnedit/VrnEdit.h"

#include <memory>
#include <mutex>
#include <set>

namespace {

// Held only while the set is read or changed and let go before a request runs. The mutex is not
// recursive, so a request that ends up in vrnEditFindDocument would otherwise lock it a second
// time and hang.
std::mutex g_instancesMutex;
std::set<CEditInstance*> g_instances;

CEditInstance* Live(void* handle)
{
    std::lock_guard<std::mutex> lock(g_instancesMutex);
    auto* instance = static_cast<CEditInstance*>(handle);
    // The handle is compared as a pointer value and not dereferenced here. Null is never inserted,
    // so a null handle gives null as well.
    return g_instances.count(instance) ? instance : nullptr;
}

}  // namespace

// Compares the number with each live instance's document and does not follow it. The answer shares
// ownership, so the document outlasts its instance for as long as the caller keeps it.
std::shared_ptr<CEditDocument> vrnEditFindDocument(uint64_t address)
{
    std::lock_guard<std::mutex> lock(g_instancesMutex);
    for (CEditInstance* instance : g_instances) {
        const auto& document = instance->View().SharedDocument();
        if (reinterpret_cast<uintptr_t>(document.get()) == address)
            return document;
    }
    return nullptr;
}

extern "C" {

uint32_t scintilla_Create(uint32_t version, void* control, VrnEditHostCallback callback, void** handle)
{
    if (!handle)
        return VRNEDIT_NO_BLOCK;
    *handle = nullptr;
    // The caller's handle is already null at this point, so a refused version leaves no old value
    // behind.
    if (version != VRNEDIT_VERSION)
        return VRNEDIT_BAD_VERSION;
    auto* instance = new CEditInstance(control, callback);
    {
        std::lock_guard<std::mutex> lock(g_instancesMutex);
        g_instances.insert(instance);
    }
    *handle = instance;
    return VRNEDIT_OK;
}

void scintilla_Delete(void* handle, void*, VrnEditHostCallback)
{
    CEditInstance* instance = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_instancesMutex);
        // Lookup and erase happen under one lock, so of two deletes of the same handle only one
        // gets the instance and the other returns. The destructor runs after the lock is released.
        auto it = g_instances.find(static_cast<CEditInstance*>(handle));
        if (it == g_instances.end())
            return;
        instance = *it;
        g_instances.erase(it);
    }
    delete instance;
}

uint32_t scintilla_VTECall(void* handle, void* control, VrnEditHostCallback callback, uint32_t request,
                           uint32_t wParam, uint64_t* block, int32_t* result)
{
    CEditInstance* instance = Live(handle);
    if (!instance)
        return VRNEDIT_BAD_HANDLE;
    // Control and callback arrive with every call, so they are handed over before the request that
    // may need them.
    instance->Rebind(control, callback);
    return instance->Request(request, wParam, block, result);
}

uint32_t scintilla_DirectCall(void* handle, void* control, VrnEditHostCallback callback, uint32_t message,
                              int64_t wParam, int64_t lParam, int64_t* result)
{
    CEditInstance* instance = Live(handle);
    if (!instance)
        return VRNEDIT_BAD_HANDLE;
    instance->Rebind(control, callback);
    return instance->Direct(message, wParam, lParam, result);
}

uint32_t scintilla_AppCall(uint32_t version, uint32_t request, uint32_t wParam, uint64_t* block, int32_t* result)
{
    if (version != VRNEDIT_VERSION)
        return VRNEDIT_BAD_VERSION;
    // No instance is involved here, so the version is checked in place of a handle.
    return CEditInstance::AppRequest(request, wParam, block, result);
}

}  // extern "C"
