#pragma once
// The application skin: the form skins and control skins of one block, in the order read, with the
// look-ups by which forms and controls find theirs and the default skins of the windows' own scroll bars.
#include <cstddef>
#include <cstdint>

#include "general/ResultCodes.h"
#include "skins/CSkinForm.h"
#include "vomos/Array.h"

class CSkinControl;
class CSkinScrollBar;
class CSkinStream;
struct DskParam;

class CSkinApp {
public:
    CSkinApp() = default;
    virtual ~CSkinApp();
    CSkinApp(const CSkinApp&) = delete;
    CSkinApp& operator=(const CSkinApp&) = delete;
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* block) noexcept;

    // Appends the skins of an application skin block: 0, a reader's error (what came before the failing
    // entry stays), or 14214 for an entry that makes no skin.
    VRESULT Load(DskParam* binary);
    VRESULT Load(CSkinStream& stream);
    // A form skin of the older layout whose control skins join the application's.
    VRESULT AddOldFormSkin(DskParam* binary);
    VRESULT AddOldFormSkin(CSkinStream& stream);

    // The first form skin whose name is the category (case counts); an unnamed skin matches only a form
    // without one.
    CSkinForm* FindFormSkin(const char* skinCategoryName) const;
    // The first control skin of the type whose name is the category by the same rule.
    CSkinControl* FindControlSkin(uint32_t controlType, const char* skinCategoryName) const;
    // The first of the type without a skin name.
    CSkinControl* FindDefaultControlSkin(uint32_t controlType) const;
    // Whether the skin holds any form or control skin.
    bool HasSkins() const { return m_controlSkins.count() != 0 || m_formSkins.count() != 0; }

    SkinControlList m_controlSkins;
    Array<CSkinForm, 5> m_formSkins;
    uint32_t m_hScrollBarHeight = 0;
    uint32_t m_vScrollBarWidth = 0;
    CSkinScrollBar* m_defaultHScrollBar = nullptr;
    CSkinScrollBar* m_defaultVScrollBar = nullptr;
};

// A name of a skin and a category name match: both none, or equal with case.
bool SkinNamesMatch(const char* skinName, const char* categoryName);
