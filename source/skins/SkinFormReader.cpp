// The form skin record and the older form skin layout.
#include <initializer_list>
#include "cfont/CFont.h"
#include "general/ReportAssertion.h"
#include "inusepic/CInUsePic.h"
#include "skins/CSkinControl.h"
#include "skins/CSkinForm.h"
#include "skins/CSkinStream.h"

namespace {

// Fills a form skin from a stream in either of two layouts. Each read moves the stream's cursor,
// so the order of the statements is the format itself and must not be changed. A failure sticks in
// the stream and later numbers read as zero, which lets a run of values be checked once, before a
// font is made from them. New fonts and pictures replace what the fields held, with the old
// references dropped. The older layout also makes button, check box and option skins and appends
// them to the caller's list.
void ReplaceFont(CFont*& field, CFont* font)
{
    if (field)
        field->DecRef();
    field = font;
}

CFont* MakeFont(const char* name, float size, bool bold, bool italic)
{
    return CFont::Create(name, size, bold, italic, false, false, 0.0f, 0.0f, true);
}

VRESULT ReadPictureInto(CSkinStream& stream, CInUsePic** slot)
{
    // ReadPicture sets the slot to null without releasing it, so the old reference has to be
    // dropped first.
    ReleasePictureRef(slot);
    return stream.ReadPicture(slot, kSkinPictureAsIs);
}

} // namespace

VRESULT CSkinForm::Read(CSkinStream& stream, bool checkType)
{
    // The type value is consumed only when checkType is set; otherwise the cursor must already
    // stand at the frame. A wrong type is reported but reading goes on, while a failed read is
    // left to the stream's own result.
    if (checkType && stream.ReadUInt32() != kSkinFormEntry && !stream.Failed())
        ReportAssertion("pReadStream->ReadInteger32() == WINDOW_FORM", "skins", 2992);
    if (m_frame.Read(stream, kSkinPictureAsIs) != VR_OK)
        return stream.Result();
    m_captionTextColor = stream.ReadUInt32();
    bool bold = stream.ReadBool();
    bool italic = stream.ReadBool();
    VornString captionName(stream.ReadString());
    float size = stream.ReadFloat();
    if (stream.Failed())
        return stream.Result();
    ReplaceFont(m_captionFont, MakeFont(captionName.c_str(), size, bold, italic));
    m_inactiveCaptionTextColor = stream.ReadUInt32();
    // Not set means the defaults.
    if (m_captionTextColor == kSkinNoColor)
        m_captionTextColor = 0x80000009u;
    if (m_inactiveCaptionTextColor == kSkinNoColor)
        m_inactiveCaptionTextColor = 0x80000013u;
    m_captionTextLeft = stream.ReadUInt32();
    m_captionTextMargin = stream.ReadUInt32();
    m_centreCaptionText = stream.ReadBool();
    m_menuBackColor = stream.ReadUInt32();
    m_menuHighlightBackColor = stream.ReadUInt32();
    m_menuTextColor = stream.ReadUInt32();
    m_menuDisabledTextColor = stream.ReadUInt32();
    m_menuHighlightTextColor = stream.ReadUInt32();
    bold = stream.ReadBool();
    italic = stream.ReadBool();
    VornString menuName(stream.ReadString());
    size = stream.ReadFloat();
    if (stream.Failed())
        return stream.Result();
    // An empty name keeps the current menu font; if there is none, GetMenuFont later supplies the
    // standard one. The caption font above has no such test and is replaced each time.
    if (!menuName.empty())
        ReplaceFont(m_menuFont, MakeFont(menuName.c_str(), size, bold, italic));
    // A flag byte tells whether a menu skin follows. After a failed read it is 0, so the block is
    // skipped and the failure is caught at the check after the name.
    if (stream.ReadByte() != 0) {
        CSkinVornMenu* menu = new CSkinVornMenu;
        if (!menu)
            return VR_OUT_OF_MEMORY;
        // The menu skin is read into a separate object, so a failure leaves the existing
        // m_menuSkin untouched.
        if (menu->Read(stream) != VR_OK) {
            delete menu;
            return stream.Result();
        }
        delete m_menuSkin;
        m_menuSkin = menu;
    }
    m_menuBarLeftIndent = stream.ReadUInt32();
    m_menuTextMargin = stream.ReadUInt32();
    m_alwaysShowMenuBar = stream.ReadBool();
    m_buttonTransparentColor = stream.ReadUInt32();
    const char* name = stream.ReadString();
    if (stream.Failed())
        return stream.Result();
    // The pointer leads into a buffer that the stream reuses for its next text, so the name is
    // taken before anything else is read.
    m_name.assign(name);
    for (CInUsePic** slot : {&m_menuBarLeft, &m_menuBarRight, &m_menuBarCentre}) {
        if (ReadPictureInto(stream, slot) != VR_OK)
            return stream.Result();
    }
    // Without a left menu-bar picture the indent must at least clear the frame's left border: with
    // a border of 6, an indent of 2 becomes 6 and one of 9 stays. This needs both the frame and
    // the menu-bar pictures to have been read.
    const uint32_t leftEdge = static_cast<uint32_t>(m_frame.GetLeftWidth());
    if (!m_menuBarLeft && m_menuBarLeftIndent < leftEdge)
        m_menuBarLeftIndent = leftEdge;
    for (CInUsePic*& picture : m_inactiveFrame) {
        if (ReadPictureInto(stream, &picture) != VR_OK)
            return stream.Result();
    }
    // The list follows the stored order of the buttons, not their order on screen.
    for (CSkinButtonSimple* button : {&m_mdiMinimizeButton, &m_mdiRestoreButton, &m_mdiCloseButton, &m_maximizeButton,
                                      &m_restoreButton, &m_minimizeButton, &m_closeButton}) {
        if (button->Read(stream) != VR_OK)
            return stream.Result();
    }
    // The shape is read into a local and dropped on return; m_shapeImage is not set here. Its read
    // still decides the result of the whole record.
    CSkinWindowImage shape;
    return shape.Read(stream, kSkinPicturePlain);
}

namespace {

// A window image with the picture as its centre alone; none without the picture.
VRESULT CentreOnlyImage(CInUsePic* picture, CSkinWindowImage** member)
{
    if (!picture)
        return VR_OK;
    CSkinWindowImage* image = new CSkinWindowImage;
    if (!image) {
        // This function takes over the picture's reference, so it gives it up itself when no image
        // can hold it.
        ReleasePictureRef(&picture);
        return VR_OUT_OF_MEMORY;
    }
    image->SetCentre(picture);
    *member = image;
    return VR_OK;
}

void ReleaseAll(CInUsePic** pictures, int count)
{
    for (int i = 0; i < count; ++i)
        ReleasePictureRef(&pictures[i]);
}

// Two pictures that, when either is present, make a skin whose off and on sets hold them as normal.
VRESULT ReadTwoStateSkin(CSkinStream& stream, CSkinCheckBox* made, SkinControlList& controls)
{
    // This function owns made from the start: it goes into the list on success and is deleted on
    // failure or when there are no pictures. The array starts as nulls so that a failure on the
    // first picture can release both slots.
    CInUsePic* pictures[2] = {};
    for (CInUsePic*& picture : pictures) {
        if (stream.ReadPicture(&picture, kSkinPictureAsIs) != VR_OK) {
            ReleaseAll(pictures, 2);
            delete made;
            return stream.Result();
        }
    }
    if (!pictures[0] && !pictures[1]) {
        delete made;
        return VR_OK;
    }
    // A failed allocation by the caller matters only now that there is a picture to hold; without
    // pictures the result is VR_OK either way.
    if (!made) {
        ReleaseAll(pictures, 2);
        return VR_OUT_OF_MEMORY;
    }
    made->m_off.m_normal = pictures[0];
    made->m_on.m_normal = pictures[1];
    made->ComputeHasBorder();
    // The position passed is one past the count, which appends.
    controls.insertAt(made, controls.count() + 1);
    return VR_OK;
}

} // namespace

VRESULT CSkinForm::ReadOldLayout(CSkinStream& stream, SkinControlList& controls)
{
    m_frame.SetCentreColor(stream.ReadUInt32());
    m_captionTextLeft = stream.ReadUInt32();
    m_captionTextMargin = stream.ReadUInt32();
    const uint32_t active = stream.ReadUInt32();
    const uint32_t inactive = stream.ReadUInt32();
    // Only two zeros together mean the defaults. If just one is zero, it is kept as a colour.
    if (active == 0 && inactive == 0) {
        m_captionTextColor = 0x80000009u;
        m_inactiveCaptionTextColor = 0x80000013u;
    } else {
        m_captionTextColor = active;
        m_inactiveCaptionTextColor = inactive;
    }
    m_centreCaptionText = stream.ReadBool();
    m_menuBarLeftIndent = stream.ReadUInt32();
    m_alwaysShowMenuBar = stream.ReadBool();
    m_menuTextMargin = stream.ReadUInt32();
    m_buttonTransparentColor = stream.ReadUInt32();
    // Here the size comes before the style flags and the name, whereas the newer record stores it
    // after the name.
    float size = stream.ReadFloat();
    bool bold = stream.ReadBool();
    bool italic = stream.ReadBool();
    VornString captionName(stream.ReadString());
    if (stream.Failed())
        return stream.Result();
    ReplaceFont(m_captionFont, MakeFont(captionName.c_str(), size, bold, italic));
    size = stream.ReadFloat();
    bold = stream.ReadBool();
    italic = stream.ReadBool();
    VornString menuName(stream.ReadString());
    if (stream.Failed())
        return stream.Result();
    if (!menuName.empty())
        ReplaceFont(m_menuFont, MakeFont(menuName.c_str(), size, bold, italic));
    for (int i = 0; i < 8; ++i) {
        if (ReadPictureInto(stream, m_frame.BorderPicture(i)) != VR_OK)
            return stream.Result();
    }
    for (CInUsePic** slot : {&m_menuBarLeft, &m_menuBarRight, &m_menuBarCentre}) {
        if (ReadPictureInto(stream, slot) != VR_OK)
            return stream.Result();
    }
    for (CSkinButtonSimple* button : {&m_mdiMinimizeButton, &m_mdiRestoreButton, &m_mdiCloseButton, &m_maximizeButton,
                                      &m_restoreButton, &m_minimizeButton, &m_closeButton}) {
        // This layout stores a single picture for each caption button, so only the normal state is
        // filled.
        if (ReadPictureInto(stream, &button->m_normal) != VR_OK)
            return stream.Result();
    }

    // The button's eight pictures; the mask (the fifth) is read as a plain bitmap and not kept.
    CInUsePic* states[8] = {};
    for (int i = 0; i < 8; ++i) {
        if (stream.ReadPicture(&states[i], i == 4 ? kSkinPicturePlain : kSkinPictureAsIs) != VR_OK) {
            ReleaseAll(states, 8);
            return stream.Result();
        }
    }
    // Tested before the mask is released, so a mask on its own still leads to a button skin.
    bool anyState = false;
    for (CInUsePic* picture : states)
        anyState = anyState || picture;
    ReleasePictureRef(&states[4]);
    if (anyState) {
        CSkinButton* button = new CSkinButton;
        if (!button) {
            ReleaseAll(states, 8);
            return VR_OUT_OF_MEMORY;
        }
        // The entries match the stored order of the pictures. The null one stands for the mask,
        // whose picture is already released, and the loop passes over it.
        CSkinWindowImage** members[8] = {&button->m_pictureDisabled, &button->m_pictureDown, &button->m_pictureFocus,
                                         &button->m_pictureFocusDown, nullptr, &button->m_pictureRollOver,
                                         &button->m_pictureRollUnder, &button->m_picture};
        VRESULT result = VR_OK;
        for (int i = 0; i < 8; ++i) {
            if (!members[i])
                continue;
            // After the first failure the remaining pictures are released here. Earlier ones
            // belong to the button and go with it, and CentreOnlyImage has already released the
            // one that failed, so no reference is dropped twice.
            if (result == VR_OK)
                result = CentreOnlyImage(states[i], members[i]);
            else
                ReleasePictureRef(&states[i]);
        }
        if (result != VR_OK) {
            delete button;
            return result;
        }
        // Runs once the pictures are in place, before the button joins the list.
        button->ComputeHasBorder();
        controls.insertAt(button, controls.count() + 1);
    }
    // The new object is handed over without a null test because ReadTwoStateSkin makes that test
    // and owns it from here on.
    VRESULT result = ReadTwoStateSkin(stream, new CSkinCheckBox, controls);
    if (result != VR_OK)
        return result;
    result = ReadTwoStateSkin(stream, new CSkinOption, controls);
    if (result != VR_OK)
        return result;
    // Bytes left over are reported but do not make the read fail.
    if (!stream.IsEof())
        ReportAssertion("readStream.IsEof()", "skins", 3391);
    return VR_OK;
}

VRESULT CSkinFormOnlyOld::ReadOldFormat(DskParam* binary)
{
    CSkinStream stream(binary);
    return ReadOldFormat(stream);
}

VRESULT CSkinFormOnlyOld::ReadOldFormat(CSkinStream& stream)
{
    // Control skins added before a failure stay in m_controlSkins, for example the button when the
    // check box cannot be read; the destructor deletes them.
    return ReadOldLayout(stream, m_controlSkins);
}
