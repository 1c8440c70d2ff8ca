// The rich-text control's properties: each maps onto the styled peer, lengths converted between the
// server's pixels and the peer's points. Without a peer every property answers 0 and changes nothing.
#include "RichText/CRichText.h"

#include <memory>

#include "RichTextPeerText.h"
#include "RichText/RichTextUnits.h"
#include "applic/RequestValues.h"
#include "drawkit/PGFontMetrics.h"
#include "drawkit/PGTextBox.h"
#include "form/CForm.h"
#include "general/DskParamOps.h"
#include "general/ResultCodes.h"
#include "general/SystemValues.h"
#include "general/protocol/Properties.h"
#include "window/CWindowScrollBar.h"
#include "window/WindowPeers.h"

namespace P = RichTextProperty;

namespace {

// A string value, none counting as empty; null for a value of another kind.
const char* textOrEmpty(DskParam* value)
{
    // SelText and SelFontName call CommandText directly and so do not get this empty default.
    return CommandValueCount(value) == 0 ? "" : CommandText(value, 0);
}

} // namespace

// The outer switch groups the properties by the kind of value they take, so the peer check and the
// conversion stand once per group; the inner switch then applies the value. The peer is checked
// before the value, so without a peer even a value of the wrong kind answers VR_OK. The colour,
// skin, ScrollBars and default cases go to CControl whether or not there is a peer.
uint32_t CRichText::SetProperty(uint32_t property, DskParam* value)
{
    Java::PGTextBox* peer = TextPeer();
    int32_t integer = 0;
    bool flag = false;
    double real = 0.0;
    const int32_t dpi = Resolution();
    switch (property) {
    case P::Alignment:
    case P::SelLength:
    case P::SelStart:
    case P::SelectionStyle:
    case P::SelTextColor:
    case P::TargetDevice:
    case P::Zoom:
    case P::BulletStyle:
    case P::BulletIndent:
    case P::FirstLineIndent:
    case P::LeftIndent:
    case P::RightIndent:
    case P::ContextMenuOptions:
    case P::LineWidth:
    case P::MaxLength: {
        if (!peer)
            return VR_OK;
        // A value that does not convert ends the call here, before the control's fields or the
        // peer are touched.
        if (const uint32_t result = CommandInteger(value, 0, &integer); result != VR_OK)
            return result;
        switch (property) {
        case P::Alignment:
            peer->styleSetParagraphAlignment(integer);
            break;
        case P::SelLength: {
            const int32_t start = peer->getSelectionStart();
            // The start stays and the end moves: with the start at 5, a length of 3 selects 5 to
            // 8.
            peer->select(start, start + integer);
            break;
        }
        case P::SelStart:
            // Setting the start empties the selection, so a range needs SelStart first and
            // SelLength after it; the other order loses the length.
            peer->select(integer, integer);
            break;
        case P::SelectionStyle:
            m_selectionStyle = static_cast<uint8_t>(integer);
            peer->setSelectionStyle(integer);
            break;
        case P::SelTextColor:
            peer->styleSetFontColor(static_cast<uint32_t>(integer));
            break;
        case P::TargetDevice:
            // Only stored; the LineWidth case reads it to decide whether a width reaches the peer.
            m_targetDevice = static_cast<uint16_t>(integer);
            break;
        case P::Zoom:
            // GetProperty answers the zoom from the peer, not from this 16-bit copy.
            m_zoom = static_cast<int16_t>(integer);
            peer->styleSetZoom(integer);
            break;
        case P::BulletStyle:
            peer->styleSetParagraphBulletStyle(integer);
            break;
        case P::BulletIndent:
            // The indents are passed as float, so fractions survive: at 96 dpi 20 pixels are 15
            // points and 10 pixels are 7.5.
            peer->styleSetParagraphBulletIndent(RichTextPixelsToPoints(integer, dpi));
            break;
        case P::FirstLineIndent:
            peer->styleSetParagraphFirstLineIndent(RichTextPixelsToPoints(integer, dpi));
            break;
        case P::LeftIndent:
            peer->styleSetParagraphLeftIndent(RichTextPixelsToPoints(integer, dpi));
            break;
        case P::RightIndent:
            peer->styleSetParagraphRightIndent(RichTextPixelsToPoints(integer, dpi));
            break;
        case P::ContextMenuOptions:
            m_contextMenuOptions = static_cast<uint32_t>(integer);
            break;
        case P::LineWidth:
            m_lineWidth = integer;
            // With a target device set, the width is kept in the field alone and the peer's lines
            // stay as they are.
            if (m_targetDevice == 0) {
                peer->styleSetLineWidth(RichTextPixelsToPoints(integer, dpi));
                RenewScrollBars();
            }
            break;
        // MaxLength, the one label of the outer list without a case of its own here. A property
        // added to that list but not to this switch would end up changing the length limit.
        default:
            m_maxLength = integer;
            // The field keeps the value as sent while the peer gets 0 for a negative one: -5 is
            // stored as -5 and passed as 0. The Text case tests for more than 0, so both mean no
            // limit there.
            peer->setMaxLength(integer > 0 ? integer : 0);
            break;
        }
        return VR_OK;
    }
    case P::ReadOnly:
    case P::AutoUrlDetect:
    case P::AcceptTabs:
    case P::SelFontBold:
    case P::SelFontItalic:
    case P::SelFontUnderline:
    case P::SelFontStrikeThru: {
        if (!peer)
            return VR_OK;
        if (const uint32_t result = CommandBoolean(value, 0, &flag); result != VR_OK)
            return result;
        switch (property) {
        case P::ReadOnly:
            // Only the step from read-only to editable makes firstChange due again; ReadOnly set
            // to false on an editable control does not. The test needs the old m_readOnly, so it
            // must stay before the assignment.
            if (m_readOnly && !flag)
                m_firstChangePending = true;
            m_readOnly = flag;
            peer->setEditable(!flag);
            break;
        case P::AutoUrlDetect:
            peer->styleSetURLDetect(flag);
            break;
        case P::AcceptTabs:
            m_acceptTabs = flag;
            // The peer asks the opposite question, whether to ignore the tab key, hence the
            // negation. GetProperty answers from the field.
            peer->styleSetIgnoreTab(!flag);
            break;
        case P::SelFontBold:
            peer->styleSetFontBold(flag);
            break;
        case P::SelFontItalic:
            peer->styleSetFontItalic(flag);
            break;
        case P::SelFontUnderline:
            peer->styleSetFontUnderline(flag);
            break;
        default:
            peer->styleSetFontStrikeThru(flag);
            break;
        }
        return VR_OK;
    }
    case P::InitialContent:
    case P::TextRtf: {
        if (!peer)
            return VR_OK;
        const char* text = textOrEmpty(value);
        if (!text)
            return VR_WRONG_PARAM_TYPE;
        // TextRtf loads its text the same way but leaves the kept initial content alone.
        if (property == P::InitialContent)
            m_initialContent = text;
        LoadContent(text);
        // After a text from the server, the user's next change is reported with firstChange again.
        m_firstChangePending = true;
        return VR_OK;
    }
    case P::SelText: {
        if (!peer)
            return VR_OK;
        const char* text = CommandText(value, 0);
        if (!text)
            return VR_WRONG_PARAM_TYPE;
        peer->replaceSelection(text);
        return VR_OK;
    }
    case P::Text: {
        if (!peer)
            return VR_OK;
        const char* text = textOrEmpty(value);
        if (!text)
            return VR_WRONG_PARAM_TYPE;
        // The limit counts bytes, and a text of exactly that length passes: with a limit of 10, 10
        // bytes are set and 11 are refused, leaving the present text in place.
        if (m_maxLength > 0 && std::strlen(text) > static_cast<std::size_t>(m_maxLength))
            return VR_TEXT_TOO_LONG;
        SetText(text);
        // The new text may be longer or shorter than the old one, so the scroll bars are renewed
        // after it is set.
        RenewScrollBars();
        m_firstChangePending = true;
        return VR_OK;
    }
    case P::TabStops: {
        if (!peer)
            return VR_OK;
        if (!value || value->header.format != DSK_FMT_INTEGER_ARRAY)
            return VR_WRONG_PARAM_TYPE;
        // The count comes with the request and the array below has a fixed size, so stops past
        // DSK_MAX_INTEGER_ITEMS are dropped.
        const uint32_t count = value->body.intArray.count < DSK_MAX_INTEGER_ITEMS ? value->body.intArray.count
                                                                                  : DSK_MAX_INTEGER_ITEMS;
        // An empty array leaves the paragraph's present stops standing; it does not clear them.
        if (count == 0)
            return VR_OK;
        int32_t stops[DSK_MAX_INTEGER_ITEMS];
        // Tab stops are whole points, cut towards zero: at 96 dpi 100 pixels give 75 points, but
        // 10 pixels give 7, which reads back as 9 pixels.
        for (uint32_t n = 0; n < count; ++n)
            stops[n] = RichTextTabPixelsToPoints(static_cast<int32_t>(value->body.intArray.items[n]), dpi);
        peer->styleSetParagraphTabStops(stops, static_cast<int32_t>(count));
        return VR_OK;
    }
    case P::SelTextRtf: {
        if (!peer)
            return VR_OK;
        const char* text = textOrEmpty(value);
        if (!text)
            return VR_WRONG_PARAM_TYPE;
        peer->styleReplaceSelectionRTF(text);
        return VR_OK;
    }
    case P::SelFontName: {
        if (!peer)
            return VR_OK;
        const char* text = CommandText(value, 0);
        if (!text)
            return VR_WRONG_PARAM_TYPE;
        peer->styleSetFontFamily(text);
        return VR_OK;
    }
    case P::SelFontSize: {
        if (!peer)
            return VR_OK;
        if (const uint32_t result = CommandReal(value, 0, &real); result != VR_OK)
            return result;
        // A size the peer cannot hold in an integer is none it can show.
        if (!(real > -2147483648.0 && real < 2147483648.0))
            return VR_VALUE_OUT_OF_RANGE;
        // The fraction is cut, so 10.9 becomes 10. The range test is written as a negation so that
        // NaN fails it too and never reaches this cast.
        peer->styleSetFontSize(static_cast<int32_t>(real));
        return VR_OK;
    }
    case WindowProperty::BackColor:
    case WindowProperty::SkinCategoryName: {
        // CControl takes the value first; the peer's background follows only when it was accepted.
        const uint32_t result = CControl::SetProperty(property, value);
        if (result == VR_OK)
            PushBackColor();
        return result;
    }
    case WindowProperty::BorderStyle: {
        if (!peer)
            return VR_OK;
        if (const uint32_t result = CommandInteger(value, 0, &integer); result != VR_OK)
            return result;
        // Set before ApplySkin and InvalidateFrame, so that both can already work with the new
        // style.
        m_borderStyle = static_cast<uint8_t>(integer);
        ApplySkin(false);
        InvalidateFrame();
        return VR_OK;
    }
    case WindowProperty::ForeColor: {
        const uint32_t result = CControl::SetProperty(property, value);
        if (result == VR_OK && m_pForm && m_pForm->UsesBaseFrame())
            PushFontAndContent();
        return result;
    }
    case WindowProperty::ScrollBars: {
        // Remembered before the base call, which may change the field; the bars and the container
        // are redone only when the setting really differs.
        const uint8_t old = m_scrollBarSetting;
        const uint32_t result = CControl::SetProperty(property, value);
        if (result == VR_OK && old != m_scrollBarSetting) {
            // The qualified name calls CWindow's own version, past any override.
            CWindow::UpdateScrollBars();
            RenewScrollBars();
            RealignContainer();
        }
        return result;
    }
    case WindowProperty::ScrollHorzPos: {
        if (!peer)
            return VR_OK;
        if (const uint32_t result = CommandInteger(value, 0, &integer); result != VR_OK)
            return result;
        uint32_t info[SIW_COUNT] = {};
        if (!GetHorizontalScrollInfo(info))
            return VR_OK;
        const auto minimum = static_cast<int32_t>(info[SIW_MIN]);
        const auto maximum = static_cast<int32_t>(info[SIW_MAX]);
        // The value is an offset from the minimum, a negative one counting as 0. The sum is made
        // in 64 bits so that it cannot overflow before it is held to the range: with 0 to 300, a
        // value of 500 gives 300.
        int64_t wanted = int64_t{minimum} + (integer > 0 ? integer : 0);
        if (wanted > maximum)
            wanted = maximum;
        if (wanted < minimum)
            wanted = minimum;
        const auto position = static_cast<int32_t>(wanted);
        // This call refills info, so the minimum and maximum had to be read before it.
        if (GetScrollInfo(0, info))
            SetScrollPos(0, position);
        // The peer scrolls by a distance, not to a position: from an extent of 40 to position 100
        // it is told 60.
        peer->scrollText(1, position - peer->getScrollExtent(false, 1));
        return VR_OK;
    }
    case WindowProperty::ScrollVertPos: {
        if (!peer)
            return VR_OK;
        if (const uint32_t result = CommandInteger(value, 0, &integer); result != VR_OK)
            return result;
        uint32_t info[SIW_COUNT] = {};
        if (!GetVerticalScrollInfo(info))
            return VR_OK;
        const auto minimum = static_cast<int32_t>(info[SIW_MIN]);
        const auto maximum = static_cast<int32_t>(info[SIW_MAX]);
        // A negative value needs no cut of its own here, since the lower bound below turns it into
        // the minimum.
        int64_t wanted = int64_t{minimum} + integer;
        if (wanted > maximum)
            wanted = maximum;
        if (wanted < minimum)
            wanted = minimum;
        const auto position = static_cast<int32_t>(wanted);
        // Must be read before GetScrollInfo refills info. Unlike the horizontal case, the distance
        // is taken from this position and not from the peer's extent: from 120 to 200 the peer
        // scrolls by 80.
        const auto old = static_cast<int32_t>(info[SIW_POS]);
        if (position == old)
            return VR_OK;
        if (GetScrollInfo(1, info))
            SetScrollPos(1, position);
        peer->scrollText(2, position - old);
        return VR_OK;
    }
    default:
        return CControl::SetProperty(property, value);
    }
}

// Uses the peer unchecked, so a caller must have made sure there is one, as GetProperty does. The
// format object belongs to this method and is freed on every return.
uint32_t CRichText::GetSelectionFormat(uint32_t property, DskParam* value)
{
    Java::PGTextBox* peer = TextPeer();
    std::unique_ptr<Java::PGStyledCharacterMetrics> format(peer->styleGetCharacterFormat(true));
    // Without a format the call still succeeds and the value stays as it came.
    if (!format)
        return VR_OK;
    switch (property) {
    case P::SelTextColor:
        return SetOutInteger(value, format->getColor());
    case P::SelFontName:
        return SetOutText(value, format->getFaceName() ? format->getFaceName() : "");
    case P::SelFontSize:
        return SetOutDouble(value, format->getSize());
    case P::SelFontBold:
        return SetOutBoolean(value, format->isBold());
    case P::SelFontItalic:
        return SetOutBoolean(value, format->isItalic());
    case P::SelFontUnderline:
        return SetOutBoolean(value, format->isUnderline());
    // SelFontStrikeThru, and also whatever other property is passed in.
    default:
        return SetOutBoolean(value, format->isStrikeThrough());
    }
}

// The first switch lists the properties answered here and checks the peer once for them; the rest
// go to CControl. The second can then use the peer freely. A new property belongs in both: left
// out of the first it goes to CControl, left out of the second it is answered as strike-through.
uint32_t CRichText::GetProperty(uint32_t property, DskParam* value)
{
    Java::PGTextBox* peer = TextPeer();
    const int32_t dpi = Resolution();
    switch (property) {
    case P::Alignment:
    case P::FirstVisibleLine:
    case P::LineCount:
    case P::ClearUndo:
    case P::SelLength:
    case P::SelStart:
    case P::SelText:
    case P::Text:
    case P::SelTextColor:
    case P::SelFontName:
    case P::SelFontSize:
    case P::SelFontBold:
    case P::SelFontItalic:
    case P::SelFontUnderline:
    case P::SelFontStrikeThru:
    case P::Zoom:
    case P::BulletStyle:
    case P::BulletIndent:
    case P::FirstLineIndent:
    case P::LeftIndent:
    case P::RightIndent:
    case P::Undo:
    case P::Redo:
    case P::TabStops:
    case P::SelTextRtf:
    case P::AcceptTabs:
    case P::TextRtf:
        if (!peer)
            return VR_OK;
        break;
    default:
        return CControl::GetProperty(property, value);
    }
    switch (property) {
    case P::Alignment:
        return SetOutInteger(value, peer->styleGetParagraphAlignment());
    case P::FirstVisibleLine:
        // The peer counts lines from 0, the property from 1.
        return SetOutInteger(value, peer->getFirstLine() + 1);
    case P::LineCount:
        return SetOutInteger(value, peer->getLineCount());
    case P::ClearUndo:
        // Reading this property performs the action; the value is not written.
        peer->styleClearUndoBuffer();
        return VR_OK;
    case P::SelLength:
        return SetOutInteger(value, peer->getSelectionEnd() - peer->getSelectionStart());
    case P::SelStart:
        return SetOutInteger(value, peer->getSelectionStart());
    case P::SelText:
        // TakePeerText frees the peer's copy, and the temporary string lives until SetOutText has
        // returned, so the pointer stays valid for the call.
        return SetOutText(value, TakePeerText(peer->getSelectedText()).c_str());
    case P::Text:
        return SetOutText(value, TakePeerText(peer->styleGetText()).c_str());
    case P::Zoom:
        return SetOutInteger(value, peer->styleGetZoom());
    case P::BulletStyle:
        return SetOutInteger(value, peer->styleGetParagraphBulletStyle());
    case P::BulletIndent:
        // The way back from SetProperty, cut to whole pixels: 15 points at 96 dpi are 20 pixels.
        return SetOutInteger(value, RichTextPointsToPixels(peer->styleGetParagraphBulletIndent(), dpi));
    case P::FirstLineIndent:
        return SetOutInteger(value, RichTextPointsToPixels(peer->styleGetParagraphFirstLineIndent(), dpi));
    case P::LeftIndent:
        return SetOutInteger(value, RichTextPointsToPixels(peer->styleGetParagraphLeftIndent(), dpi));
    case P::RightIndent:
        return SetOutInteger(value, RichTextPointsToPixels(peer->styleGetParagraphRightIndent(), dpi));
    case P::Undo:
    case P::Redo: {
        // Called for its effect on m_userActive, before the peer changes the text; its answer is
        // not used.
        CheckBusyRichTextForm();
        // Reading the property carries out the undo or redo, and the value tells whether the peer
        // did it.
        const bool done = property == P::Undo ? peer->styleUndo() : peer->styleRedo();
        return SetOutBoolean(value, done);
    }
    case P::TabStops: {
        // This case writes into the value directly instead of through a SetOut function, so it
        // checks for null itself.
        if (!value)
            return VR_WRONG_PARAM_TYPE;
        int32_t count = peer->styleGetParagraphTabStopCount();
        // A negative count would turn into a large one in the 16-bit field below.
        if (count < 0)
            count = 0;
        // The answer holds as many stops as one array can carry.
        if (count > static_cast<int32_t>(DSK_MAX_INTEGER_ITEMS))
            count = static_cast<int32_t>(DSK_MAX_INTEGER_ITEMS);
        // The caller's mode is carried over into the new header; the format is replaced.
        const uint8_t mode = value->header.mode;
        value->header = {DSK_FMT_INTEGER_ARRAY, mode, 0};
        value->body.intArray.count = static_cast<uint16_t>(count);
        for (int32_t n = 0; n < count; ++n)
            value->body.intArray.items[n] =
                static_cast<uint32_t>(RichTextTabPointsToPixels(peer->styleGetParagraphTabStop(n), dpi));
        return VR_OK;
    }
    case P::SelTextRtf:
        return SetOutText(value, TakePeerText(peer->styleGetSelectedTextRTF()).c_str());
    case P::AcceptTabs:
        return SetOutBoolean(value, m_acceptTabs);
    case P::TextRtf:
        return SetOutText(value, TakePeerText(peer->styleGetTextInRTF()).c_str());
    // The selection's colour and font properties, which share one format query.
    default:
        return GetSelectionFormat(property, value);
    }
}
