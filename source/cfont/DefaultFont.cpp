// The application's default font lives with the fonts: the application layer holds it without knowing it.
#include "applic/CApplication.h"
#include "cfont/CFont.h"

CFont* CApplication::GetDefaultFont()
{
    if (!m_pDefaultFont)
        m_pDefaultFont = CFont::Create("Arial", 8.25f, false, false, false, false, 0, 0, true);
    return m_pDefaultFont;
}
