// The control skin classes of the types that have more than the common part: their records, the
// pictures they choose by state and the sizes layout code asks of them.
#include <initializer_list>
#include "cfont/CFont.h"
#include "general/SystemValues.h"
#include "inusepic/CInUsePic.h"
#include "skins/CSkinControl.h"
#include "skins/CSkinStream.h"

namespace {

// System metrics that stand in for the arrow's size when a scroll-bar skin has no arrow picture.
constexpr int32_t kMetricVScrollWidth = 2;
constexpr int32_t kMetricHScrollHeight = 3;

// A nested skin whose record follows a presence byte; the nested skin keeps its own border flag.
template <typename Skin>
VRESULT ReadNested(CSkinStream& stream, Skin** member, Skin* made)
{
    // The callers pass a new expression straight in, so a failed allocation is caught here. From
    // this point the function owns the skin until it is stored in the member.
    if (!made)
        return VR_OUT_OF_MEMORY;
    const VRESULT result = made->Read(stream);
    if (result != VR_OK) {
        delete made;
        return result;
    }
    made->ComputeHasBorder();
    // The old skin goes only after the new one is complete, so a failed read keeps the old one in
    // place.
    delete *member;
    *member = made;
    return VR_OK;
}

} // namespace

VRESULT CSkinBrowseButtons::Read(CSkinStream& stream)
{
    if (ReadCommon(stream) != VR_OK)
        return stream.Result();
    // The record gives the leftmost, the rightmost, then the third and the second.
    for (int button : {0, 3, 2, 1}) {
        // The array runs from left to right, so index 3 is filled second. Reading in index order
        // would put three of the four buttons in the wrong places.
        if (m_buttons[button].Read(stream) != VR_OK)
            return stream.Result();
    }
    return VR_OK;
}

CSkinButton::~CSkinButton()
{
    for (CSkinWindowImage* image : {m_pictureDisabled, m_pictureDown, m_pictureFocus, m_pictureFocusDown,
                                    m_pictureRollOver, m_pictureRollUnder, m_picture})
        delete image;
}

VRESULT CSkinButton::Read(CSkinStream& stream)
{
    if (ReadCommon(stream) != VR_OK)
        return stream.Result();
    return ReadExtension(stream);
}

// The order of this list is the order of the record, with the normal picture last. A picture that
// is empty in the record does not replace its member, which is why SelectImage tests the pointers.
VRESULT CSkinButton::ReadExtension(CSkinStream& stream)
{
    m_useShape = stream.ReadBool();
    for (CSkinWindowImage** member : {&m_pictureDisabled, &m_pictureDown, &m_pictureFocus, &m_pictureFocusDown,
                                      &m_pictureRollOver, &m_pictureRollUnder, &m_picture}) {
        const VRESULT result = ReadKeptWindowImage(stream, member);
        if (result != VR_OK)
            return result;
    }
    return stream.Result();
}

// Picks by rank: disabled, pressed, hot, focused, then the plain up or down picture. A state
// without a picture of its own falls through to the next, so a disabled button without a disabled
// picture can still show its down picture. The result stays owned by the skin and may be null.
CSkinWindowImage* CSkinButton::SelectImage(bool enabled, bool pressed, bool hot, bool valueDown, bool focused) const
{
    if (!enabled && m_pictureDisabled)
        return m_pictureDisabled;
    if (pressed && m_pictureDown)
        return m_pictureDown;
    if (hot) {
        CSkinWindowImage* roll = valueDown ? m_pictureRollUnder : m_pictureRollOver;
        if (roll)
            return roll;
    }
    // A button that is down and focused prefers the picture for both, then the plain focus
    // picture, and only then the down picture below.
    if (focused) {
        if (valueDown && m_pictureFocusDown)
            return m_pictureFocusDown;
        if (m_pictureFocus)
            return m_pictureFocus;
    }
    if (!valueDown)
        return m_picture;
    // A button that is down but has no down picture looks like one that is up.
    return m_pictureDown ? m_pictureDown : m_picture;
}

// The height taken by everything except the content: the border plus the upper and lower edges of
// the normal picture. Borders of 2 and 2 with edges of 4 and 5 give 13.
int32_t CSkinButton::GetFrameHeight() const
{
    int32_t height = GetTopBorderHeight() + GetBottomBorderHeight();
    if (m_picture)
        height += m_picture->GetTopHeight() + m_picture->GetBottomHeight();
    return height;
}

VRESULT CSkinCheckBox::Read(CSkinStream& stream)
{
    // The test stops at the first failure, and its order is the record's: common part, off
    // pictures, on pictures.
    if (ReadCommon(stream) != VR_OK || m_off.Read(stream) != VR_OK)
        return stream.Result();
    return m_on.Read(stream);
}

// The value chooses the set, then disabled, pressed and hot are tried in that order. A missing
// picture falls through, at the end to the normal one, which may be null. No reference is added
// for the caller.
CInUsePic* CSkinCheckBox::SelectImage(bool on, bool enabled, bool hot, bool pressed) const
{
    const CSkinButtonSimple& set = on ? m_on : m_off;
    if (!enabled && set.m_disabled)
        return set.m_disabled;
    if (pressed && set.m_pressed)
        return set.m_pressed;
    if (hot && set.m_hot)
        return set.m_hot;
    return set.m_normal;
}

// The pictures are counted references, so they are released and not deleted.
CSkinListBox::~CSkinListBox()
{
    for (CInUsePic** picture : {&m_pictureClosed, &m_pictureLeaf, &m_pictureMinus, &m_pictureOpen, &m_picturePlus})
        ReleasePictureRef(picture);
}

VRESULT CSkinListBox::Read(CSkinStream& stream)
{
    if (ReadCommon(stream) != VR_OK)
        return stream.Result();
    for (CInUsePic** picture : {&m_pictureClosed, &m_pictureLeaf, &m_pictureMinus, &m_pictureOpen, &m_picturePlus}) {
        // A reference left from an earlier read is given back before the member is filled again.
        ReleasePictureRef(picture);
        if (stream.ReadPicture(picture, kSkinPictureAsIs) != VR_OK)
            return stream.Result();
    }
    return VR_OK;
}

CSkinComboBox::~CSkinComboBox()
{
    ReleasePictureRef(&m_dropHotPressed);
    delete m_listSkin;
    delete m_editSkin;
}

// The drop button's part comes right after the common part, then the two nested skins, each behind
// its own presence byte. A zero byte leaves the nested skin as it was.
VRESULT CSkinComboBox::Read(CSkinStream& stream)
{
    if (ReadCommon(stream) != VR_OK)
        return stream.Result();
    m_dropInset = stream.ReadUInt32();
    if (m_dropButton.Read(stream) != VR_OK)
        return stream.Result();
    ReleasePictureRef(&m_dropHotPressed);
    if (stream.ReadPicture(&m_dropHotPressed, kSkinPictureAsIs) != VR_OK)
        return stream.Result();
    if (stream.ReadByte() != 0) {
        const VRESULT result = ReadNested<CSkinListBox>(stream, &m_listSkin, new CSkinListBox);
        if (result != VR_OK)
            return result;
    }
    if (stream.ReadByte() != 0) {
        // The edit part has the common part alone.
        const VRESULT result = ReadNested<CSkinControl>(stream, &m_editSkin, new CSkinControl(kSkinComboEditType));
        if (result != VR_OK)
            return result;
    }
    return stream.Result();
}

int32_t CSkinComboBox::GetDropButtonWidth() const
{
    return SkinPictureWidth(m_dropButton.m_normal);
}

// The drop button counts as part of the right border. With a button 17 wide, style 1 gives 18,
// styles 2 and 3 give 19, and an unlisted style gives 17.
int32_t CSkinComboBox::GetRightBorderWidth() const
{
    const int32_t drop = GetDropButtonWidth();
    switch (m_borderStyle) {
    case 1:
        return drop + 1;
    case 2:
    case 3:
        return drop + 2;
    case 4: {
        // Here the button and the frame's edge share the same room, so the wider one counts
        // instead of the sum: 17 and 20 give 20.
        const int32_t edge = m_frame.GetRightWidth();
        return drop > edge ? drop : edge;
    }
    default:
        return drop;
    }
}

CSkinFolder::~CSkinFolder()
{
    delete m_tabSkin;
}

// The tab skin is the last field, so its result can be returned directly. Without one, the
// stream's result still reports a failure in the plain reads above.
VRESULT CSkinFolder::Read(CSkinStream& stream)
{
    if (ReadCommon(stream) != VR_OK)
        return stream.Result();
    m_tabColor1 = stream.ReadUInt32();
    m_tabColor2 = stream.ReadUInt32();
    m_tabHeight = stream.ReadUInt16();
    if (stream.ReadByte() != 0)
        return ReadNested<CSkinButton>(stream, &m_tabSkin, new CSkinButton);
    return stream.Result();
}

CSkinGroupBox::~CSkinGroupBox()
{
    delete m_captionSkin;
}

VRESULT CSkinGroupBox::Read(CSkinStream& stream)
{
    if (ReadCommon(stream) != VR_OK)
        return stream.Result();
    // The alignment stands between the two offsets in the record, so these three reads must not be
    // regrouped.
    m_captionLeft = stream.ReadUInt16();
    m_captionAlignment = stream.ReadUInt16();
    m_captionTop = stream.ReadUInt16();
    if (stream.ReadByte() != 0)
        return ReadNested<CSkinControl>(stream, &m_captionSkin, new CSkinControl(kSkinGroupCaptionType));
    return stream.Result();
}

CSkinScrollBar::~CSkinScrollBar()
{
    for (CSkinWindowImage* image : {m_thumb, m_thumbDisabled, m_thumbPressed, m_thumbHot})
        delete image;
    ReleasePictureRef(&m_track);
}

// The record holds the common part, the two arrow sets, four thumb images and the track picture.
// The thumb images are optional, so their members can stay null.
VRESULT CSkinScrollBar::Read(CSkinStream& stream)
{
    if (ReadCommon(stream) != VR_OK || m_startArrow.Read(stream) != VR_OK || m_endArrow.Read(stream) != VR_OK)
        return stream.Result();
    for (CSkinWindowImage** member : {&m_thumb, &m_thumbDisabled, &m_thumbPressed, &m_thumbHot}) {
        const VRESULT result = ReadKeptWindowImage(stream, member);
        if (result != VR_OK)
            return result;
    }
    ReleasePictureRef(&m_track);
    // The track is read as a tiled picture, unlike the pictures of the other skins here.
    return stream.ReadPicture(&m_track, kSkinPictureTiled);
}

// The normal start arrow gives the width, the pressed one replaces it if missing, and the system's
// width serves when both are. An arrow 16 wide with borders of 1 and 1 gives 18. CSkinApp stores
// this for its default vertical bar.
int32_t CSkinScrollBar::GetVertWidth() const
{
    const CInUsePic* arrow = m_startArrow.m_normal ? m_startArrow.m_normal : m_startArrow.m_pressed;
    const int32_t a = arrow ? SkinPictureWidth(arrow) : GetSystemMetric(kMetricVScrollWidth);
    return GetLeftBorderWidth() + GetRightBorderWidth() + a;
}

// The same choice across a horizontal bar, so the arrow's height and the top and bottom borders
// count.
int32_t CSkinScrollBar::GetHorzHeight() const
{
    const CInUsePic* arrow = m_startArrow.m_normal ? m_startArrow.m_normal : m_startArrow.m_pressed;
    const int32_t a = arrow ? SkinPictureHeight(arrow) : GetSystemMetric(kMetricHScrollHeight);
    return GetTopBorderHeight() + GetBottomBorderHeight() + a;
}

CSkinSheet::~CSkinSheet()
{
    delete m_tabSkin;
}

VRESULT CSkinSheet::Read(CSkinStream& stream)
{
    if (ReadCommon(stream) != VR_OK)
        return stream.Result();
    // A zero byte means the sheet has no tab skin in this record, and the member is left alone.
    if (stream.ReadByte() != 0)
        return ReadNested<CSkinButton>(stream, &m_tabSkin, new CSkinButton);
    return stream.Result();
}

VRESULT CSkinTable::Read(CSkinStream& stream)
{
    if (ReadCommon(stream) != VR_OK)
        return stream.Result();
    // The plain reads are not tested one by one; the stream's result at the end covers both.
    m_sheetTabColor1 = stream.ReadUInt32();
    m_sheetTabColor2 = stream.ReadUInt32();
    return stream.Result();
}

CSkinProgressBar::~CSkinProgressBar()
{
    delete m_bar;
}

VRESULT CSkinProgressBar::Read(CSkinStream& stream)
{
    if (ReadCommon(stream) != VR_OK)
        return stream.Result();
    // An empty bar image still gives VR_OK, so users of m_bar must expect null.
    return ReadKeptWindowImage(stream, &m_bar);
}

CSkinVornMask::~CSkinVornMask()
{
    delete m_buttonSkin;
}

VRESULT CSkinVornMask::Read(CSkinStream& stream)
{
    if (ReadCommon(stream) != VR_OK)
        return stream.Result();
    // The button skin is a full button record with its own common part, read behind a presence
    // byte.
    if (stream.ReadByte() != 0)
        return ReadNested<CSkinButton>(stream, &m_buttonSkin, new CSkinButton);
    return stream.Result();
}

CSkinDockBase::~CSkinDockBase()
{
    for (CSkinWindowImage* image : {m_frame1, m_frame2, m_frame3, m_frame4})
        delete image;
}

// Any of the four frames may be empty in the record and stay null; the size methods below then
// give 0.
VRESULT CSkinDockBase::Read(CSkinStream& stream)
{
    if (ReadCommon(stream) != VR_OK)
        return stream.Result();
    for (CSkinWindowImage** member : {&m_frame1, &m_frame2, &m_frame3, &m_frame4}) {
        const VRESULT result = ReadKeptWindowImage(stream, member);
        if (result != VR_OK)
            return result;
    }
    return VR_OK;
}

namespace {

// Edges plus the centre picture, or the fallback when the centre is absent or tiled.
int32_t DockFrameHeight(const CSkinWindowImage* frame, int32_t fallback)
{
    if (!frame)
        return 0;
    // With edges of 2 and 2 and a plain centre 10 high the result is 14. If the centre is tiled
    // and the fallback is 3, it is 7, because a tile's own height does not set the size.
    const int32_t centre = frame->m_centre && !frame->GetTiledCentre() ? SkinPictureHeight(frame->m_centre) : fallback;
    return frame->GetTopHeight() + frame->GetBottomHeight() + centre;
}

// The same sum across: left and right edges plus the centre's width or the fallback.
int32_t DockFrameWidth(const CSkinWindowImage* frame, int32_t fallback)
{
    if (!frame)
        return 0;
    const int32_t centre = frame->m_centre && !frame->GetTiledCentre() ? SkinPictureWidth(frame->m_centre) : fallback;
    return frame->GetLeftWidth() + frame->GetRightWidth() + centre;
}

} // namespace

int32_t CSkinDockBase::GetFrame1Height() const
{
    // Frames 1 and 2 are measured by height, frames 3 and 4 by width. The first of each pair falls
    // back to a centre of 3, the second to 7.
    return DockFrameHeight(m_frame1, 3);
}

int32_t CSkinDockBase::GetFrame2Height() const
{
    return DockFrameHeight(m_frame2, 7);
}

int32_t CSkinDockBase::GetFrame3Width() const
{
    return DockFrameWidth(m_frame3, 3);
}

int32_t CSkinDockBase::GetFrame4Width() const
{
    return DockFrameWidth(m_frame4, 7);
}

CSkinVornMenu::~CSkinVornMenu()
{
    for (CInUsePic** picture : {&m_checkPicture, &m_arrowPicture, &m_separatorPicture})
        ReleasePictureRef(picture);
}

// The menu's record has its own layout and does not go through ReadCommon: there is no border
// mode, skin name or shape, and the border style follows the highlight colour.
VRESULT CSkinVornMenu::Read(CSkinStream& stream)
{
    if (m_frame.Read(stream, kSkinPictureAsIs) != VR_OK)
        return stream.Result();
    m_highlightBackColor = stream.ReadUInt32();
    m_borderStyle = stream.ReadByte();
    m_foreColor = stream.ReadUInt32();
    m_disabledForeColor = stream.ReadUInt32();
    m_highlightForeColor = stream.ReadUInt32();
    for (uint16_t& metric : m_metrics)
        metric = stream.ReadUInt16();
    // The style flags come before the name, and the size is present even when the name is empty.
    // ReadCommon differs in both, so the two font parts cannot share code as they stand.
    const bool bold = stream.ReadBool();
    const bool italic = stream.ReadBool();
    VornString name(stream.ReadString());
    const float size = stream.ReadFloat();
    // Tested before the font is made, so a record that breaks off leaves the old font in place.
    if (stream.Failed())
        return stream.Result();
    if (!name.empty()) {
        if (m_font)
            m_font->DecRef();
        // The record carries no underline or strike-out, so both are passed as false. With an
        // empty name m_font is not touched.
        m_font = CFont::Create(name.c_str(), size, bold, italic, false, false, 0.0f, 0.0f, true);
    }
    for (CInUsePic** picture : {&m_checkPicture, &m_arrowPicture, &m_separatorPicture}) {
        ReleasePictureRef(picture);
        if (stream.ReadPicture(picture, kSkinPictureAsIs) != VR_OK)
            return stream.Result();
    }
    return VR_OK;
}
