#pragma once
// The edit part of a control that edits text: the editing messages and the keys its peer may act on;
// such a control offers it through CWindow::AsEdit. A window without one leaves the editing messages
// to its default procedure.
#include <cstdint>

struct GuiEventRecord;

class CWindowEdit {
public:
    // Cut, copy, paste, clear and undo (768 to 772).
    virtual int64_t OnEditMessage(uint32_t message) = 0;
    // Message 194 with the replacing text.
    virtual int64_t OnReplaceSelection(int64_t text) = 0;
    // Selects the text as the focus arriving asks.
    virtual void ApplyFocusSelection() = 0;
    // The next change of the text is the first one since the form was loaded.
    virtual void SetChangedFlag() = 0;
    // Whether the peer may act on the key of the Java event.
    virtual int32_t WantsKey(GuiEventRecord* record) = 0;

protected:
    ~CWindowEdit() = default;
};
