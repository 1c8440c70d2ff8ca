#pragma once
// What the forms the client builds itself (message boxes, the built-in forms, the compact host) make of a
// label, a button, a check box or a picture. The classes that have these parts offer them; any other
// control answers that it is no such control window and does nothing.
#include <cstdint>

#include "general/Rect.h"
#include "general/ResultCodes.h"

class CControl;
class CControlHost;
class CInUsePic;
class CWindow;

class CDialogControl {
public:
    static constexpr uint32_t kNoControlWindow = VR_NO_WINDOW;

    virtual ~CDialogControl() = default;

    // A label in a dialog (first child of the parent): the text word-wrapped, sized to it without an item
    // id, else aligned and bordered by the dialog style.
    virtual uint32_t CreateDialogLabel(CWindow* parent, const Rect& rect, const char* text, uint32_t itemId,
                                       uint32_t style)
    {
        (void)parent, (void)rect, (void)text, (void)itemId, (void)style;
        return kNoControlWindow;
    }
    // A label or progress bar that is part of its parent (last child), shown when visible.
    virtual uint32_t CreateInternalLabel(CWindow* parent, const Rect& rect, bool visible)
    {
        (void)parent, (void)rect, (void)visible;
        return kNoControlWindow;
    }
    // A push button of a dialog: its click closes the dialog with the item id.
    virtual uint32_t CreateDialogButton(CControlHost* form, const Rect& rect, const char* title, bool isDefault,
                                        bool cancel, uint32_t itemId)
    {
        (void)form, (void)rect, (void)title, (void)isDefault, (void)cancel, (void)itemId;
        return kNoControlWindow;
    }
    virtual uint32_t CreateDialogCheckBox(CControlHost* form, const Rect& rect, const char* title, uint32_t itemId,
                                          uint32_t style)
    {
        (void)form, (void)rect, (void)title, (void)itemId, (void)style;
        return kNoControlWindow;
    }
    // An edit field of a dialog, its edit style the item's.
    virtual uint32_t CreateDialogEdit(CWindow* owner, const Rect& rect, uint32_t style, uint32_t itemId)
    {
        (void)owner, (void)rect, (void)style, (void)itemId;
        return kNoControlWindow;
    }
    // A captioned group box of a dialog, the last child of the parent.
    virtual uint32_t CreateDialogGroupBox(CWindow* parent, const Rect& rect, const char* caption, uint32_t itemId)
    {
        (void)parent, (void)rect, (void)caption, (void)itemId;
        return kNoControlWindow;
    }
    // The message box's transparent panel (style 0) or its icon (the style's icon bits), in the form.
    virtual uint32_t CreateMsgBoxImage(CWindow* form, const Rect& rect, uint32_t style)
    {
        (void)form, (void)rect, (void)style;
        return kNoControlWindow;
    }
    // The start-up form's spinner: the file played at the rectangle of the form.
    virtual uint32_t CreateStartupMultiMedia(CControlHost* form, const Rect& rect, const char* file)
    {
        (void)form, (void)rect, (void)file;
        return kNoControlWindow;
    }
    // A picture takes over the caller's reference to the picture; another control ignores it.
    virtual uint32_t SetPictureObject(CInUsePic* picture)
    {
        (void)picture;
        return 0;
    }
};

// The control's dialog parts, or those of no such control window when it has none (or there is none).
CDialogControl& DialogControlOf(CControl* control);
