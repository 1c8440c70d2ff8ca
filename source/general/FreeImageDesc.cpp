#include "general/FreeImageDesc.h"

namespace {

// What the picture code calls: memory images in and out, conversion and rescaling.
constexpr const char* kEntryPoints[] = {
    "FreeImage_OpenMemory",   "FreeImage_CloseMemory",   "FreeImage_AcquireMemory",
    "FreeImage_LoadFromMemory", "FreeImage_SaveToMemory", "FreeImage_Unload",
    "FreeImage_ConvertTo32Bits", "FreeImage_Rescale",
};

} // namespace

bool FreeImageDesc::isProcLoaded()
{
    std::lock_guard<std::mutex> lock(m_checkMutex);
    // A library found once is looked at again only when it was unloaded meanwhile.
    if (m_checked && (!m_procLoaded || isLoaded()))
        return m_procLoaded;
    m_checked = true;
    m_procLoaded = false;
    if (!isLoaded() && !load())
        return false;
    for (const char* entry : kEntryPoints) {
        if (!getMethod(entry))
            return false;
    }
    m_procLoaded = true;
    return true;
}
