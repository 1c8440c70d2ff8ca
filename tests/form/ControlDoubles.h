#pragma once
// Control classes for the form tests: makers of recording controls that tell what the form asked.
#include <cstdint>
#include <utility>
#include <vector>

#include "controlbase/CControl.h"
#include "controlbase/ControlMakers.h"
#include "controlbase/FormDefinition.h"
#include "form/CForm.h"

class RecordingControls;

class RecordedControl : public CControl {
public:
    // The maker of the window type madeAs made it for the requested type.
    RecordedControl(uint32_t madeAs, uint32_t requested, RecordingControls* maker)
        : madeAs(madeAs), requested(requested), maker(maker)
    {
    }
    ~RecordedControl() override
    {
        // The stand-in font is none to release.
        m_pFont = nullptr;
        if (destroyed)
            ++*destroyed;
    }
    uint32_t GetType() const override { return 1; }
    uint32_t GetDefinitionSize() override { return 90; }
    uint32_t GetDialogItemId() override { return itemId; }
    // A control following its form's font lays itself out again.
    void RecalcGeometry() override { ++followedFormFont; }
    uint32_t LoadFromDefinition(uint8_t* record, uint32_t length, CWindow* parent, uint32_t level) override;
    void OnFormLoaded() override;
    // A font of its own that nothing draws with: only its presence counts.
    void SetOwnFont(bool own) { m_pFont = own ? reinterpret_cast<CFont*>(&m_standInFont) : nullptr; }
    CControlHost* owner() const { return GetOwnerForm(); }

    uint32_t madeAs;
    uint32_t requested;
    RecordingControls* maker;
    uint32_t itemId = 0;
    int followedFormFont = 0;
    uint32_t loadLevel = 0;
    uint32_t recordLength = 0;
    int formLoaded = 0;
    int* destroyed = nullptr;

private:
    alignas(8) unsigned char m_standInFont[8] = {};
};

class RecordingControls {
public:
    RecordingControls()
    {
        s_current = this;
        registerAll(std::make_index_sequence<64>{});
    }
    ~RecordingControls()
    {
        ForgetControlMakers();
        s_current = nullptr;
    }

    static RecordedControl* recorded(CWindow* control) { return static_cast<RecordedControl*>(control); }

    std::vector<RecordedControl*> made;
    std::vector<CWindow*> loadedOrder;
    bool refuseMaking = false;
    uint8_t failingType = 0xFF;
    uint8_t lateFailingType = 0xFF;
    uint32_t loadError = 0;
    int destroyed = 0;

private:
    template <uint32_t Type>
    static CControl* make(uint32_t requested)
    {
        if (!s_current || s_current->refuseMaking)
            return nullptr;
        auto* control = new RecordedControl(Type, requested, s_current);
        s_current->made.push_back(control);
        return control;
    }
    template <std::size_t... Types>
    static void registerAll(std::index_sequence<Types...>)
    {
        (RegisterControlMaker(static_cast<uint32_t>(Types), make<static_cast<uint32_t>(Types)>), ...);
    }

    static inline RecordingControls* s_current = nullptr;
};

// Links the control under its parent and takes its object id from the record, as a control's loader
// does; the record's failingType fails with loadError, leaving the control outside the tree, and
// lateFailingType fails with it once the control is in the tree and the form's list.
inline uint32_t RecordedControl::LoadFromDefinition(uint8_t* record, uint32_t length, CWindow* parent, uint32_t level)
{
    recordLength = length;
    loadLevel = level;
    if (record[CONTROL_DEF_TYPE] == maker->failingType)
        return maker->loadError;
    SetParent(parent, false);
    if (record[CONTROL_DEF_TYPE] == maker->lateFailingType) {
        SetNextControl(owner()->GetFirstControl());
        owner()->SetFirstControl(this);
        destroyed = &maker->destroyed;
        return maker->loadError;
    }
    SetObjectId(FormDefLoad32(record + CONTROL_DEF_OBJECT_ID) + 1000);
    return 0;
}

inline void RecordedControl::OnFormLoaded()
{
    ++formLoaded;
    maker->loadedOrder.push_back(this);
}
