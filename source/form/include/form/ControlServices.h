#pragma once
// What the form asks of its controls. The control classes lie above the forms, so they register their
// answers here at start-up; until they do, no control can be made and each answer is that of a window
// that is no control: no next control, no item id, nothing done.
#include <cstdint>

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
};

// The registered services, or the answers above when none are registered.
CControlServices& ControlServices();
// The control classes register theirs (null takes them back); the caller keeps the object alive.
void RegisterControlServices(CControlServices* services);
