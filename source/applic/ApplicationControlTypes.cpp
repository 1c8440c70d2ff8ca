// The control types the client builds itself.
#include "applic/CApplication.h"

bool CApplication::IsControlTypeSupported(uint32_t type) const
{
    switch (type) {
    // OLE controls and their container, ActiveX controls, and the placeholder itself; 31 and 32 have no
    // class of the client's.
    case 12:
    case 13:
    case 24:
    case 31:
    case 32:
    case 33:
        return false;
    // Multimedia, rich text and the code editor need what a compact device does not offer.
    case 21:
    case 28:
    case 30:
        return !m_compact;
    default:
        return true;
    }
}
