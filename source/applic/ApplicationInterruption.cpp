// Whether the application may be offered to the user for interruption.
#include <cstring>

#include "applic/CApplication.h"

bool CApplication::IsInterruptible() const
{
    if (m_compact || m_notInterruptible || m_closing || IsEnding())
        return false;
    // The platform's own schemas are never interrupted.
    const char* schema = GetSchemaName();
    if (!*schema || std::strcmp(schema, "VornSchema") == 0 || std::strcmp(schema, "VornMonitorSchema") == 0)
        return false;
    // An application without its icon has nothing to be offered by.
    return m_pAppIcon != nullptr;
}
