// The one place a control's look is chosen.
#include "painter/ControlPainterChoice.h"

#include "painter/CPrintPainter.h"

namespace {

const CPlainPainter g_plainPainter;
const CPrintPainter g_printPainter;

} // namespace

// Printing overrides a skin. With a skin alone, m_painter points at this object's own m_skinned
// member, so it is good only while the object lives; otherwise it points at a shared painter.
CControlPainterChoice::CControlPainterChoice(const CSkinControl* skin, bool printing)
    : m_skinned(printing ? nullptr : skin),
      m_painter(printing ? static_cast<const CControlPainter*>(&g_printPainter)
                         : skin ? static_cast<const CControlPainter*>(&m_skinned) : &g_plainPainter)
{
}

const CControlPainter& PlainPainter()
{
    return g_plainPainter;
}

const CControlPainter& PrintPainter()
{
    return g_printPainter;
}
