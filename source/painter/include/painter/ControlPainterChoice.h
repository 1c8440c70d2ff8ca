#pragma once
// The painter of a control's paint, chosen in one place: print when the paint goes to paper, skinned when
// the control has a skin, plain otherwise.
#include "painter/CSkinnedPainter.h"

class CControlPainterChoice {
public:
    CControlPainterChoice(const CSkinControl* skin, bool printing);
    CControlPainterChoice(const CControlPainterChoice&) = delete;
    CControlPainterChoice& operator=(const CControlPainterChoice&) = delete;

    const CControlPainter& operator*() const { return *m_painter; }
    const CControlPainter* operator->() const { return m_painter; }

private:
    CSkinnedPainter m_skinned;
    const CControlPainter* m_painter;
};

// The stateless painters.
const CControlPainter& PlainPainter();
const CControlPainter& PrintPainter();
