// The dialogs the platform's libraries ask the client for: the exception and lock dialogs, the input
// dialog and the sign-on dialog, each built from its template, filled from the caller's values, run
// modally and answered with the button that closed it.
#include "form/CForm.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "applic/CApplication.h"
#include "applic/RequestValues.h"
#include "controlbase/CControl.h"
#include "form/ExceptionDialogItems.h"
#include "general/DskParamOps.h"
#include "general/ResultCodes.h"
#include "vomos/Help.h"
#include "vomos/XHeap.h"
#include "vomutil/DskParam.h"
#include "window/WindowPeers.h"

namespace {

// Each Show function creates the form from a template, fills its items, waits in RunDialog and
// destroys the form again. OnLockDialogCommand ends the wait: it stores the pressed item's id in
// m_dialogResult, stops the modal loop and hides the form, and RunDialog returns that id. The
// context and help members are set before the dialog runs, because the button handling reads them.
// Answers must be read from the controls before Destroy.
constexpr const char* kOsLibrary = "vomos";
constexpr const char* kSecurityLibrary = "vomsec";
constexpr uint32_t kSecurityTemplate = 1000;
constexpr uint32_t kPropertyCaption = 100;
constexpr uint32_t kPropertyLabelCaption = 902;
constexpr uint32_t kPropertyLabelAutoSize = 901;
constexpr uint32_t kPropertyText = 1916;
constexpr uint32_t kPropertyMaxLength = 1907;
constexpr uint32_t kItemOk = 1;
constexpr uint32_t kItemHelp = 9;
constexpr uint32_t kItemInputText = 101;
constexpr uint32_t kItemInputPrompt = 102;
constexpr uint32_t kHelpContext = 1;
constexpr uint32_t kHelpClose = 2;
constexpr uint32_t kHelpKeyword = 261;

void setText(CWindow* window, uint32_t property, const char* text)
{
    DskParam value{};
    // A null text is set as an empty one, so it clears the property.
    MakeParamText(&value, const_cast<char*>(text ? text : ""));
    window->SetProperty(property, &value);
}

void setInteger(CWindow* window, uint32_t property, uint32_t number)
{
    DskParam value{};
    MakeParamInteger(&value, number);
    window->SetProperty(property, &value);
}

void setBoolean(CWindow* window, uint32_t property, bool on)
{
    DskParam value{};
    MakeParamBoolean(&value, on);
    window->SetProperty(property, &value);
}

// The caller's number in any of the integer shapes, 0 for none.
uint64_t value64(const DskParam* element)
{
    if (!element)
        return 0;
    // The format decides which member of the body holds the number, so it is tested before the
    // body is read. A text or any other format gives 0.
    switch (element->header.format) {
    case DSK_FMT_CALLBACK_REF:
        return element->body.callback.value;
    case 42:
    case 53:
        return element->body.int64;
    case DSK_FMT_INTEGER:
    case DSK_FMT_U32_16:
    case DSK_FMT_U32_17:
        return element->body.integer;
    default:
        return 0;
    }
}

// The control's text, on the private heap's copy taken from its peer.
std::string controlText(CWindow* window)
{
    char* text = nullptr;
    window->GetText(text);
    std::string copy = text ? text : "";
    vosPrivateHeap().free(text);
    return copy;
}

} // namespace

void CForm::SetDialogItemText(uint32_t itemId, const char* text)
{
    CControl* control = FindDialogItem(itemId);
    // Property 0 stands for a missing item or a control type without a text, and the call then
    // does nothing.
    const uint32_t property = control ? DialogTextProperty(control->GetType()) : 0;
    if (property != 0)
        setText(control, property, text);
}

void CForm::EnableDialogItem(uint32_t itemId, bool enabled)
{
    if (CControl* control = FindDialogItem(itemId))
        control->SetEnabled(enabled);
}

uint32_t CForm::RunDialog()
{
    CForm* modal = m_pApplication ? m_pApplication->BeginModal() : nullptr;
    // Cleared before the form is shown, so a dialog that closes without a button answers 0.
    m_dialogResult = 0;
    Show(1);
    if (m_pApplication)
        m_pApplication->EndModal(modal);
    return m_dialogResult;
}

uint32_t CForm::ShowExceptionDialog(DskParam* list, DskParam* out)
{
    // Where no box can be shown the call still succeeds, and out keeps the caller's value.
    if (!m_pApplication || !m_pApplication->CanShowClientBox())
        return VR_OK;
    const char* name = CommandText(list, 0);
    const ExceptionDialogKind* kind = FindExceptionDialog(name);
    if (!kind)
        return VR_EXCEPTION_DIALOG_UNKNOWN;
    if (!CreateFromDialogTemplate(kind->name, 0, kOsLibrary)) {
        Destroy();
        return VR_NO_WINDOW;
    }
    // The list starts with fixed places: 0 the dialog's name, 1 the context, 2 the caption, 3 the
    // help context and 4 the help file. The caption and the help file are read only if the list is
    // long enough.
    const uint32_t count = CommandValueCount(list);
    if (count >= 3) {
        const char* caption = CommandText(list, 2);
        if (caption && *caption)
            setText(this, kPropertyCaption, caption);
    }
    // Kept at 64 bits and sent back unchanged with a button that the application must answer.
    m_dialogContext = value64(CommandElement(list, 1));
    m_helpContext = static_cast<int32_t>(value64(CommandElement(list, 3)));
    const char* helpFile = count >= 5 ? CommandText(list, 4) : nullptr;
    m_helpFile = helpFile ? helpFile : "";
    if (m_helpFile.empty())
        EnableDialogItem(kItemHelp, false);

    // Elements go to items by their index. A boolean enables or disables its item, anything else
    // is taken as text, and an empty text leaves what the template shows.
    for (uint32_t i = 0; i < kind->mappedElements && i < count; ++i) {
        const uint32_t itemId = ExceptionDialogItemOf(i);
        DskParam* element = CommandElement(list, i);
        if (itemId == 0 || !element || !FindDialogItem(itemId))
            continue;
        if (element->header.format == DSK_FMT_BOOLEAN) {
            EnableDialogItem(itemId, element->body.boolean != 0);
            continue;
        }
        const char* text = CommandText(list, i);
        if (text && *text)
            SetDialogItemText(itemId, text);
    }
    // An element that cannot be read as a boolean leaves the item as it is. These calls come after
    // the loop, so they override what it set.
    const auto enableBy = [&](uint32_t itemId, uint32_t element) {
        bool on = false;
        if (CommandBoolean(list, element, &on) == VR_OK)
            EnableDialogItem(itemId, on);
    };
    const std::string dialogName = kind->name;
    if (dialogName == "DISPLAY_ODBC_EXCEPTION_INFO") {
        enableBy(5, 29);
        enableBy(83, 30);
    } else if (dialogName == "LOCK_RETRY_DLG") {
        // Item 300 takes element 5, item 100 element 6 and item 200 element 7. Here a missing text
        // empties the label, unlike in the loop above.
        const uint32_t labels[] = {300, 100, 200};
        for (uint32_t i = 0; i < 3; ++i) {
            if (CControl* label = FindDialogItem(labels[i]))
                setText(label, kPropertyLabelCaption, CommandText(list, 5 + i));
        }
        enableBy(90, 29);
    } else if (dialogName == "LOCK_EXCEPTION_INFO") {
        enableBy(90, 29);
    }
    // This comes last because it has to win over the list: element 30 may have enabled item 83 a
    // moment ago.
    if (m_pApplication->GetKind() == APPLICATION_KIND_COMPACT) {
        if (CControl* help = FindDialogItem(kItemHelp))
            help->SetVisible(false);
        EnableDialogItem(83, false);
    }
    const uint32_t result = RunDialog();
    // The caller learns the button from out; the return value is VR_OK whichever button closed the
    // dialog.
    if (out)
        SetOutInteger(out, static_cast<int32_t>(result));
    m_helpFile.clear();
    Destroy();
    return VR_OK;
}

void CForm::ShowInputDialog(const char* prompt, char* buffer, uint32_t maximum)
{
    if (!CreateFromDialogTemplate("INPUT_DIALOG", 0, kOsLibrary)) {
        Destroy();
        return;
    }
    SetCaptionText("User Input");
    setText(this, kPropertyCaption, "User Input");
    if (CControl* label = FindDialogItem(kItemInputPrompt)) {
        setText(label, kPropertyLabelCaption, prompt);
        setBoolean(label, kPropertyLabelAutoSize, true);
    }
    CControl* edit = FindDialogItem(kItemInputText);
    if (edit) {
        // With no text to start from, OK begins disabled.
        if (buffer && *buffer)
            setText(edit, kPropertyText, buffer);
        else
            EnableDialogItem(kItemOk, false);
        setInteger(edit, kPropertyMaxLength, maximum);
        SetFocusControl(edit);
    }
    const uint32_t result = RunDialog();
    if (buffer) {
        // Every answer but OK gives an empty string, so a text the buffer came with is then
        // cleared. The edit control is read here, while it still exists.
        const std::string text = result == kItemOk && edit ? controlText(edit) : std::string();
        // The caller gave room for the maximum and the terminating 0.
        const std::size_t length = text.size() < maximum ? text.size() : maximum;
        // With a maximum of 10, at most 10 bytes are copied and the 0 goes to buffer[10] at the
        // latest, so the buffer needs 11 bytes.
        std::memcpy(buffer, text.data(), length);
        buffer[length] = '\0';
    }
    Destroy();
}

uint32_t CForm::ShowSecurityDialog(DskParam* list, DskParam* out)
{
    if (!CreateFromDialogTemplate(nullptr, kSecurityTemplate, kSecurityLibrary)) {
        Destroy();
        return VR_NO_WINDOW;
    }
    CControl* boxes[3] = {FindDialogItem(1001), FindDialogItem(1002), FindDialogItem(1003)};
    if (boxes[0] && boxes[1] && boxes[2]) {
        for (uint32_t i = 0; i < 3; ++i) {
            // The list holds pairs, a text and its maximum length: box 0 uses elements 0 and 1,
            // box 1 uses 2 and 3, box 2 uses 4 and 5. A missing or negative length sets no
            // maximum.
            setText(boxes[i], kPropertyText, CommandText(list, 2 * i));
            int32_t maximum = 0;
            if (CommandInteger(list, 2 * i + 1, &maximum) == VR_OK && maximum >= 0)
                setInteger(boxes[i], kPropertyMaxLength, static_cast<uint32_t>(maximum));
        }
        SetFocusControl(boxes[0]);
        const bool accepted = RunDialog() == kItemOk;
        if (out)
            SetOutBoolean(out, accepted);
        // The texts go back into the elements they came from, and only after OK; otherwise the
        // caller's list stays as it was.
        if (accepted) {
            for (uint32_t i = 0; i < 3; ++i)
                SetParamString(CommandElement(list, 2 * i), controlText(boxes[i]).c_str());
        }
    }
    Destroy();
    return VR_OK;
}

void CForm::OnLockDialogCommand(uint32_t itemId)
{
    bool closeHelp = false;
    // A case that returns keeps the dialog open; one that breaks goes on to the closing steps
    // below the switch.
    switch (itemId) {
    case 3:
    case 5:
        closeHelp = true;
        break;
    case kItemHelp:
        if (m_helpFile.empty())
            return;
        m_helpShown = true;
        if (IsMessagesManual(m_helpFile.c_str())) {
            char topic[32];
            // The messages manual is searched by keyword, built from the number and its sign: -204
            // gives "errorn204" and 100 gives "error100".
            if (m_helpContext < 0)
                std::snprintf(topic, sizeof topic, "errorn%d", -m_helpContext);
            else
                std::snprintf(topic, sizeof topic, "error%d", m_helpContext);
            vosHelp(m_helpFile.c_str(), kHelpKeyword, reinterpret_cast<uintptr_t>(topic));
        } else {
            // The cast through uint32_t keeps a negative context from being sign-extended: -1 is
            // passed as 0xFFFFFFFF also where uintptr_t has 64 bits.
            vosHelp(m_helpFile.c_str(), kHelpContext, static_cast<uintptr_t>(static_cast<uint32_t>(m_helpContext)));
        }
        return;
    case 81:
    case 82:
    case 83:
    case 90: {
        if (!m_pApplication)
            break;
        // The form is disabled while the request is out, so the user cannot press a second button
        // before the answer is there.
        SetEnabled(false);
        const uint32_t answer = m_pApplication->SendDialogButton(this, itemId, m_dialogContext);
        // An answer other than 0 keeps the dialog open, and for item 90 it is the number shown as
        // retries. An answer of 0 closes the dialog.
        if (answer != 0) {
            if (itemId == 90) {
                char retries[32];
                std::snprintf(retries, sizeof retries, "Retries: %u", answer);
                // The two lock dialogs show the count in different items: 504 in
                // LOCK_EXCEPTION_INFO, 200 otherwise.
                const bool lock = GetName() && std::strcmp(GetName(), "LOCK_EXCEPTION_INFO") == 0;
                SetDialogItemText(lock ? 504 : 200, retries);
                if (CControl* item = FindDialogItem(lock ? 504 : 200))
                    item->RedrawNow();
            }
            SetEnabled(true);
            BringFormToFront(this);
            return;
        }
        SetEnabled(true);
        closeHelp = true;
        break;
    }
    default:
        break;
    }
    // Help is closed only if this dialog opened it, and while m_helpFile still names the file:
    // ShowExceptionDialog clears the name once the modal run is over.
    if (closeHelp && m_helpShown) {
        vosHelp(m_helpFile.c_str(), kHelpClose, 0);
        m_helpShown = false;
    }
    // The message box's buttons and every other button close the dialog with their id.
    m_dialogResult = itemId;
    // The result has to be stored by now, since RunDialog reads it as soon as the loop has ended.
    if (m_pApplication && m_inModalLoop)
        m_pApplication->StopModal(this);
    // The other forms are enabled before this one is hidden, so that one of them can take the
    // activation.
    if (m_pApplication)
        m_pApplication->ReenableDisabledForms(nullptr);
    SetVisibleCommand(0);
}
