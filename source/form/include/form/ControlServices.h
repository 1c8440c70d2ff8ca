#pragma once
// What the form asks of its controls. The control classes lie above the forms, so they register their
// answers here at start-up; until they do, no control can be made and each answer is that of a window
// that is no control: no next control, no item id, nothing done.
#include <cstdint>

#include "general/Rect.h"

class CFont;
class CInUsePic;
class CForm;
class CWindow;

// The classes the control factory builds, one per class whatever the window types that share it.
enum class ControlClass : uint32_t {
    BaseControl,
    Browse,
    Button,
    CheckBox,
    ComboBox,
    Folder,
    Frame,
    GroupBox,
    ScrollBar,
    Label,
    ListBox,
    Option,
    Picture,
    Table,
    TextBox,
    MultiMedia,
    ProgressBar,
    VornMask,
    EditMask,
    DockBar,
    DockContainer,
    RichText,
    VornTextEdit,
    Unsupported,
};

class CControlServices {
public:
    virtual ~CControlServices() = default;

    // Builds a control of the class with its constructor argument (the placeholder's: the requested
    // window type) on the heap "vex", its owning form set to the owner; none when the class does not
    // exist or there is no memory.
    virtual CWindow* MakeControl(ControlClass kind, uint32_t argument, CForm* owner)
    {
        (void)kind, (void)argument, (void)owner;
        return nullptr;
    }
    // The control's place in its form's control list.
    virtual CWindow* GetNextControl(CWindow* control)
    {
        (void)control;
        return nullptr;
    }
    virtual void SetNextControl(CWindow* control, CWindow* next) { (void)control, (void)next; }
    virtual uint32_t GetDialogItemId(CWindow* control)
    {
        (void)control;
        return 0;
    }
    // Whether the control has a font of its own; FollowFormFont drops it for the form's.
    virtual bool HasOwnFont(CWindow* control)
    {
        (void)control;
        return false;
    }
    virtual void FollowFormFont(CWindow* control) { (void)control; }
    // Builds the control from its definition record (length bytes, all inside the record) under the
    // parent; 0 or the error that stops the form's load.
    virtual uint32_t LoadFromDefinition(CWindow* control, uint8_t* record, uint32_t length, CWindow* parent,
                                        uint32_t loadLevel)
    {
        (void)control, (void)record, (void)length, (void)parent, (void)loadLevel;
        return 0;
    }
    // The second pass once every control of the form exists.
    virtual void OnFormLoaded(CWindow* control) { (void)control; }
    // The form goes: the control gives up its pictures, animations and media.
    virtual void ReleasePictures(CWindow* control) { (void)control; }
    // The buttons that Enter and Esc look for: a push button takes Enter itself, the default button takes
    // Enter elsewhere on its form, the cancel button Esc.
    virtual bool IsPushButton(CWindow* control)
    {
        (void)control;
        return false;
    }
    virtual bool IsDefaultButton(CWindow* control)
    {
        (void)control;
        return false;
    }
    virtual bool IsCancelButton(CWindow* control)
    {
        (void)control;
        return false;
    }
    // Whether the upper-case letter or digit is the control's access key: 0 no, 2 it is and the control
    // acts on it (the form focuses and clicks it), 1 it is and nothing more happens.
    virtual uint32_t OnMnemonic(CWindow* control, uint32_t key)
    {
        (void)control, (void)key;
        return 0;
    }
    virtual void Click(CWindow* control) { (void)control; }
    // Takes over one use of the font (none: the form's again).
    virtual void SetFont(CWindow* control, CFont* font) { (void)control, (void)font; }

    // The controls of the client's own forms, each made by MakeControl and created here as its window;
    // 0 or the error of the creation.
    // A label in a dialog (first child of the parent): the text word-wrapped, sized to it without an item
    // id, else aligned and bordered by the dialog style.
    virtual uint32_t CreateDialogLabel(CWindow* label, CWindow* parent, const Rect& rect, const char* text,
                                       uint32_t itemId, uint32_t style)
    {
        (void)label, (void)parent, (void)rect, (void)text, (void)itemId, (void)style;
        return kNoControlWindow;
    }
    // A label or progress bar that is part of its parent (last child), shown when visible.
    virtual uint32_t CreateInternalLabel(CWindow* label, CWindow* parent, const Rect& rect, bool visible)
    {
        (void)label, (void)parent, (void)rect, (void)visible;
        return kNoControlWindow;
    }
    // A push button of a dialog: its click closes the dialog with the item id.
    virtual uint32_t CreateDialogButton(CWindow* button, CForm* form, const Rect& rect, const char* title,
                                        bool isDefault, bool cancel, uint32_t itemId)
    {
        (void)button, (void)form, (void)rect, (void)title, (void)isDefault, (void)cancel, (void)itemId;
        return kNoControlWindow;
    }
    virtual uint32_t CreateDialogCheckBox(CWindow* box, CForm* form, const Rect& rect, const char* title,
                                          uint32_t itemId, uint32_t style)
    {
        (void)box, (void)form, (void)rect, (void)title, (void)itemId, (void)style;
        return kNoControlWindow;
    }
    // The message box's transparent panel (style 0) or its icon (the style's icon bits), in the form.
    virtual uint32_t CreateMsgBoxImage(CWindow* picture, CForm* form, const Rect& rect, uint32_t style)
    {
        (void)picture, (void)form, (void)rect, (void)style;
        return kNoControlWindow;
    }

    // A picture control takes over the caller's reference to the picture; another control ignores it.
    virtual void SetPictureObject(CWindow* control, CInUsePic* picture) { (void)control, (void)picture; }

    static constexpr uint32_t kNoControlWindow = 14063;
};

// The registered services, or the answers above when none are registered.
CControlServices& ControlServices();
// The control classes register theirs (null takes them back); the caller keeps the object alive.
void RegisterControlServices(CControlServices* services);
