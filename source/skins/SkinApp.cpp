// The application skin: its block, its look-ups and its default scroll-bar skins.
#include <initializer_list>
#include "skins/CSkinApp.h"

#include <cstring>

#include "skins/CSkinControl.h"
#include "skins/CSkinStream.h"
#include "vomos/XHeap.h"

// Null and empty count as the same missing name. A missing name matches another missing name but
// no real one: null and "" match, "A" and null do not. Real names are compared with case.
bool SkinNamesMatch(const char* skinName, const char* categoryName)
{
    const bool noName = !skinName || !*skinName;
    const bool noCategory = !categoryName || !*categoryName;
    if (noName || noCategory)
        return noName && noCategory;
    return std::strcmp(skinName, categoryName) == 0;
}

// Because this is noexcept, a null result makes the new expression yield null without running the
// constructor.
void* CSkinApp::operator new(std::size_t size) noexcept
{
    return vosPrivateHeap().allocZeroed(size);
}

void CSkinApp::operator delete(void* block) noexcept
{
    vosPrivateHeap().free(block);
}

// Both lists own their skins. The default scroll-bar pointers refer to entries of m_controlSkins
// and must not be deleted as well.
CSkinApp::~CSkinApp()
{
    for (uint32_t i = 0; i < m_controlSkins.count(); ++i)
        delete m_controlSkins.at(i);
    for (uint32_t i = 0; i < m_formSkins.count(); ++i)
        delete m_formSkins.at(i);
}

VRESULT CSkinApp::Load(DskParam* binary)
{
    CSkinStream stream(binary);
    return Load(stream);
}

// Reads entries until the stream ends, each a type number followed by its record. On an error the
// entries already added stay in the lists, and the default scroll bars are not looked up again.
VRESULT CSkinApp::Load(CSkinStream& stream)
{
    while (!stream.IsEof()) {
        const uint32_t type = stream.ReadUInt32();
        if (stream.Failed())
            return stream.Result();
        if (type == kSkinFormEntry) {
            CSkinForm* form = new CSkinForm;
            if (!form)
                return VR_OUT_OF_MEMORY;
            const VRESULT result = form->Read(stream, false);
            if (result != VR_OK) {
                // Until it is in the list the form belongs to this loop, so a failed read must
                // delete it.
                delete form;
                return result;
            }
            // insertAt is given count() + 1, while at() is indexed from 0 to count() - 1, so the
            // two kinds of index must not be mixed.
            m_formSkins.insertAt(form, m_formSkins.count() + 1);
            continue;
        }
        VRESULT result = VR_OK;
        CSkinControl* skin = CSkinControl::CreateFromStream(type, stream, &result);
        if (result != VR_OK)
            return result;
        if (!skin)
            return VR_SKIN_NOT_MADE;
        m_controlSkins.insertAt(skin, m_controlSkins.count() + 1);
    }

    // Looked up after the last entry, since the defaults may stand anywhere in the stream. The
    // cast relies on the factory making a CSkinScrollBar for both types.
    m_defaultHScrollBar = static_cast<CSkinScrollBar*>(FindDefaultControlSkin(kSkinHScrollBarType));
    m_defaultVScrollBar = static_cast<CSkinScrollBar*>(FindDefaultControlSkin(kSkinVScrollBarType));
    // Without a default skin the stored size is 0.
    m_hScrollBarHeight = m_defaultHScrollBar ? static_cast<uint32_t>(m_defaultHScrollBar->GetHorzHeight()) : 0;
    m_vScrollBarWidth = m_defaultVScrollBar ? static_cast<uint32_t>(m_defaultVScrollBar->GetVertWidth()) : 0;
    return VR_OK;
}

VRESULT CSkinApp::AddOldFormSkin(DskParam* binary)
{
    CSkinStream stream(binary);
    return AddOldFormSkin(stream);
}

VRESULT CSkinApp::AddOldFormSkin(CSkinStream& stream)
{
    CSkinForm* form = new CSkinForm;
    if (!form)
        return VR_OUT_OF_MEMORY;
    // The old layout is read against the control skins held at this moment, so the order of
    // loading matters.
    const VRESULT result = form->ReadOldLayout(stream, m_controlSkins);
    if (result != VR_OK) {
        delete form;
        return result;
    }
    m_formSkins.insertAt(form, m_formSkins.count() + 1);
    return VR_OK;
}

CSkinForm* CSkinApp::FindFormSkin(const char* skinCategoryName) const
{
    for (uint32_t i = 0; i < m_formSkins.count(); ++i) {
        CSkinForm* skin = m_formSkins.at(i);
        if (skin && SkinNamesMatch(skin->GetName(), skinCategoryName))
            return skin;
    }
    return nullptr;
}

// The first skin with both the type and the name wins; a later duplicate is not reached.
CSkinControl* CSkinApp::FindControlSkin(uint32_t controlType, const char* skinCategoryName) const
{
    for (uint32_t i = 0; i < m_controlSkins.count(); ++i) {
        CSkinControl* skin = m_controlSkins.at(i);
        if (skin && skin->GetType() == controlType && SkinNamesMatch(skin->GetSkinName(), skinCategoryName))
            return skin;
    }
    return nullptr;
}

CSkinControl* CSkinApp::FindDefaultControlSkin(uint32_t controlType) const
{
    // A null category matches skins without a name, which is what makes a skin the default of its
    // type.
    return FindControlSkin(controlType, nullptr);
}
