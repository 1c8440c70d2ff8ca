// The form skin: its pictures and fonts, the caption and menu-bar metrics, and the older layout's form
// skin with its own control skins.
#include <initializer_list>
#include "skins/CSkinForm.h"

#include "cfont/CFont.h"
#include "cfont/DialogFonts.h"
#include "general/SystemValues.h"
#include "inusepic/CInUsePic.h"
#include "skins/CSkinControl.h"
#include "vomos/XHeap.h"

namespace {

// Keeps a form skin's pictures and fonts and works out the layout numbers taken from them: caption
// height, text offsets for the caption and menu bar, and the frame picture for a state. Fonts are
// fetched on first use and held with a reference that the destructor drops. Heights come from the
// skin's pictures where it has them, otherwise from system metrics or, for the plain skin's
// caption, from the font. The older layout's variant also owns control skins, which it finds by
// type.
constexpr int32_t kMetricCaptionHeight = 4;
constexpr int32_t kMetricMenuHeight = 15;
constexpr int32_t kUnknownFontHeight = 14;

// The standard font kept in the field with a use of its own.
CFont* StandardFont(CFont*& field, int32_t index)
{
    if (!field) {
        // The reference added after this call balances the DecRef in the destructor. A null font
        // leaves the field null, so the next call tries again.
        field = GetDialogFont(index);
        if (field)
            field->AddRef();
    }
    return field;
}

int32_t FontHeight(CFont* font)
{
    if (!font)
        return kUnknownFontHeight;
    font->LoadMetrics();
    const int32_t height = font->GetHeight();
    return height > 0 ? height : kUnknownFontHeight;
}

} // namespace

void* CSkinForm::operator new(std::size_t size) noexcept
{
    // Being noexcept, this operator may return null; the new expression then yields null and the
    // constructor does not run.
    return vosPrivateHeap().allocZeroed(size);
}

void CSkinForm::operator delete(void* block) noexcept
{
    vosPrivateHeap().free(block);
}

CSkinForm::CSkinForm(bool plain)
{
    if (!plain)
        return;
    m_plain = true;
    m_centreCaptionText = true;
    m_alwaysShowMenuBar = false;
    StandardFont(m_captionFont, DIALOG_FONT_CAPTION);
}

CSkinForm::~CSkinForm()
{
    for (CFont* font : {m_captionFont, m_menuFont}) {
        if (font)
            font->DecRef();
    }
    for (CInUsePic*& picture : m_inactiveFrame)
        ReleasePictureRef(&picture);
    for (CInUsePic** picture : {&m_menuBarLeft, &m_menuBarRight, &m_menuBarCentre})
        ReleasePictureRef(picture);
    delete m_menuSkin;
    delete m_shapeImage;
}

CFont* CSkinForm::GetCaptionFont()
{
    // The shared plain skin outlives every application: when the font table has been emptied since it
    // took its font, it takes the standard font again.
    if (m_plain && m_captionFont && !CFont::IsLive(m_captionFont))
        m_captionFont = nullptr;
    return StandardFont(m_captionFont, DIALOG_FONT_CAPTION);
}

CFont* CSkinForm::GetMenuFont()
{
    return StandardFont(m_menuFont, DIALOG_FONT_MENU);
}

int32_t CSkinForm::GetCaptionHeight()
{
    if (m_frame.m_top)
        return m_frame.GetTopHeight();
    if (m_plain) {
        // A side effect of asking for the height: GetCaptionTextOffset returns 0 while this margin
        // is 0, so for the plain skin it counts only after a first call here.
        m_captionTextMargin = 3;
        return FontHeight(GetCaptionFont()) + 6;
    }
    return GetSystemMetric(kMetricCaptionHeight);
}

int32_t CSkinForm::GetCaptionTextOffset()
{
    if (m_captionTextMargin == 0)
        return 0;
    const int32_t caption = GetCaptionHeight();
    const int32_t font = FontHeight(GetCaptionFont());
    if (font >= caption)
        return 0;
    const int32_t margin = static_cast<int32_t>(m_captionTextMargin);
    // With margin 3, a caption 6 taller than the font gives 3; a difference of 2 is too tight, so
    // the text is roughly centred at 2 / 2 + 1 = 2.
    if (caption - font > margin + 2)
        return margin;
    return (caption - font) / 2 + 1;
}

int32_t CSkinForm::GetMenuTextOffset()
{
    if (m_menuTextMargin == 0)
        return 0;
    const int32_t bar = m_menuBarCentre ? SkinPictureHeight(m_menuBarCentre) : GetSystemMetric(kMetricMenuHeight);
    const int32_t font = FontHeight(GetMenuFont());
    if (font >= bar)
        return 0;
    const int32_t margin = static_cast<int32_t>(m_menuTextMargin);
    if (bar - font > margin + 2)
        return margin;
    // With margin 10, a bar 8 taller than the font gives (8 - 2) / 2 = 3.
    const int32_t offset = (bar - font - 2) / 2;
    return offset > 0 ? offset : 0;
}

bool CSkinForm::HasInactiveFrame() const
{
    for (const CInUsePic* picture : m_inactiveFrame) {
        if (picture)
            return true;
    }
    return false;
}

CInUsePic* CSkinForm::GetFramePicture(int index, bool active) const
{
    // The mask keeps the index within 0 to 7, so 8 wraps to 0.
    index &= 7;
    if (!active && m_inactiveFrame[index])
        return m_inactiveFrame[index];
    return *m_frame.BorderPicture(index);
}

CSkinFormOnlyOld::~CSkinFormOnlyOld()
{
    for (uint32_t i = 0; i < m_controlSkins.count(); ++i)
        delete m_controlSkins.at(i);
}

CSkinControl* CSkinFormOnlyOld::FindControlSkin(uint32_t controlType)
{
    for (uint32_t i = 0; i < m_controlSkins.count(); ++i) {
        CSkinControl* skin = m_controlSkins.at(i);
        // The first skin of the type wins when the list holds several.
        if (skin && skin->GetType() == controlType)
            return skin;
    }
    return nullptr;
}
