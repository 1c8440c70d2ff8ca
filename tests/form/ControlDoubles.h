#pragma once
// Control classes for the form tests: services that make recording controls and tell what the form asked.
#include <cstdint>
#include <vector>

#include "form/CForm.h"
#include "form/ControlServices.h"
#include "form/FormDefinition.h"

class RecordedControl : public CWindow {
public:
    RecordedControl(ControlClass kind, uint32_t argument, CForm* owner) : kind(kind), argument(argument), owner(owner)
    {
    }
    ~RecordedControl() override
    {
        if (destroyed)
            ++*destroyed;
    }
    uint32_t GetType() const override { return 1; }

    ControlClass kind;
    uint32_t argument;
    CForm* owner;
    CWindow* next = nullptr;
    uint32_t itemId = 0;
    bool ownFont = false;
    int followedFormFont = 0;
    uint32_t loadLevel = 0;
    uint32_t recordLength = 0;
    int formLoaded = 0;
    int* destroyed = nullptr;
};

class RecordingControls : public CControlServices {
public:
    RecordingControls() { RegisterControlServices(this); }
    ~RecordingControls() override { RegisterControlServices(nullptr); }

    CWindow* MakeControl(ControlClass kind, uint32_t argument, CForm* owner) override
    {
        if (refuseMaking)
            return nullptr;
        auto* control = new RecordedControl(kind, argument, owner);
        made.push_back(control);
        return control;
    }
    CWindow* GetNextControl(CWindow* control) override { return recorded(control)->next; }
    void SetNextControl(CWindow* control, CWindow* next) override { recorded(control)->next = next; }
    uint32_t GetDialogItemId(CWindow* control) override { return recorded(control)->itemId; }
    bool HasOwnFont(CWindow* control) override { return recorded(control)->ownFont; }
    void FollowFormFont(CWindow* control) override { ++recorded(control)->followedFormFont; }
    // Links the control under its parent and takes its object id from the record, as a control's loader
    // does; the record's failingType fails with loadError, leaving the control outside the tree, and
    // lateFailingType fails with it once the control is in the tree and the form's list.
    uint32_t LoadFromDefinition(CWindow* control, uint8_t* record, uint32_t length, CWindow* parent,
                                uint32_t level) override
    {
        RecordedControl* c = recorded(control);
        c->recordLength = length;
        c->loadLevel = level;
        if (record[CONTROL_DEF_TYPE] == failingType)
            return loadError;
        c->SetParent(parent, false);
        if (record[CONTROL_DEF_TYPE] == lateFailingType) {
            c->next = c->owner->GetFirstControl();
            c->owner->SetFirstControl(c);
            c->destroyed = &destroyed;
            return loadError;
        }
        c->SetObjectId(FormDefLoad32(record + CONTROL_DEF_OBJECT_ID) + 1000);
        return 0;
    }
    void OnFormLoaded(CWindow* control) override
    {
        ++recorded(control)->formLoaded;
        loadedOrder.push_back(control);
    }

    static RecordedControl* recorded(CWindow* control) { return static_cast<RecordedControl*>(control); }

    std::vector<RecordedControl*> made;
    std::vector<CWindow*> loadedOrder;
    bool refuseMaking = false;
    uint8_t failingType = 0xFF;
    uint8_t lateFailingType = 0xFF;
    uint32_t loadError = 0;
    int destroyed = 0;
};
