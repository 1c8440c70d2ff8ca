// The picture control: its part of the definition record and its three pictures, its properties, the
// choice of the shown picture, its size from the picture, and its animations.
#include "control/CPicture.h"

#include <cstring>

#include "applic/CApplication.h"
#include "applic/PropertyTable.h"
#include "applic/RunTimeState.h"
#include "controlbase/FormDefinition.h"
#include "general/DskParamOps.h"
#include "general/protocol/Properties.h"
#include "inusepic/CInUsePic.h"
#include "inusepic/PictureCache.h"
#include "vomos/SystemInfo.h"
#include "vomos/XHeap.h"
#include "window/CPictureAnimation.h"
#include "window/FormServices.h"

namespace {

// Byte offsets into the definition record. The colour and the rotation take four bytes each, 90 to
// 93 and 94 to 97; the remaining four settings take one byte each, up to 101.
constexpr uint32_t kTransparentColorAt = 90;
constexpr uint32_t kRotationAt = 94;
constexpr uint32_t kClipControlsAt = 98;
constexpr uint32_t kScrollBarsAt = 99;
constexpr uint32_t kStretchAt = 100;
constexpr uint32_t kTransparentAt = 101;

constexpr int32_t kKindGif = 9;
constexpr uint32_t kGifInlineBytes = 100;
constexpr int32_t kAnimationDelay = 500;
constexpr int32_t kLeastRotationOsLevel = 3;

// Loads the four bytes as an integer and copies the bits into a float. Going through memcpy avoids
// reading an integer object through a float pointer, which C++ does not allow.
float loadFloat(const uint8_t* p)
{
    const uint32_t bits = FormDefLoad32(p);
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

CPicture::CPicture()
{
    m_borderStyle = 0;
}

CPicture::~CPicture()
{
    ReleasePictures(false);
}

// Does nothing without an animation, so callers need not test first. The stop has to come before
// Delete, since StopAnimation returns only when the animation no longer runs.
void CPicture::DeleteAnimation()
{
    if (!m_pAnimation)
        return;
    StopAnimation(false);
    m_pAnimation->Delete();
    m_pAnimation = nullptr;
}

// Blocks the caller until the animation reports that it has stopped, sleeping between checks.
// Callers rely on this when they go on to replace or delete frames. An animation that is absent or
// idle returns at once.
void CPicture::StopAnimation(bool keepAutoplay)
{
    if (!m_pAnimation || !m_pAnimation->IsRunning())
        return;
    m_pAnimation->Stop(keepAutoplay);
    while (m_pAnimation->IsRunning())
        vosSleep(1);
}

// The animation goes first, as it may have been built from m_pPicture. m_pShownPicture is only a
// second pointer to a picture held elsewhere, so it is set to null and not released.
void CPicture::ReleasePictures(bool flag)
{
    (void)flag;
    DeleteAnimation();
    m_pShownPicture = nullptr;
    ReleasePictureRef(&m_pPicture);
    ReleasePictureRef(&m_pPictureDisabled);
    ReleasePictureRef(&m_pPictureDown);
}

uint32_t CPicture::ApplyDefinition(const uint8_t* record, uint32_t loadLevel)
{
    const uint32_t style = CControl::ApplyDefinition(record, loadLevel);
    m_transparentColor = FormDefLoad32(record + kTransparentColorAt);
    m_rotation = loadFloat(record + kRotationAt);
    if (record[kClipControlsAt] != 0)
        m_clipControls = true;
    m_scrollBarSetting = record[kScrollBarsAt];
    m_stretch = record[kStretchAt];
    // A stretch mode the client does not know places the picture at its own size.
    if (m_stretch > PICTURE_STRETCH_CENTRE)
        m_stretch = PICTURE_STRETCH_NONE;
    if (record[kTransparentAt] != 0)
        m_transparent = true;
    if (m_scrollBarSetting != 0)
        UpdateScrollBars();
    return style;
}

// Reads the control's values in a fixed order: a string, three binaries, a string. The strings are
// not used but must be read to move the reader on. A missing reader counts as success, and a value
// that cannot be read ends creation with an error.
uint32_t CPicture::OnCreate(const uint8_t* record, FormValueReader* reader)
{
    (void)record;
    if (!reader)
        return VR_OK;
    const char* skipped = nullptr;
    if (!reader->ReadString(skipped))
        return VR_SERVER_RECORD_CUT;
    // This order has to match the order of the binaries in the stream, because they carry no
    // property number.
    static constexpr uint32_t kPictures[] = {PictureProperty::Picture, PictureProperty::PictureDisabled,
                                             PictureProperty::PictureDown};
    for (uint32_t property : kPictures) {
        FormDefinitionBinary bytes;
        if (!reader->ReadBinary(bytes))
            return VR_SERVER_RECORD_CUT;
        // An absent picture has still been read from the stream, so skipping it keeps the next one
        // in step.
        if (!bytes.present)
            continue;
        DskParam value;
        MakeParamBinaryBlock(&value, const_cast<uint8_t*>(bytes.data), bytes.length);
        // A picture that cannot be made leaves the control without it.
        SetProperty(property, &value);
    }
    if (!reader->ReadString(skipped))
        return VR_SERVER_RECORD_CUT;
    // Sizing waits until the pictures are in place, and the scroll bars are worked out after that
    // from the final size.
    AdjustSizeToPicture();
    if (m_scrollBarSetting != 0)
        RecalcScrollBars();
    return VR_OK;
}

// Picks by priority: the disabled picture, the pressed one, the animation's current frame, then
// the main picture. The caller gets a pointer without a reference of its own and must not release
// it.
CInUsePic* CPicture::GetCurrentPicture()
{
    if (m_pPictureDisabled && !IsEnabledUpToForm())
        return m_pPictureDisabled;
    if (m_pPictureDown && m_buttonPressed)
        return m_pPictureDown;
    if (m_pAnimation) {
        const uint32_t current = m_pAnimation->GetCurrentFrame();
        // Frames count from 1. Frame 0, a number past the end or a frame without a picture falls
        // through to the main picture.
        if (current >= 1 && current <= m_pAnimation->GetFrameCount()) {
            const CAnimationImage* frame = m_pAnimation->GetFrame(current);
            if (frame && frame->m_pPicture)
                return frame->m_pPicture;
        }
    }
    return m_pPicture;
}

// Compares what should show now with what was last shown and does nothing if both picture and skin
// image are the same. The skin image counts only when there is no picture. Code that changes the
// choice, such as a press or a new frame, calls this rather than repainting itself.
void CPicture::RefreshCurrentPicture(bool redrawNow)
{
    CInUsePic* shown = GetCurrentPicture();
    void* skinImage = shown ? nullptr : GetSkinImage();
    if (shown == m_pShownPicture && skinImage == m_pShownSkinImage)
        return;
    m_pShownPicture = shown;
    m_pShownSkinImage = skinImage;
    AdjustSizeToPicture();
    if (redrawNow)
        RedrawNow();
    else
        Invalidate();
}

// Makes a picture from the value and puts it in the holder, releasing the old one. A value of
// length zero empties the holder. If making the picture fails, the holder keeps what it had. The
// holder may also be a caller's local variable, as in SetFramePicture.
uint32_t CPicture::SetPictureFromValue(CInUsePic** holder, DskParam* value, int32_t requestedKind)
{
    if (!value)
        return VR_WRONG_PARAM_TYPE;
    uint32_t length = 0;
    const void* bytes = CommandPictureBytes(value, 0, &length);
    if (!bytes)
        return VR_WRONG_PARAM_TYPE;
    CInUsePic* picture = nullptr;
    if (length > 0) {
        const int32_t width = GetClientWidth();
        const int32_t height = GetClientHeight();
        if (const uint32_t result =
                CreatePictureFromValue(&picture, static_cast<const uint8_t*>(bytes), length, requestedKind,
                                       m_cashePictures != 0, width < 0 ? 0 : width, height < 0 ? 0 : height);
            result != VR_OK) {
            ReleasePictureRef(&picture);
            return result;
        }
    }
    // The shown pointer is forgotten before the release because it holds no reference. A new
    // picture might also get the old one's address, and RefreshCurrentPicture would then see no
    // change.
    if (*holder == m_pShownPicture)
        m_pShownPicture = nullptr;
    ReleasePictureRef(holder);
    *holder = picture;
    RefreshCurrentPicture(false);
    return VR_OK;
}

// Puts in a ready-made picture. The pointer is stored without taking a reference here, and later
// replacement or destruction passes it to ReleasePictureRef. A running animation is left alone.
uint32_t CPicture::SetPictureObject(CInUsePic* picture)
{
    if (m_pPicture == m_pShownPicture)
        m_pShownPicture = nullptr;
    ReleasePictureRef(&m_pPicture);
    m_pPicture = picture;
    RefreshCurrentPicture(false);
    return VR_OK;
}

uint32_t CPicture::SetMainPicture(DskParam* value)
{
    // Asked for up front because RefreshCurrentPicture returns without repainting when it sees no
    // change, for example when the picture is emptied and there is no skin image.
    Invalidate();
    // An animation loaded from the previous picture's file goes with that picture. Frames set by
    // the server stay, unless the new picture turns out to bring its own animation.
    if (m_pAnimation && !m_pAnimation->HasServerFrames())
        DeleteAnimation();
    m_pShownPicture = nullptr;
    if (const uint32_t result = SetPictureFromValue(&m_pPicture, value, 0); result != VR_OK)
        return result;
    if (!m_pPicture || m_pPicture->GetKind() != kKindGif)
        return VR_OK;
    // The file's bytes: the value's own when it carries them, else read back from the picture cache.
    uint32_t length = 0;
    const void* given = CommandPictureBytes(value, 0, &length);
    uint8_t* bytes = nullptr;
    // Exactly 100 bytes still goes to the cache; 101 is taken as the file itself. Either way the
    // buffer ends up owned here, so the one free after LoadFrames serves both.
    if (given && length > kGifInlineBytes) {
        bytes = static_cast<uint8_t*>(vosPrivateHeap().alloc(length));
        if (!bytes)
            return VR_OUT_OF_MEMORY;
        std::memcpy(bytes, given, length);
    } else if (CRunTimeState* runtime = AppRunTime()) {
        bytes = runtime->ReadCachedPicture(m_pPicture, length);
    }
    if (!bytes)
        return VR_OK;
    CPictureAnimation* animation = CPictureAnimation::LoadFrames(m_pPicture, this, bytes, length);
    vosPrivateHeap().free(bytes);
    // No animation from the bytes is not an error: the picture has been set and is shown as a
    // still one.
    if (!animation)
        return VR_OK;
    if (m_pAnimation) {
        // The flag has to be read before DeleteAnimation, which sets the pointer to null. The
        // notice then reports to the server a picture count of 0, since its frames are gone.
        const bool serverFrames = m_pAnimation->HasServerFrames();
        DeleteAnimation();
        if (serverFrames)
            NotifyPropertyChangeInteger(PictureProperty::PictureCount, 0);
    }
    m_pAnimation = animation;
    FormFacts facts;
    if (CWindow* form = GetForm())
        FormServices().GetFacts(form, facts);
    // Playing starts by itself only if the control is visible, the form is shown and the animation
    // is marked for autoplay. Otherwise it stays loaded and can be started by the Play method.
    if (m_visible && facts.shown && m_pAnimation->IsAutoplay())
        m_pAnimation->Start(kAnimationDelay);
    return VR_OK;
}

// Takes a list of frame number and picture, and creates the animation if there is none yet. Frames
// from a picture file are dropped first, so server frames and file frames never mix in one
// animation.
uint32_t CPicture::SetFramePicture(DskParam* value)
{
    DskParam* number = CommandElement(value, 0);
    DskParam* picture = CommandElement(value, 1);
    int32_t frame = 0;
    if (!number || !picture)
        return VR_WRONG_PARAM_TYPE;
    if (const uint32_t result = CommandInteger(value, 0, &frame); result != VR_OK)
        return result;
    StopAnimation(false);
    if (m_pAnimation && !m_pAnimation->HasServerFrames())
        DeleteAnimation();
    // Building into a local holder leaves the control's own three pictures untouched until the
    // frame is accepted.
    CInUsePic* made = nullptr;
    if (const uint32_t result = SetPictureFromValue(&made, picture, 0); result != VR_OK)
        return result;
    if (!m_pAnimation) {
        m_pAnimation = new CPictureAnimation(this, false);
        if (!m_pAnimation) {
            ReleasePictureRef(&made);
            return VR_OUT_OF_MEMORY;
        }
    }
    // On success the animation holds the picture; if the frame is refused it must be released
    // here. Testing for less than 1 first keeps a negative number from becoming a huge unsigned
    // one.
    if (frame < 1 || !m_pAnimation->SetFrame(static_cast<uint32_t>(frame), made))
        ReleasePictureRef(&made);
    RefreshCurrentPicture(false);
    return VR_OK;
}

uint32_t CPicture::SetProperty(uint32_t property, DskParam* value)
{
    using Row = PropertyRow<CPicture>;
    static constexpr Row kRows[] = {
        {.number = WindowProperty::ScrollBars, .kind = PropertyKind::Integer, .byte = &CPicture::m_scrollBarSetting,
         .effects = kPropertyRealign | kPropertyAlways, .after = &CPicture::UpdateScrollBars,
         .then = &CPicture::AdjustSizeToPicture},
        {.number = PictureProperty::Stretch, .kind = PropertyKind::Integer, .low = 0, .high = PICTURE_STRETCH_CENTRE,
         .byte = &CPicture::m_stretch, .effects = kPropertyRepaint | kPropertyAlways,
         .then = &CPicture::AdjustSizeToPicture},
        {.number = PictureProperty::TransparentColor, .kind = PropertyKind::Integer,
         .word = &CPicture::m_transparentColor, .effects = kPropertyRepaint},
        {.number = PictureProperty::Rotation, .kind = PropertyKind::Real, .real = &CPicture::m_rotation,
         .applies = &CPicture::ShowsRotation, .effects = kPropertyRepaint},
        {.number = PictureProperty::CashePictures, .kind = PropertyKind::Boolean, .byte = &CPicture::m_cashePictures},
    };
    if (const Row* row = FindPropertyRow(kRows, property))
        return ApplyPropertyRow(*this, *row, value);
    int32_t integer = 0;
    bool flag = false;
    switch (property) {
    case WindowProperty::AutoRedraw:
        // Any change of AutoRedraw ends a drawing capture. StartDrawingCapture therefore has to
        // set m_captureOn after it switches AutoRedraw on.
        m_captureOn = 0;
        return CControl::SetProperty(property, value);
    case WindowProperty::BorderStyle:
    case WindowProperty::Enabled: {
        // The base applies the change first, so that AdjustSizeToPicture measures the window as it
        // then is.
        const uint32_t result = CControl::SetProperty(property, value);
        AdjustSizeToPicture();
        return result;
    }
    case WindowProperty::Visible:
        // Hiding passes true for keepAutoplay, where the other callers of StopAnimation pass
        // false. A value that is not a boolean stops nothing and is left to the base to judge.
        if (CommandBoolean(value, 0, &flag) == VR_OK && !flag)
            StopAnimation(true);
        return CControl::SetProperty(property, value);
    case PictureProperty::Picture:
        return SetMainPicture(value);
    case PictureProperty::PictureDisabled:
        return SetPictureFromValue(&m_pPictureDisabled, value, 0);
    case PictureProperty::PictureDown:
        return SetPictureFromValue(&m_pPictureDown, value, 0);
    case PictureProperty::PictureIndex: {
        if (const uint32_t result = CommandInteger(value, 0, &integer); result != VR_OK)
            return result;
        StopAnimation(false);
        const uint32_t count = m_pAnimation ? m_pAnimation->GetFrameCount() : 0;
        // Index 0 is valid and brings back the main picture. With 4 frames, 0 to 4 are accepted;
        // with no animation, only 0 is. The animation has been stopped even when the index is
        // refused.
        if (integer < 0 || static_cast<uint32_t>(integer) > count)
            return VR_VALUE_OUT_OF_RANGE;
        if (m_pAnimation)
            m_pAnimation->SetCurrentFrame(static_cast<uint32_t>(integer));
        RefreshCurrentPicture(false);
        return VR_OK;
    }
    case PictureProperty::PictureCount:
        if (const uint32_t result = CommandInteger(value, 0, &integer); result != VR_OK)
            return result;
        StopAnimation(false);
        if (m_pAnimation && !m_pAnimation->HasServerFrames())
            DeleteAnimation();
        // A positive count creates the animation on demand and sizes it; zero or a negative count
        // removes it, and the main picture shows again.
        if (integer > 0) {
            if (!m_pAnimation)
                m_pAnimation = new CPictureAnimation(this, false);
            if (!m_pAnimation)
                return VR_OUT_OF_MEMORY;
            m_pAnimation->SetFrameCount(static_cast<uint32_t>(integer));
        } else {
            DeleteAnimation();
        }
        RefreshCurrentPicture(false);
        return VR_OK;
    case PictureProperty::SetPicture:
        return SetFramePicture(value);
    default:
        return CControl::SetProperty(property, value);
    }
}

// The condition given in the Rotation row. Without run-time state the answer is false.
bool CPicture::ShowsRotation() const
{
    const CRunTimeState* runtime = AppRunTime();
    return runtime && runtime->GetOsLevel() >= kLeastRotationOsLevel;
}

void CPicture::AdjustSizeToPicture()
{
    // Scroll bars and stretching exclude each other: while there are scroll bars the picture keeps
    // its own size, whatever mode was set before.
    if (m_scrollBarSetting != 0)
        m_stretch = PICTURE_STRETCH_NONE;
    if (!IsAutoSized() || !m_pPicture)
        return;
    const int64_t pw = m_pPicture->GetWidth();
    const int64_t ph = m_pPicture->GetHeight();
    if (pw <= 0 || ph <= 0)
        return;
    const int32_t cw = GetClientWidth();
    const int32_t ch = GetClientHeight();
    int64_t width = pw;
    int64_t height = ph;
    if (m_stretch == PICTURE_STRETCH_ASPECT_SIZE && cw >= 1 && ch >= 1) {
        // Fits the picture into the client area by the side that is tighter. A 400 by 200 picture
        // in a 100 by 100 area gives ratios 4 and 2, so the width becomes 100 and the height 50. A
        // 200 by 400 picture takes the other branch and becomes 50 by 100. Adding 0.5 rounds to
        // the nearest whole number.
        if (static_cast<float>(pw) / static_cast<float>(cw) > static_cast<float>(ph) / static_cast<float>(ch)) {
            width = cw;
            height = static_cast<int64_t>(static_cast<float>(cw) * static_cast<float>(ph) / static_cast<float>(pw) +
                                          0.5f);
        } else {
            height = ch;
            width = static_cast<int64_t>(static_cast<float>(ch) * static_cast<float>(pw) / static_cast<float>(ph) +
                                         0.5f);
        }
    }
    if (width == cw && height == ch)
        return;
    Rect outer{};
    GetAbsoluteRect(outer);
    // Outer size less client size is what the border takes, and it is kept. An outer width of 104
    // with a client width of 100 and a wanted width of 50 gives 54.
    const int64_t newWidth = (outer.right - outer.left) - cw + width;
    const int64_t newHeight = (outer.bottom - outer.top) - ch + height;
    // The window's sizes are 16-bit.
    const auto fit = [](int64_t v) { return static_cast<int32_t>(v < 0 ? 0 : v > 32767 ? 32767 : v); };
    // The base version is named on purpose: CPicture::SetWindowPos calls this method again for an
    // autosized control.
    CWindow::SetWindowPos(0, 0, fit(newWidth), fit(newHeight), SWP_NOMOVE, 0);
    RealignContainer();
}

void CPicture::SetWindowPos(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t flags, uint32_t reason)
{
    CWindow::SetWindowPos(x, y, width, height, flags, reason);
    // Before the control is created there is nothing to fit yet; OnCreate does the first sizing
    // once the pictures are read.
    if (!m_created)
        return;
    if (IsAutoSized())
        AdjustSizeToPicture();
    if (m_scrollBarSetting != 0)
        RecalcScrollBars();
}

int64_t CPicture::OnScroll(int32_t bar, int32_t code, int32_t position, int32_t count)
{
    HandleScroll(bar, code, position, count);
    return 0;
}
