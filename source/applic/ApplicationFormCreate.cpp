// Request 138: a form from the server's definition record, or from the cached definition that a short
// record names.
#include "applic/CApplication.h"
#include "applic/FormCreation.h"
#include "applic/RunTimeState.h"
#include "general/DskParamOps.h"
#include "vomos/XHeap.h"

#include <atomic>
#include <cstring>

namespace {

std::atomic<FormDefinitionLoader> g_formLoader{nullptr};

// The length field of a short record that names a cached definition.
constexpr uint32_t kCacheReferenceLength = 42;

} // namespace

void RegisterFormDefinitionLoader(FormDefinitionLoader loader)
{
    g_formLoader.store(loader, std::memory_order_release);
}

FormDefinitionLoader GetFormDefinitionLoader()
{
    return g_formLoader.load(std::memory_order_acquire);
}

uint32_t CApplication::CreateForm(DskParam* definition, DskParam*)
{
    const FormDefinitionLoader loader = GetFormDefinitionLoader();
    if (!loader)
        return VR_NOT_HANDLED;
    const uint16_t format = definition ? definition->header.format : DSK_FMT_NONE;
    if (format != DSK_FMT_VORN_BINARY && format != DSKBINARYBLOCKPOINTER)
        return VR_WRONG_PARAM_TYPE;
    uint32_t length = 0;
    const void* bytes = GetParamBinary(definition, &length);
    if (!bytes)
        return VR_WRONG_PARAM_TYPE;

    // The loader writes into the record, so it works on a copy of its own either way.
    const uint8_t* record = static_cast<const uint8_t*>(bytes);
    uint32_t first = 0;
    if (length >= 4)
        std::memcpy(&first, record, 4);
    CRunTimeState* runTime = AppRunTime();
    uint8_t* copy = nullptr;
    if (first == kCacheReferenceLength) {
        if (!runTime)
            return VR_FORM_NOT_CACHED;
        const VRESULT read = runTime->ReadCachedForm(record, length);
        if (read != VR_OK)
            return read;
        copy = const_cast<uint8_t*>(record);
    } else {
        if (runTime)
            runTime->SaveFormCacheData(record, length);
        copy = static_cast<uint8_t*>(vosPrivateHeap().alloc(length ? length : 1));
        if (!copy)
            return VR_OUT_OF_MEMORY;
        if (length)
            std::memcpy(copy, record, length);
    }
    const uint32_t result = loader(this, copy, length);
    vosPrivateHeap().free(copy);
    return result;
}
