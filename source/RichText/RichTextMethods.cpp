// The methods the server calls on a rich-text control: formats, lines, find and replace, files, the
// commands of its context menu and an inserted table. Without a peer every method answers 0.
#include "RichText/CRichText.h"

#include <memory>

#include "RichTextPeerText.h"
#include "RichText/RichTextTable.h"
#include "RichText/RichTextUnits.h"
#include "applic/ErrorMessage.h"
#include "applic/ProgramLog.h"
#include "applic/RequestValues.h"
#include "drawkit/PGFontMetrics.h"
#include "drawkit/PGTextBox.h"
#include "general/DskParamOps.h"
#include "general/ReportAssertion.h"
#include "general/ResultCodes.h"
#include "general/protocol/Methods.h"
#include "general/protocol/Properties.h"
#include "vomos/VomLog.h"
#include "vomos/VornFile.h"
#include "vomos/XHeap.h"
#include "window/CWindowScrollBar.h"

namespace {

// The two method numbers the control refuses as a compact application's.
constexpr uint32_t kRefusedMethodA = 95;
constexpr uint32_t kRefusedMethodB = 278;

// menuCommand's codes.
constexpr int32_t kMenuCut = 4;
constexpr int32_t kMenuCopy = 8;
constexpr int32_t kMenuPaste = 16;
constexpr int32_t kMenuReplace = 64;
constexpr int32_t kMenuCharacterFormat = 128;
constexpr int32_t kMenuParagraphFormat = 256;
constexpr int32_t kMenuBulletStyle = 32768;
constexpr int32_t kMenuInsertObject = 65536;
constexpr int32_t kMenuObjectProperties = 262144;

// As a signed number this is the least int32_t, -2147483648; SetParaFormat takes it to mean that a
// value stays as it is.
constexpr uint32_t kNoChange = 0x80000000u;
constexpr uint32_t kFileKind = 4;
constexpr uint32_t kFileModeRead = 1;
constexpr uint32_t kFileShare = 3;
// A file the client reads itself must fit in memory beside the rest; past this it is refused.
constexpr uint64_t kMaxReadFileLength = uint64_t{256} * 1024 * 1024;

// Entries first..last of a list as a list of their own (the method's parameters).
void subList(DskParam* list, uint32_t first, uint32_t count, DskParam& result)
{
    // Only the item pointers are taken over, so the result is good no longer than the source list.
    // Nothing here checks first + count against it: the caller has to, as MenuCommand does.
    result.header = {DSKPARAMLIST, DSK_MODE_INPUT, 0};
    result.body.list.count = static_cast<uint16_t>(count);
    for (uint32_t n = 0; n < count; ++n)
        result.body.list.items[n] = list->body.list.items[first + n];
}

bool isList(const DskParam* value)
{
    return value && value->header.format == DSKPARAMLIST;
}

uint32_t entries(const DskParam* value)
{
    return isList(value) ? value->body.list.count : 0;
}

} // namespace

// Runs in two switches. The first picks out this control's methods, sends the rest to the base
// class and ends the call if there is no peer; the methods called from the second rely on that and
// use the peer untested. A new method has to be named in both: missing from the first it never
// gets to the second, missing from the second it falls into the default and is taken for page
// margins.
uint32_t CRichText::CallMethod(uint32_t method, DskParam* in, DskParam* out)
{
    Java::PGTextBox* peer = TextPeer();
    switch (method) {
    case WindowMethod::GetCharacterFormat:
    case WindowMethod::GetLine:
    case WindowMethod::GetParagraphFormat:
    case WindowMethod::GetScrollRange:
    case WindowMethod::GetLineFromCharIndex:
    case WindowMethod::Find:
    case WindowMethod::InsertObjectDialog:
    case WindowMethod::InsertObjectFromFile:
    case WindowMethod::MenuCommand:
    case WindowMethod::ObjectPropertyDialog:
    case WindowMethod::PrintDocument:
    case WindowMethod::ReadFile:
    case WindowMethod::RedoUndoState:
    case WindowMethod::Replace:
    case WindowMethod::SaveInFile:
    case kRefusedMethodA:
    case WindowMethod::SetScrollRange:
    case WindowMethod::Load:
    case WindowMethod::InsertTable:
    case WindowMethod::SetParaFormat:
    case WindowMethod::SetCharFormat:
    case WindowMethod::Append:
    case WindowMethod::PageMargins:
    case kRefusedMethodB:
        if (!peer)
            return VR_OK;
        break;
    default:
        return CControl::CallMethod(method, in, out);
    }
    const int32_t dpi = Resolution();
    switch (method) {
    case WindowMethod::GetCharacterFormat: {
        bool selection = false;
        CommandBoolean(in, 0, &selection);
        // The peer hands out an object that is deleted here; without one the out parameters stay
        // untouched and the answer is still VR_OK.
        std::unique_ptr<Java::PGStyledCharacterMetrics> format(peer->styleGetCharacterFormat(selection));
        if (!format)
            return VR_OK;
        SetOutText(CommandElement(in, 1), format->getFaceName() ? format->getFaceName() : "");
        SetOutDouble(CommandElement(in, 2), format->getSize());
        SetOutInteger(CommandElement(in, 3), format->getColor());
        SetOutBoolean(CommandElement(in, 4), format->isBold());
        SetOutBoolean(CommandElement(in, 5), format->isItalic());
        SetOutBoolean(CommandElement(in, 6), format->isStrikeThrough());
        SetOutBoolean(CommandElement(in, 7), format->isUnderline());
        return VR_OK;
    }
    case WindowMethod::GetLine:
        return GetLine(in, out);
    // The peer counts indents in points, the server in pixels of the screen; SetParaFormat
    // converts the other way.
    case WindowMethod::GetParagraphFormat:
        SetOutInteger(CommandElement(in, 0), RichTextPointsToPixels(peer->styleGetParagraphLeftIndent(), dpi));
        SetOutInteger(CommandElement(in, 1), RichTextPointsToPixels(peer->styleGetParagraphRightIndent(), dpi));
        SetOutInteger(CommandElement(in, 2), RichTextPointsToPixels(peer->styleGetParagraphFirstLineIndent(), dpi));
        SetOutInteger(CommandElement(in, 3), peer->styleGetParagraphAlignment());
        return VR_OK;
    case WindowMethod::GetScrollRange: {
        int32_t bar = 0;
        if (const uint32_t result = CommandInteger(in, 0, &bar); result != VR_OK)
            return result;
        if (bar != 1 && bar != 2)
            return VR_BAD_SCROLL_BAR;
        // Minimum, maximum, a fixed 1 and the page, in the order of the out parameters 1 to 4.
        // Without scroll information the server gets 0, 0, 1, 1.
        int32_t values[4] = {0, 0, 1, 1};
        uint32_t info[SIW_COUNT] = {};
        if (GetScrollInfo(bar == 1 ? 0 : 1, info)) {
            values[0] = static_cast<int32_t>(info[SIW_MIN]);
            values[1] = static_cast<int32_t>(info[SIW_MAX]);
            values[3] = static_cast<int32_t>(info[SIW_PAGE]);
        }
        for (uint32_t n = 0; n < 4; ++n)
            SetOutInteger(CommandElement(in, n + 1), values[n]);
        return VR_OK;
    }
    case WindowMethod::GetLineFromCharIndex: {
        int32_t index = 0;
        if (const uint32_t result = CommandInteger(in, 0, &index); result != VR_OK)
            return result;
        return SetOutInteger(out, peer->styleGetLineFromCharacterIndex(index));
    }
    case WindowMethod::Find: {
        const char* text = CommandText(in, 0);
        int32_t numbers[3] = {};
        for (uint32_t n = 0; n < 3; ++n)
            CommandInteger(in, n + 1, &numbers[n]);
        if (!text)
            return VR_WRONG_PARAM_TYPE;
        return SetOutInteger(out, peer->find(text, numbers[0], numbers[1], numbers[2]));
    }
    // The call is made for its side effect alone: it may raise m_userActive.
    case WindowMethod::InsertObjectDialog:
    case WindowMethod::InsertObjectFromFile:
        // Objects are not embedded in this client.
        CheckBusyRichTextForm();
        return VR_OK;
    case WindowMethod::MenuCommand:
        return MenuCommand(in, out);
    case WindowMethod::ObjectPropertyDialog:
    case WindowMethod::PrintDocument:
    case WindowMethod::SetScrollRange:
        return VR_OK;
    case WindowMethod::ReadFile:
        return ReadFile(in);
    case WindowMethod::RedoUndoState:
        SetOutBoolean(CommandElement(in, 0), peer->styleCanRedo());
        SetOutBoolean(CommandElement(in, 1), peer->styleCanUndo());
        SetOutBoolean(CommandElement(in, 2), peer->styleCanPasteFromClipboard());
        SetOutInteger(CommandElement(in, 3), peer->styleRedoActionInt());
        SetOutInteger(CommandElement(in, 4), peer->styleUndoActionInt());
        return VR_OK;
    case WindowMethod::Replace: {
        const uint32_t result = Replace(in);
        return result;
    }
    case WindowMethod::SaveInFile:
        return SaveInFile(in);
    case kRefusedMethodA:
    case kRefusedMethodB:
        return VR_NOT_IN_COMPACT_MODE;
    // Mode 1 replaces the whole text, 2 the selection, and any other value adds to the end. The
    // peer is called directly; since ProcessRequest lowered m_userActive, its change reports raise
    // no events.
    case WindowMethod::Load: {
        const char* text = CommandValueCount(in) == 0 ? "" : CommandText(in, 0);
        if (!text)
            text = "";
        int32_t mode = 0;
        CommandInteger(in, 1, &mode);
        if (mode == 1)
            peer->setText(text);
        else if (mode == 2)
            peer->replaceSelection(text);
        else
            peer->appendText(text);
        return VR_OK;
    }
    case WindowMethod::InsertTable:
        return InsertTable(in);
    case WindowMethod::SetParaFormat:
        return SetParaFormat(in);
    case WindowMethod::SetCharFormat:
        return SetCharFormat(in);
    case WindowMethod::Append: {
        const char* text = CommandText(in, 0);
        if (text && *text)
            peer->appendText(text);
        return VR_OK;
    }
    // Only PageMargins can arrive here, as the first switch has turned away the methods it does
    // not list. The four values are stored and nothing in the peer changes.
    default: {
        for (uint32_t n = 0; n < 4; ++n)
            CommandInteger(in, n, &m_pageMargins[n]);
        return VR_OK;
    }
    }
}

uint32_t CRichText::GetLine(DskParam* in, DskParam* out)
{
    Java::PGTextBox* peer = TextPeer();
    int32_t line = 0;
    if (const uint32_t result = CommandInteger(in, 0, &line); result != VR_OK)
        return result;
    bool plain = false;
    CommandBoolean(in, 1, &plain);
    if (line < 1 || line > peer->getLineCount())
        return VR_NO_SUCH_LINE;
    const int32_t index = line - 1;
    const std::string text = TakePeerText(plain ? peer->styleGetLine(index) : peer->styleGetLineRTF(index));
    SetOutInteger(CommandElement(in, 2), peer->styleGetLineIndex(index));
    SetOutInteger(CommandElement(in, 3), peer->styleGetLineLength(index));
    // Turns points into pixels by way of twentieths of a point, 1440 to the inch: 15 at 96 dpi
    // gives 28800 / 1440 = 20. The division cuts off, so 10 gives 13; 64 bits keep the product
    // from overflowing.
    const int64_t height = int64_t{peer->styleGetLineHeight(index)} * Resolution() * 20 / 1440;
    SetOutInteger(CommandElement(in, 4), static_cast<int32_t>(height));
    return SetOutText(out, text.c_str());
}

uint32_t CRichText::MenuCommand(DskParam* in, DskParam* out)
{
    // Raised again after ProcessRequest lowered it: a menu command counts as the user's action.
    // Changes the peer reports after cut or paste then send events, and Replace, SetCharFormat and
    // SetParaFormat see the flag through CheckBusyRichTextForm and report their own change.
    m_userActive = true;
    Java::PGTextBox* peer = TextPeer();
    int32_t code = 0;
    if (CommandInteger(in, 0, &code) != VR_OK)
        return VR_OK;
    DskParam forwarded{};
    switch (code) {
    case kMenuCut:
        peer->cut();
        return VR_OK;
    case kMenuCopy:
        peer->copy();
        return VR_OK;
    case kMenuPaste:
        peer->paste();
        return VR_OK;
    case kMenuReplace:
    case kMenuCharacterFormat:
    case kMenuParagraphFormat: {
        // Each count includes the command code at index 0: 1 + 5 for Replace, 1 + 8 for
        // SetCharFormat, 1 + 4 for SetParaFormat.
        const uint32_t wanted = code == kMenuReplace ? 6 : code == kMenuCharacterFormat ? 9 : 5;
        // A list of the wrong form or length is reported and the command dropped; the server still
        // gets VR_OK.
        if (!isList(in)) {
            ReportAssertion("pParams->header.format == DSKPARAMLIST", "source/RichText", __LINE__);
            return VR_OK;
        }
        if (entries(in) != wanted) {
            ReportAssertion(wanted == 6   ? "pParams->body.parameterList.entries == 6"
                            : wanted == 9 ? "pParams->body.parameterList.entries == 9"
                                          : "pParams->body.parameterList.entries == 5",
                            "source/RichText", __LINE__);
            return VR_OK;
        }
        // Without the code the parameters begin at index 0, where the three methods expect them
        // when the server calls them directly. What they return is not passed on.
        subList(in, 1, wanted - 1, forwarded);
        if (code == kMenuReplace)
            Replace(&forwarded);
        else if (code == kMenuCharacterFormat)
            SetCharFormat(&forwarded);
        else
            SetParaFormat(&forwarded);
        return VR_OK;
    }
    case kMenuBulletStyle: {
        int32_t style = 0;
        if (CommandInteger(in, 1, &style) == VR_OK)
            peer->styleSetParagraphBulletStyle(style);
        return VR_OK;
    }
    case kMenuInsertObject:
        CheckBusyRichTextForm();
        return VR_OK;
    case kMenuObjectProperties:
    default:
        (void)out;
        return VR_OK;
    }
}

uint32_t CRichText::Replace(DskParam* in)
{
    Java::PGTextBox* peer = TextPeer();
    // The flag is asked first and lowered afterwards. While it is down the peer's own reports of
    // the replacements are swallowed, and one NotifyTextChanged at the end stands for them all. In
    // a plain server request with no busy form, checked is false and no event is sent.
    const bool checked = CheckBusyRichTextForm();
    m_userActive = false;
    const char* findText = CommandText(in, 0);
    const char* replacement = CommandText(in, 1);
    if (!findText || !replacement)
        return VR_WRONG_PARAM_TYPE;
    int32_t numbers[3] = {};
    for (uint32_t n = 0; n < 3; ++n)
        CommandInteger(in, n + 2, &numbers[n]);
    const int32_t count = peer->styleReplace(findText, replacement, numbers[0], numbers[1], numbers[2]);
    if (checked && count > 0)
        NotifyTextChanged();
    return VR_OK;
}

uint32_t CRichText::SetParaFormat(DskParam* in)
{
    Java::PGTextBox* peer = TextPeer();
    const bool checked = CheckBusyRichTextForm();
    m_userActive = false;
    const int32_t dpi = Resolution();
    int32_t values[4] = {};
    bool given[4] = {};
    // Parameters 0 to 3 are left, right and first-line indent and alignment. One that cannot be
    // read or holds kNoChange leaves its part of the format alone.
    for (uint32_t n = 0; n < 4; ++n)
        given[n] = CommandInteger(in, n, &values[n]) == VR_OK && static_cast<uint32_t>(values[n]) != kNoChange;
    if (given[2])
        peer->styleSetParagraphFirstLineIndent(RichTextPixelsToPoints(values[2], dpi));
    if (given[0])
        peer->styleSetParagraphLeftIndent(RichTextPixelsToPoints(values[0], dpi));
    if (given[1])
        peer->styleSetParagraphRightIndent(RichTextPixelsToPoints(values[1], dpi));
    if (given[3] && values[3] >= 0)
        peer->styleSetParagraphAlignment(values[3]);
    if (checked)
        NotifyTextChanged();
    return VR_OK;
}

uint32_t CRichText::SetCharFormat(DskParam* in)
{
    Java::PGTextBox* peer = TextPeer();
    const bool checked = CheckBusyRichTextForm();
    m_userActive = false;
    bool selection = false;
    CommandBoolean(in, 0, &selection);
    const char* name = CommandText(in, 1);
    double size = 0.0;
    // Fractions are cut off, so 10.75 becomes 10. A NaN fails both comparisons below and gives 0,
    // like a number too large.
    CommandReal(in, 2, &size);
    // A size past the integers is none: the peer keeps its own.
    const int32_t points = size > -2147483648.0 && size < 2147483648.0 ? static_cast<int32_t>(size) : 0;
    int32_t color = 0;
    CommandInteger(in, 3, &color);
    bool styles[4] = {};
    for (uint32_t n = 0; n < 4; ++n)
        CommandBoolean(in, n + 4, &styles[n]);
    // The peer takes underline before strike-through.
    peer->styleSetCharacterFormat(selection, name, points, static_cast<uint32_t>(color), styles[0], styles[1], styles[3],
                                  styles[2]);
    if (checked)
        NotifyTextChanged();
    return VR_OK;
}

uint32_t CRichText::InsertTable(DskParam* in)
{
    Java::PGTextBox* peer = TextPeer();
    CheckBusyRichTextForm();
    int32_t rows = 0;
    int32_t columns = 0;
    int32_t left = 0;
    CommandInteger(in, 0, &rows);
    CommandInteger(in, 1, &columns);
    CommandInteger(in, 2, &left);
    const DskParam* widths = CommandElement(in, 3);
    const bool haveWidths = widths && widths->header.format == DSK_FMT_INTEGER_ARRAY;
    // The count in the message may exceed what the array can hold; bounding it keeps
    // BuildRichTextTable from being told of more items than there are.
    const uint32_t count = !haveWidths ? 0
                           : widths->body.intArray.count < DSK_MAX_INTEGER_ITEMS ? widths->body.intArray.count
                                                                                 : DSK_MAX_INTEGER_ITEMS;
    bool clipped = false;
    const std::string rtf = BuildRichTextTable(rows, columns, left, haveWidths ? widths->body.intArray.items : nullptr,
                                               count, Resolution(), &clipped);
    // Even a table that was cut is inserted; the log line is the only trace, as the server gets
    // VR_OK.
    if (clipped)
        ProgramLog().info("RichText %s: insertTable of %d rows and %d columns cut to the rows and widths held",
                          GetName(), rows, columns);
    peer->styleSetTextFromString(rtf.c_str(), peer->getSelectionStart());
    return VR_OK;
}

// Either the peer opens the file itself or, with the third parameter true, the client reads it
// into a buffer. In the second way mode 1 replaces the selection and any other mode the whole
// text, and each way out closes the file and frees the buffer.
uint32_t CRichText::ReadFile(DskParam* in)
{
    Java::PGTextBox* peer = TextPeer();
    const char* name = CommandText(in, 0);
    if (!name)
        return VR_WRONG_PARAM_TYPE;
    int32_t mode = 0;
    CommandInteger(in, 1, &mode);
    bool byClient = false;
    CommandBoolean(in, 2, &byClient);
    if (!byClient) {
        if (mode == 1)
            peer->rtfOpenSelection(name);
        else
            peer->rtfOpen(name);
        return VR_OK;
    }
    VornFile file;
    if (const uint32_t error = file.open(name, kFileKind, kFileModeRead, kFileShare, 0); error != 0) {
        LogOsError("RichText readFile", error);
        return error;
    }
    uint64_t length = 0;
    if (const uint32_t error = file.getFileLength(length); error != 0) {
        file.close();
        LogOsError("RichText readFile", error);
        return error;
    }
    // Checked before the allocation: a length of exactly 268435456 is refused too, and below it
    // length + 1 for the closing zero cannot overflow.
    if (length >= kMaxReadFileLength) {
        file.close();
        ProgramLog().log("RichText %s: readFile %s of %llu bytes is too long to read", GetName(), name,
                           static_cast<unsigned long long>(length));
        return VR_OUT_OF_MEMORY;
    }
    auto* buffer = static_cast<char*>(vosPrivateHeap().alloc(static_cast<std::size_t>(length) + 1));
    if (!buffer) {
        file.close();
        return VR_OUT_OF_MEMORY;
    }
    std::size_t done = 0;
    const uint32_t error = file.readSequential(buffer, static_cast<std::size_t>(length), done);
    // The file is closed before the error is looked at, so from here on only the buffer is left to
    // free.
    file.close();
    if (error != 0) {
        vosPrivateHeap().free(buffer);
        LogOsError("RichText readFile", error);
        return error;
    }
    // A file that shrank meanwhile gives what was there.
    buffer[done < length ? done : length] = '\0';
    // SetText raises m_inOwnSetText, so a text read this way is not reported by OnSetText; the
    // branch for the selection goes straight to the peer. The text ends at the first zero byte of
    // the file, since both take a C string.
    if (mode == 1)
        peer->replaceSelection(buffer);
    else
        SetText(buffer);
    vosPrivateHeap().free(buffer);
    return VR_OK;
}

uint32_t CRichText::SaveInFile(DskParam* in)
{
    Java::PGTextBox* peer = TextPeer();
    const char* name = CommandText(in, 0);
    if (!name)
        return VR_WRONG_PARAM_TYPE;
    int32_t selectionOnly = 0;
    int32_t format = 0;
    CommandInteger(in, 1, &selectionOnly);
    CommandInteger(in, 2, &format);
    int32_t start = 0;
    // Start 0 with -1 stands for the whole text; the peer's selection is used only when the second
    // parameter is 1.
    int32_t second = -1;
    if (selectionOnly == 1) {
        start = peer->getSelectionStart();
        second = peer->getSelectionEnd() - start + 1;
    }
    // Formats 1 and 2 are passed to the peer as the same flag. A failure of whatever kind reaches
    // the server as VR_SAVE_FAILED.
    return peer->rtfSave(name, start, second, format == 1 || format == 2) ? VR_OK : VR_SAVE_FAILED;
}
