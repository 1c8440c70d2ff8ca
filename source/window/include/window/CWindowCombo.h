#pragma once
// What the window model and the forms ask of a combo box, which owns a list with a peer of its own and
// an edit part; it offers it through CWindow::AsCombo.
#include <cstdint>

class CWindow;

class CWindowCombo {
public:
    // The peers the combo box owns besides its own made anew; 0 or the first error.
    virtual uint32_t RecreateOwnedPeers() = 0;
    // Closes the dropped list.
    virtual void CancelPopup() = 0;
    // The edit part, none without one.
    virtual CWindow* GetEditPart() = 0;
    // Whether the list is dropped down now.
    virtual bool IsDroppedDown() const = 0;

protected:
    ~CWindowCombo() = default;
};
