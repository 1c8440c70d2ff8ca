// The control types the client builds itself.
#include "applic/CApplication.h"

#include "general/ControlTypeTable.h"

bool CApplication::IsControlTypeSupported(uint32_t type) const
{
    // A type without a row is no control's: nothing to refuse.
    const ControlTypeRow* row = FindControlType(type);
    if (!row)
        return true;
    return row->clientBuilds && (!m_compact || row->compact);
}
