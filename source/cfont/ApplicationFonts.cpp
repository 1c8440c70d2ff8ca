/*
 * Answers the server's font requests for an application: a new default font, text extents, font
 * metrics, character widths and the fonts of the client's dialogs. RunApplicationFontCommand picks
 * the handler by command, and the handlers take their arguments by position from the parameter
 * list in. Font metrics and widths go to out, while text extents and dialog fonts are written back
 * into elements of in. A font made by fontOfValues carries a use that its handler gives back with
 * DecRef once the font has been asked.
 */
#include "cfont/ApplicationFonts.h"

#include "applic/CApplication.h"
#include "applic/RequestValues.h"
#include "cfont/CFont.h"
#include "cfont/DialogFonts.h"
#include "datastrm/CWriteDataStream.h"
#include "general/DskParamOps.h"
#include "general/protocol/Requests.h"
#include "vomutil/DskParam.h"

namespace {

constexpr uint32_t kDialogFontValues = 4;
constexpr uint32_t kFontValues = 6;
constexpr uint32_t kMeasureValues = 10;
constexpr int32_t kNoLimit = 32767;
constexpr uint32_t kWidthStreamSize = 2000;
constexpr float kDefaultSize = 8.25F;

// A value that cannot be read as a boolean counts as false, so callers need no error path for
// flags.
bool elementFlag(DskParam* value, uint32_t n)
{
    bool flag = false;
    return CommandBoolean(value, n, &flag) == VR_OK && flag;
}

// The font of the list's first six values (name, size, bold, italic, underline, strike-out), with one use
// for the caller; the application's default font (with a use of its own) when it cannot be made.
CFont* fontOfValues(CApplication& application, DskParam* in)
{
    double size = kDefaultSize;
    CommandReal(in, 1, &size);
    // Create takes strike-out before underline, while the list holds underline at 4 and strike-out
    // at 5, so the indices run 5, 4 here.
    CFont* font = CFont::Create(CommandText(in, 0), static_cast<float>(size), elementFlag(in, 2), elementFlag(in, 3),
                                elementFlag(in, 5), elementFlag(in, 4), 0.0F, 0.0F, true);
    if (font)
        return font;
    font = application.GetDefaultFont();
    if (font)
        font->AddRef();
    return font;
}

uint32_t changeDefaultFont(CApplication& application, DskParam* in)
{
    const char* name = CommandText(in, 0);
    double size = kDefaultSize;
    bool bold = false;
    // A list with a name alone gives a regular font of size 8.25. With more values size and bold
    // are read too, but never italic, underline or strike-out.
    if (CommandValueCount(in) > 1) {
        CommandReal(in, 1, &size);
        bold = elementFlag(in, 2);
    }
    CFont* font = CFont::Create(name, static_cast<float>(size), bold, false, false, false, 0.0F, 0.0F, true);
    // A blank name makes no font; the default then stays as it was and the command still answers
    // VR_OK.
    if (font)
        application.SetDefaultFont(font);
    return VR_OK;
}

uint32_t measureText(CApplication& application, DskParam* in)
{
    if (CommandValueCount(in) < kMeasureValues)
        return VR_WRONG_PARAM_TYPE;
    int32_t flags = 0;
    int32_t limit = 0;
    CommandInteger(in, 7, &flags);
    CommandInteger(in, 8, &limit);
    CFont* font = fontOfValues(application, in);
    // Element 8 works both ways: it brings the width limit and takes back the measured width. A
    // limit of 200 is passed on as 200, one of 0 or less as 32767. Without a font these starting
    // extents are the answer.
    int32_t width = limit > 0 ? limit : kNoLimit;
    int32_t height = kNoLimit;
    if (font) {
        font->GetTextExtent(CommandText(in, 6), static_cast<uint32_t>(flags), &width, &height, true);
        font->DecRef();
    }
    const VRESULT right = SetOutInteger(CommandElement(in, 8), width);
    if (right != VR_OK)
        return right;
    return SetOutInteger(CommandElement(in, 9), height);
}

uint32_t fontInfo(CApplication& application, DskParam* in, DskParam* out)
{
    if (CommandValueCount(in) < kFontValues)
        return VR_WRONG_PARAM_TYPE;
    CFont* font = fontOfValues(application, in);
    if (!font)
        return VR_OUT_OF_MEMORY;
    const uint32_t result = font->GetMetricsParam(out);
    font->DecRef();
    return result;
}

uint32_t fontWidths(CApplication& application, DskParam* in, DskParam* out)
{
    int32_t first = 0;
    int32_t last = 0;
    // Six font values plus the first and last code make eight. Negative codes are refused before
    // the casts to unsigned, which would turn -1 into 4294967295; the upper bound is checked by
    // LoadWidthRange.
    if (CommandValueCount(in) < kFontValues + 2 || CommandInteger(in, 6, &first) != VR_OK ||
        CommandInteger(in, 7, &last) != VR_OK || first < 0 || last < first)
        return VR_WRONG_PARAM_TYPE;
    CFont* font = fontOfValues(application, in);
    if (!font)
        return VR_OUT_OF_MEMORY;
    CWriteDataUniversal stream(kWidthStreamSize);
    uint32_t result = font->LoadWidthRange(&stream, static_cast<uint32_t>(first), static_cast<uint32_t>(last));
    font->DecRef();
    if (result == VR_OK)
        result = SetParamBinary(out, stream.Data(), stream.GetDataLength());
    return result;
}

// One of the client's dialog fonts described into the list: its name, size, bold and italic flags.
uint32_t describeDialogFont(DskParam* in, int32_t index)
{
    if (CommandValueCount(in) < kDialogFontValues)
        return VR_WRONG_PARAM_TYPE;
    CFont* font = GetDialogFont(index);
    if (!font)
        return VR_OUT_OF_MEMORY;
    // The elements are written in order up to the first failure, so an error can leave earlier
    // ones already changed.
    VRESULT result = SetOutText(CommandElement(in, 0), font->GetName());
    if (result == VR_OK)
        result = SetOutDouble(CommandElement(in, 1), font->GetSize());
    if (result == VR_OK)
        result = SetOutBoolean(CommandElement(in, 2), font->IsBold());
    if (result == VR_OK)
        result = SetOutBoolean(CommandElement(in, 3), font->IsItalic());
    return result;
}

} // namespace

uint32_t RunApplicationFontCommand(CApplication& application, uint32_t command, DskParam* in, DskParam* out)
{
    switch (command) {
    case ServerRequest::AppFontChanged:
        return changeDefaultFont(application, in);
    case ServerRequest::TextSize:
        return measureText(application, in);
    case ServerRequest::FontInfo:
        return fontInfo(application, in, out);
    case ServerRequest::FontWidthData:
        return fontWidths(application, in, out);
    case ServerRequest::AppGetMenuFont:
        return describeDialogFont(in, DIALOG_FONT_MENU);
    case ServerRequest::AppGetMsgBoxFont:
        return describeDialogFont(in, DIALOG_FONT_MESSAGE_BOX);
    case ServerRequest::AppGetStatusFont:
        return describeDialogFont(in, DIALOG_FONT_STATUS);
    default:
        return VR_NOT_HANDLED;
    }
}
