// The text box's changes told to the server: a user edit as the whole text or its difference, then
// firstChange and change; a text the server sets is checked, replaces any unsent user change and is not
// told back.
#include "textedit/TextCase.h"
#include "TextEditCodes.h"
#include "applic/CApplication.h"
#include "applic/RequestValues.h"
#include "drawkit/PGTextBox.h"
#include "form/CForm.h"
#include "general/DskParamOps.h"
#include "general/ResultCodes.h"
#include "general/protocol/ClientMessages.h"
#include "textedit/CTextBox.h"
#include "window/CWindowTable.h"
#include "textedit/TextDifference.h"
#include "vomos/SoundAlert.h"

// The flag keeps OnSetText from reporting this text or re-arming firstChange. The selection goes
// back to the start, so a caller that wants to keep it must save it first, as OnTextEdited does.
void CTextBox::SetText(const char* text)
{
    m_inOwnSetText = true;
    CControl::SetText(text);
    m_inOwnSetText = false;
    SetSelection(0, 0);
}

// A text that arrives by any way other than the box's own setters counts as a change: it is
// reported, and the next edit fires firstChange again.
int64_t CTextBox::OnSetText(const char* text)
{
    if (!m_inOwnSetText) {
        m_firstChangePending = true;
        NotifyPropertyChangeString(TextBoxProperty::Text, text);
    }
    return CControl::OnSetText(text);
}

void CTextBox::DropQueuedTextNotices()
{
    // The server's value wins over a user change that has not gone yet.
    if (CApplication* application = GetApplication(); application && GetObjectId() != 0)
        application->GetServerConnection().CoalesceEvent(GetObjectId(), ClientMessage::PropertyChange, static_cast<int32_t>(TextBoxProperty::Text));
}

uint32_t CTextBox::SetValidatedText(const char* text)
{
    // Validation may change the case of the text, so it works on a copy, and the checked copy is
    // what gets set. A refused text leaves the box as it was.
    std::string checked = text ? text : "";
    if (const uint32_t result = ValidateText(checked, false); result != VR_OK)
        return result;
    SetText(checked.c_str());
    if (Java::PGTextBox* peer = TextPeer())
        peer->styleClearUndoBuffer();
    if (m_scrollBarSetting != 0)
        UpdateScrollBars();
    m_firstChangePending = true;
    return VR_OK;
}

uint32_t CTextBox::SetTextFromServer(DskParam* value)
{
    // A command without values clears the text; a value that is not text is refused.
    const char* given = CommandValueCount(value) == 0 ? "" : CommandText(value, 0);
    if (!given)
        return VR_WRONG_PARAM_TYPE;
    std::string text = given;
    if (const uint32_t result = ValidateText(text, false); result != VR_OK)
        return result;
    // This comes after validation, so a refused value does not cost the user's queued change.
    DropQueuedTextNotices();
    // An equal text is not set again, which keeps the caret and the undo buffer. FirstChange is
    // re-armed below all the same.
    if (text != GetTextString()) {
        SetText(text.c_str());
        if (Java::PGTextBox* peer = TextPeer())
            peer->styleClearUndoBuffer();
        if (m_scrollBarSetting != 0)
            UpdateScrollBars();
        // TODO: a visible automatic cell control hands the text to its table, once tables exist.
    }
    m_firstChangePending = true;
    return VR_OK;
}

// Replaces the selection with the given text. The whole resulting text is validated, not just the
// inserted piece; a refusal sounds the alert and still answers VR_OK. Unlike SetTextFromServer, it
// reports the resulting text.
uint32_t CTextBox::SetSelTextFromServer(DskParam* value)
{
    const char* given = CommandText(value, 0);
    if (!given)
        return VR_WRONG_PARAM_TYPE;
    const std::string old = GetTextString();
    int32_t start = 0;
    int32_t end = 0;
    GetSelection(start, end);
    const auto length = static_cast<int32_t>(old.size());
    // The offsets are forced into the text before substr and ReplaceRange use them: with length 5,
    // a selection of 2 to 9 becomes 2 to 5.
    start = start < 0 ? 0 : (start > length ? length : start);
    end = end < start ? start : (end > length ? length : end);
    std::string text = old.substr(0, static_cast<std::size_t>(start)) + given + old.substr(static_cast<std::size_t>(end));
    if (ValidateText(text, false) != VR_OK) {
        vosSoundAlert();
        return VR_OK;
    }
    DropQueuedTextNotices();
    NotifyPropertyChangeString(TextBoxProperty::Text, text.c_str());
    ReplaceRange(given, start, end);
    if (m_scrollBarSetting != 0)
        UpdateScrollBars();
    m_firstChangePending = true;
    return VR_OK;
}

// Expects 0 <= start <= end <= text length. The peer does the replacement if there is one;
// otherwise the stored text is changed directly and the caret put after the insert: "abcdef" with
// 1 to 3 replaced by "X" becomes "aXdef", caret at 2.
void CTextBox::ReplaceRange(const std::string& insert, int32_t start, int32_t end)
{
    m_replacingSelection = true;
    if (Java::PGTextBox* peer = TextPeer()) {
        peer->select(start, end);
        peer->replaceSelection(insert.c_str());
    } else {
        std::string text = GetTextString();
        text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start), insert);
        m_inOwnSetText = true;
        CControl::SetText(text.c_str());
        m_inOwnSetText = false;
        const int32_t caret = start + static_cast<int32_t>(insert.size());
        m_selStart = caret;
        m_selEnd = caret;
    }
    m_replacingSelection = false;
}

// Sends the whole text if no difference can be formed, for instance when either text has under 100
// bytes or the old one holds a line feed. Otherwise the new text is the old one up to prefix, then
// middle, then the old one from oldEnd. Changing only byte 50 of 120 gives prefix 50, oldEnd 51
// and a middle of one byte.
void CTextBox::ReportText(const std::string& oldText, const std::string& newText)
{
    TextDifference difference;
    if (!ComputeTextDifference(oldText, newText, difference)) {
        NotifyPropertyChangeString(TextBoxProperty::Text, newText.c_str());
        return;
    }
    DskParam prefix{};
    DskParam oldEnd{};
    DskParam check{};
    DskParam middle{};
    MakeParamInteger(&prefix, difference.prefix);
    MakeParamInteger(&oldEnd, difference.oldEnd);
    MakeParamInteger(&check, difference.check);
    MakeParamText(&middle, difference.middle.data());
    DskParam list{};
    list.header = {DSKPARAMLIST, DSK_MODE_INPUT, 0};
    list.body.list.count = 4;
    // The list points at the locals above, so it is valid only until this method returns. The
    // order of the four items is part of the message.
    list.body.list.items[0] = &prefix;
    list.body.list.items[1] = &oldEnd;
    list.body.list.items[2] = &check;
    list.body.list.items[3] = &middle;
    NotifyPropertyChange(TextBoxProperty::TextDifference, &list);
}

// Handles a user edit in a fixed order: the text is reported first, then a converted text is put
// back in the box, then the table and form are told, and the events fire last.
void CTextBox::OnTextEdited(const std::string& oldText)
{
    std::string text = GetTextString();
    if (text == oldText)
        return;
    m_edited = true;
    const auto n = static_cast<uint32_t>(text.size());
    // TODO: a dialog form's item 1 follows item 101's text, once the client's own dialogs exist.
    bool converted = false;
    // Only the modes that concern the first letter are applied here, and only to free text.
    if (n > 0 && m_dataType == TEXT_TYPE_FREE && (m_case == 3 || m_case == 4)) {
        const std::string before = text;
        ApplyCaseMode(text, m_case);
        converted = text != before;
    }
    ReportText(oldText, text);
    if (converted) {
        int32_t start = 0;
        int32_t end = 0;
        // SetText moves the selection to the start, so it is read before and restored after. An
        // end of -1 is restored as 0 to -1.
        GetSelection(start, end);
        SetText(text.c_str());
        if (end == -1)
            SetSelection(0, -1);
        else
            SetSelection(start, end);
    }
    const bool wasPending = m_firstChangePending;
    // Emptying the box fires firstChange and also leaves it pending, so the next typed character
    // fires it again.
    m_firstChangePending = n == 0;
    if (m_cellControl && m_automaticCellControl && CWindow::GetParent()) {
        // The text is read afresh, because the case conversion may have replaced it since the
        // start.
        if (CWindowTable* table = CWindow::GetParent()->AsTable())
            table->CellControlTextChanged(this, GetTextString().c_str());
    }
    if (m_scrollBarSetting != 0)
        UpdateScrollBars();
    if (GetObjectId() != 0 && m_pForm)
        m_pForm->SendFirstChange(this);
    if (wasPending || n == 0)
        FireEvent(EventNumber::FirstChange);
    FireEvent(EventNumber::Change);
    m_edited = false;
}
