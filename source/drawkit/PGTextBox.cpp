/*
 * Forwards text-control operations from C++ to a Java text peer over JNI. An operation takes its
 * number from the enum, and that number picks both a row of the method table (Java name,
 * signature, log texts) and a slot for the looked-up method identifier. The methods hold no text
 * or style state of their own: they build a short-lived call object through call() and finish it
 * with the member that suits the result, such as run() for nothing, value() for numbers, truth()
 * for booleans and text() for strings. The identifier slots are the one piece of mutable state
 * here, shared by all text boxes in the process. A new operation needs an enumerator, a table row
 * at the same position and a method whose arguments follow the row's signature.
 */
#include "drawkit/PGTextBox.h"

#include "JniCall.h"
#include "drawkit/PGFontMetrics.h"
#include "drawkit/PGRuntime.h"

namespace Java {

namespace {

using jni::kInstance;

// In slot order, from slot 22.
enum Op {
    // The enumerators count up from 0 and serve as array indexes, so kCopy is 2 and must find its
    // row at kMethods[2] and its identifier at g_ids[2]. Inserting or moving one means doing the
    // same to its table row.
    kAppendText, kStyleClearUndoBuffer, kCopy, kCut, kFind, kStyleGetCharacterFormat, kGetCurrentLine,
    kGetFirstLine, kGetLineCount, kGetScrollExtent, kGetSelectionEnd, kGetSelectionStart, kGetSelectedText,
    kGetText, kPaste, kRtfOpen, kRtfOpenSelection, kRtfSave, kStyleRedo, kReplaceSelection,
    kScrollCaretIntoView, kScrollText, kScrollTextPage, kSelect, kSelectAll, kSelectAtPosition, kSetAndTestText,
    kSetDisabledTextColor, kSetEditable, kSetFont, kSetMaxLength, kSetSelectionStyle, kSetText, kSetTextOffset,
    kStyleCanRedo, kStyleCanUndo, kStyleCanPasteFromClipboard, kStyleGetLine, kStyleGetLineFromCharacterIndex,
    kStyleGetLineHeight, kStyleGetLineIndex, kStyleGetLineLength, kStyleGetLineRTF, kStyleGetParagraphAlignment,
    kStyleGetParagraphBulletIndent, kStyleGetParagraphBulletStyle, kStyleGetParagraphFirstLineIndent,
    kStyleGetParagraphLeftIndent, kStyleGetParagraphRightIndent, kStyleGetParagraphTabStop,
    kStyleGetParagraphTabStopCount, kStyleGetSelectedText, kStyleGetSelectedTextRTF, kStyleGetText,
    kStyleGetTextInRTF, kStyleGetZoom, kStyleRedoActionInt, kStyleReplace, kStyleReplaceSelectionRTF,
    kStyleSetCharacterFormat, kStyleSetFontBold, kStyleSetFontColor, kStyleSetFontFamily, kStyleSetFontItalic,
    kStyleSetFontSize, kStyleSetFontStrikeThru, kStyleSetFontUnderline, kStyleSetIgnoreTab, kStyleSetLineWidth,
    kStyleSetParagraphAlignment, kStyleSetParagraphBulletIndent, kStyleSetParagraphBulletStyle,
    kStyleSetParagraphFirstLineIndent, kStyleSetParagraphLeftIndent, kStyleSetParagraphRightIndent,
    kStyleSetParagraphTabStops, kStyleSetTextFromString, kStyleSetURLDetect, kStyleSetZoom, kStyleUndoActionInt,
    // Must stay last: its value is the number of operations, which sizes g_ids and is checked
    // against the number of table rows.
    kStyleUndo, kOpCount
};

// Looked up on the text peer's class, so that the identifiers serve every text peer.
constexpr int kText = PGRuntime::kPGTextComposite;

// The log texts, by the form each operation uses; n is the operation's name.
#define A(n) "PGTextBox::" n "(): caused an exception", "PGText::" n ": caused an exception"
// Differs from the form before it only in the second text, which keeps the parentheses after the
// name. The argument has to be a string literal, because the texts are joined by literal
// concatenation at compile time.
#define B(n) "PGTextBox::" n "(): caused an exception", "PGText::" n "(): caused an exception"
// Neither text has parentheses: C("setMaxLength") gives "PGTextBox::setMaxLength: caused an
// exception" and the same with PGText.
#define C(n) "PGTextBox::" n ": caused an exception", "PGText::" n ": caused an exception"
// Gives three texts instead of two, the third for a failure to make a Java string. It is also used
// by rows without a string argument, such as getLineCount, so the form does not tell whether a
// method takes text.
#define D(n) "PGTextBox::" n "(): caused an exception", "PGTextBox::" n "(): caused an exception", \
             "PGTextBox::" n ": newStringCharacters() caused an exception"
// Also three texts, but the first names the method lookup and the second the JNI call itself. The
// call named must fit the return type in the row's signature: CallVoidMethod for V,
// CallBooleanMethod for Z, CallIntMethod for I.
#define E(n, jniCall) "PGTextBox::" n ": GetMethodID() caused an exception", \
             "PGTextBox::" n ": " jniCall "() caused an exception", \
             "PGTextBox::" n ": newStringCharacters() caused an exception"
// Both texts are the same and name PGTextBox; the three styleCan... queries use it.
#define F(n) "PGTextBox::" n ": caused an exception", "PGTextBox::" n ": caused an exception"
// Like the previous form, but with parentheses in the first text only. A single row,
// styleGetParagraphLeftIndent, uses it.
#define G(n) "PGTextBox::" n "(): caused an exception", "PGTextBox::" n ": caused an exception"
// Texts answered as copies.
#define T(n) "PGText::" n " caused an exception", "PGText::" n ": CallObjectMethod() caused an exception"

// A row holds the operation, the class to look in, the Java name, the JNI signature, the kind of
// method and the log texts. The signature must match the Java method exactly, return type
// included, or the lookup fails. It also fixes what the C++ method has to pass: "(ZI)I" for
// getScrollExtent means a boolean, then an int, with an int coming back. Changing a signature
// therefore means changing the matching method further down as well.
constexpr jni::Method kMethods[] = {
    {kAppendText, kText, "append", "(Ljava/lang/String;)V", kInstance, D("appendText")},
    {kStyleClearUndoBuffer, kText, "styleClearUndoBuffer", "()V", kInstance, A("styleClearUndoBuffer")},
    {kCopy, kText, "copy", "()V", kInstance, A("copy")},
    {kCut, kText, "cut", "()V", kInstance, A("cut")},
    {kFind, kText, "find", "(Ljava/lang/String;III)I", kInstance, D("find")},
    {kStyleGetCharacterFormat, kText, "styleGetCharacterFormat", "(Z)Lvornkit/portableGUI/utility/StyledCharacterMetrics;", kInstance, B("styleGetCharacterFormat")},
    {kGetCurrentLine, kText, "getCurrentLine", "()I", kInstance, B("getCurrentLine")},
    {kGetFirstLine, kText, "getFirstLine", "()I", kInstance, B("getFirstLine")},
    {kGetLineCount, kText, "getLineCount", "()I", kInstance, D("getLineCount")},
    {kGetScrollExtent, kText, "getScrollExtent", "(ZI)I", kInstance, B("getScrollExtent")},
    {kGetSelectionEnd, kText, "getSelectionEnd", "()I", kInstance, B("getSelectionEnd")},
    {kGetSelectionStart, kText, "getSelectionStart", "()I", kInstance, B("getSelectionStart")},
    {kGetSelectedText, kText, "getSelectedText", "()Ljava/lang/String;", kInstance, T("getSelectedText")},
    {kGetText, kText, "getText", "()Ljava/lang/String;", kInstance, T("getText")},
    {kPaste, kText, "paste", "()V", kInstance, A("paste")},
    {kRtfOpen, kText, "rtfOpen", "(Ljava/lang/String;)V", kInstance, E("rtfOpen", "CallVoidMethod")},
    {kRtfOpenSelection, kText, "rtfOpenSelection", "(Ljava/lang/String;)V", kInstance, E("rtfOpenSelection", "CallVoidMethod")},
    {kRtfSave, kText, "rtfSave", "(Ljava/lang/String;IIZ)Z", kInstance, E("rtfSave", "CallBooleanMethod")},
    {kStyleRedo, kText, "styleRedo", "()V", kInstance, A("styleRedo")},
    {kReplaceSelection, kText, "replaceSelection", "(Ljava/lang/String;)V", kInstance, E("replaceSelection", "CallVoidMethod")},
    {kScrollCaretIntoView, kText, "scrollCaretIntoView", "(Z)V", kInstance, A("scrollCaretIntoView")},
    {kScrollText, kText, "scrollText", "(II)V", kInstance, B("scrollText")},
    {kScrollTextPage, kText, "scrollTextPage", "(II)V", kInstance, A("scrollTextPage")},
    {kSelect, kText, "select", "(II)V", kInstance, A("select")},
    {kSelectAll, kText, "selectAll", "()V", kInstance, A("selectAll")},
    {kSelectAtPosition, kText, "selectAtPosition", "(II)V", kInstance, C("selectAtPosition")},
    {kSetAndTestText, kText, "setAndTestText", "(Ljava/lang/String;)Z", kInstance, E("setAndTestText", "CallBooleanMethod")},
    {kSetDisabledTextColor, kText, "setDisabledTextColor", "(I)V", kInstance, C("setDisabledTextColor")},
    {kSetEditable, kText, "setEditable", "(Z)V", kInstance, A("setEditable")},
    {kSetFont, kText, "setFont", "(Ljava/lang/String;FZZZZ)V", kInstance, D("setFont")},
    {kSetMaxLength, kText, "setMaxLength", "(I)V", kInstance, C("setMaxLength")},
    {kSetSelectionStyle, kText, "setSelectionStyle", "(I)V", kInstance, A("setSelectionStyle")},
    {kSetText, kText, "setText", "(Ljava/lang/String;)V", kInstance, E("setText", "CallVoidMethod")},
    {kSetTextOffset, kText, "setTextOffset", "(II)V", kInstance, A("setTextOffset")},
    {kStyleCanRedo, kText, "styleCanRedo", "()Z", kInstance, F("styleCanRedo")},
    {kStyleCanUndo, kText, "styleCanUndo", "()Z", kInstance, F("styleCanUndo")},
    {kStyleCanPasteFromClipboard, kText, "styleCanPasteFromClipboard", "()Z", kInstance, F("styleCanPasteFromClipboard")},
    {kStyleGetLine, kText, "styleGetLine", "(I)Ljava/lang/String;", kInstance, T("styleGetLine")},
    {kStyleGetLineFromCharacterIndex, kText, "styleGetLineFromCharacterIndex", "(I)I", kInstance, B("styleGetLineFromCharacterIndex")},
    {kStyleGetLineHeight, kText, "styleGetLineHeight", "(I)I", kInstance, B("styleGetLineHeight")},
    {kStyleGetLineIndex, kText, "styleGetLineIndex", "(I)I", kInstance, B("styleGetLineIndex")},
    {kStyleGetLineLength, kText, "styleGetLineLength", "(I)I", kInstance, B("styleGetLineLength")},
    {kStyleGetLineRTF, kText, "styleGetLineRTF", "(I)Ljava/lang/String;", kInstance, T("styleGetLineRTF")},
    {kStyleGetParagraphAlignment, kText, "styleGetParagraphAlignment", "()I", kInstance, D("styleGetParagraphAlignment")},
    {kStyleGetParagraphBulletIndent, kText, "styleGetParagraphBulletIndent", "()F", kInstance, B("styleGetParagraphBulletIndent")},
    {kStyleGetParagraphBulletStyle, kText, "styleGetParagraphBulletStyle", "()I", kInstance, B("styleGetParagraphBulletStyle")},
    {kStyleGetParagraphFirstLineIndent, kText, "styleGetParagraphFirstLineIndent", "()F", kInstance, D("styleGetParagraphFirstLineIndent")},
    {kStyleGetParagraphLeftIndent, kText, "styleGetParagraphLeftIndent", "()F", kInstance, G("styleGetParagraphLeftIndent")},
    {kStyleGetParagraphRightIndent, kText, "styleGetParagraphRightIndent", "()F", kInstance, D("styleGetParagraphRightIndent")},
    {kStyleGetParagraphTabStop, kText, "styleGetParagraphTabStop", "(I)I", kInstance, B("styleGetParagraphTabStop")},
    {kStyleGetParagraphTabStopCount, kText, "styleGetParagraphTabStopCount", "()I", kInstance, B("styleGetParagraphTabStopCount")},
    {kStyleGetSelectedText, kText, "styleGetSelectedText", "()Ljava/lang/String;", kInstance, T("styleGetSelectedText")},
    {kStyleGetSelectedTextRTF, kText, "styleGetSelectedTextRTF", "()Ljava/lang/String;", kInstance, T("styleGetSelectedTextRTF")},
    {kStyleGetText, kText, "styleGetText", "()Ljava/lang/String;", kInstance, T("styleGetText")},
    {kStyleGetTextInRTF, kText, "styleGetTextInRTF", "()Ljava/lang/String;", kInstance, T("styleGetTextInRTF")},
    {kStyleGetZoom, kText, "styleGetZoom", "()I", kInstance, B("styleGetZoom")},
    {kStyleRedoActionInt, kText, "styleRedoActionInt", "()I", kInstance, A("styleRedoActionInt")},
    {kStyleReplace, kText, "styleReplace", "(Ljava/lang/String;Ljava/lang/String;III)I", kInstance, E("styleReplace", "CallIntMethod")},
    {kStyleReplaceSelectionRTF, kText, "styleReplaceSelectionRTF", "(Ljava/lang/String;)V", kInstance, E("styleReplaceSelectionRTF", "CallVoidMethod")},
    {kStyleSetCharacterFormat, kText, "styleSetCharacterFormat", "(ZLjava/lang/String;IIIIII)V", kInstance, E("styleSetCharacterFormat", "CallVoidMethod")},
    {kStyleSetFontBold, kText, "styleSetFontBold", "(Z)V", kInstance, A("styleSetFontBold")},
    {kStyleSetFontColor, kText, "styleSetFontColor", "(I)V", kInstance, A("styleSetFontColor")},
    {kStyleSetFontFamily, kText, "styleSetFontFamily", "(Ljava/lang/String;)V", kInstance, E("styleSetFontFamily", "CallVoidMethod")},
    {kStyleSetFontItalic, kText, "styleSetFontItalic", "(Z)V", kInstance, A("styleSetFontItalic")},
    {kStyleSetFontSize, kText, "styleSetFontSize", "(I)V", kInstance, A("styleSetFontSize")},
    {kStyleSetFontStrikeThru, kText, "styleSetFontStrikeThru", "(Z)V", kInstance, A("styleSetFontStrikeThru")},
    {kStyleSetFontUnderline, kText, "styleSetFontUnderline", "(Z)V", kInstance, A("styleSetFontUnderline")},
    {kStyleSetIgnoreTab, kText, "styleSetIgnoreTab", "(Z)V", kInstance, A("styleSetIgnoreTab")},
    {kStyleSetLineWidth, kText, "styleSetLineWidth", "(F)V", kInstance, A("styleSetLineWidth")},
    {kStyleSetParagraphAlignment, kText, "styleSetParagraphAlignment", "(I)V", kInstance, A("styleSetParagraphAlignment")},
    {kStyleSetParagraphBulletIndent, kText, "styleSetParagraphBulletIndent", "(F)V", kInstance, A("styleSetParagraphBulletIndent")},
    {kStyleSetParagraphBulletStyle, kText, "styleSetParagraphBulletStyle", "(I)V", kInstance, A("styleSetParagraphBulletStyle")},
    {kStyleSetParagraphFirstLineIndent, kText, "styleSetParagraphFirstLineIndent", "(F)V", kInstance, A("styleSetParagraphFirstLineIndent")},
    {kStyleSetParagraphLeftIndent, kText, "styleSetParagraphLeftIndent", "(F)V", kInstance, A("styleSetParagraphLeftIndent")},
    {kStyleSetParagraphRightIndent, kText, "styleSetParagraphRightIndent", "(F)V", kInstance, A("styleSetParagraphRightIndent")},
    {kStyleSetParagraphTabStops, kText, "styleSetParagraphTabStops", "([I)V", kInstance, D("styleSetParagraphTabStops")},
    {kStyleSetTextFromString, kText, "styleSetTextFromString", "(Ljava/lang/String;I)V", kInstance, E("styleSetTextFromString", "CallVoidMethod")},
    {kStyleSetURLDetect, kText, "styleSetURLDetect", "(Z)V", kInstance, A("styleSetURLDetect")},
    {kStyleSetZoom, kText, "styleSetZoom", "(I)V", kInstance, A("styleSetZoom")},
    {kStyleUndoActionInt, kText, "styleUndoActionInt", "()I", kInstance, A("styleUndoActionInt")},
    {kStyleUndo, kText, "styleUndo", "()V", kInstance, A("styleUndo")},
};
// Rows are picked by position, so a missing or misplaced one would make an operation call some
// other Java method. The first half guards the order. The second divides the table's size by one
// row's size to get the row count, so an enumerator added without a row stops the build instead of
// letting kMethods[op] read past the end.
static_assert(jni::inOrder(kMethods) && sizeof kMethods / sizeof kMethods[0] == kOpCount);

#undef A
#undef B
#undef C
#undef D
#undef E
#undef F
#undef G
#undef T

// Process-wide: one identifier per operation, shared by every text peer.
jni::Ids<kOpCount> g_ids = {};

// The shared first step of the forwarding methods. The result is a temporary meant to be finished
// in the same expression, as in call(*this, kCopy).run().
jni::Call<> call(PGTextBox& self, Op op)
{
    // One index selects both the row and the identifier slot, which keeps a cached identifier from
    // being paired with another operation's signature. The slot goes in by address so that the
    // call can work on the shared entry. kOpCount is not a valid argument, since it lies one past
    // the end of both arrays.
    return jni::Call<>(self, kMethods[op], &g_ids[op]);
}

// The void operations that take a text clear it for a missing one.
const char* orEmpty(const char* text)
{
    // Nothing is copied: a non-null text comes back as the same pointer, so the caller's buffer
    // must stay valid until the call has finished. setAndTestText uses this too, although it
    // returns a result. rtfOpen, rtfOpenSelection, rtfSave, find and styleReplace do not, and hand
    // a null on as it is.
    return text ? text : "";
}

} // namespace

// Gives the C++ wrapper for a Java text object, reusing one that is already mapped and binding a
// new one otherwise.
PGTextBox* PGTextBox::fromJava(jobject object)
{
    // The mapping is asked first so that a Java object that already has a wrapper does not get a
    // second one. The cast below is unchecked, so an object passed here must not be mapped to a
    // wrapper of an unrelated type.
    if (Object* wrapper = jni::mapped(object))
        return static_cast<PGTextBox*>(wrapper);
    // Only an already existing runtime is asked for, and there may be none. The class is then
    // passed as null, so bindNew() has to cope with both cases.
    PGRuntime* runtime = PGRuntime::existing();
    return jni::bindNew<PGTextBox>(object, runtime ? runtime->getPGTextCompositeClass() : nullptr);
}

void PGTextBox::appendText(const char* text) { call(*this, kAppendText).run(orEmpty(text)); }
void PGTextBox::styleClearUndoBuffer() { call(*this, kStyleClearUndoBuffer).run(); }
void PGTextBox::copy() { call(*this, kCopy).run(); }
void PGTextBox::cut() { call(*this, kCut).run(); }

// The leading -1 in value() is no Java argument, as the signature "(Ljava/lang/String;III)I" is
// filled by the text and the three ints. It is the default result on the C++ side, here distinct
// from the 0 that the other int operations use.
int32_t PGTextBox::find(const char* text, int32_t start, int32_t end, int32_t flags)
{
    return call(*this, kFind).value<jint>(-1, text, start, end, flags);
}

// The one operation whose Java result is an object other than a string, so it ends in wrapper(),
// which delivers it as a C++ PGStyledCharacterMetrics pointer.
PGStyledCharacterMetrics* PGTextBox::styleGetCharacterFormat(bool selection)
{
    return call(*this, kStyleGetCharacterFormat).wrapper<PGStyledCharacterMetrics>(selection);
}

// The Java signature is "()I", so the 0 is not sent but is the default result. A caller cannot
// tell such a 0 from a 0 that Java answered.
int32_t PGTextBox::getCurrentLine() { return call(*this, kGetCurrentLine).value<jint>(0); }
int32_t PGTextBox::getFirstLine() { return call(*this, kGetFirstLine).value<jint>(0); }
int32_t PGTextBox::getLineCount() { return call(*this, kGetLineCount).value<jint>(0); }

// The 0 is again the default; only vertical and which go to Java, in the order Z, I.
int32_t PGTextBox::getScrollExtent(bool vertical, int32_t which)
{
    return call(*this, kGetScrollExtent).value<jint>(0, vertical, which);
}

int32_t PGTextBox::getSelectionEnd() { return call(*this, kGetSelectionEnd).value<jint>(0); }
int32_t PGTextBox::getSelectionStart() { return call(*this, kGetSelectionStart).value<jint>(0); }
// Strings come back through text() as a char pointer, the copy mentioned at the log texts, and not
// as a view into the control's own text.
char* PGTextBox::getSelectedText() { return call(*this, kGetSelectedText).text(); }
char* PGTextBox::getText() { return call(*this, kGetText).text(); }
void PGTextBox::paste() { call(*this, kPaste).run(); }
// The name is passed without orEmpty(), so a null file name is not turned into an empty one as it
// would be in setText().
void PGTextBox::rtfOpen(const char* fileName) { call(*this, kRtfOpen).run(fileName); }
void PGTextBox::rtfOpenSelection(const char* fileName) { call(*this, kRtfOpenSelection).run(fileName); }

// The result is Java's own boolean, read by truth(). This differs from styleRedo() and
// styleUndo(), whose Java methods return nothing.
bool PGTextBox::rtfSave(const char* fileName, int32_t start, int32_t end, bool plain)
{
    return call(*this, kRtfSave).truth(fileName, start, end, plain);
}

// Java's styleRedo is "()V" and reports nothing, so the bool comes from the call object and
// describes the call. It does not tell whether there was anything to redo; styleCanRedo() asks
// Java that.
bool PGTextBox::styleRedo() { return call(*this, kStyleRedo).succeeded(); }
void PGTextBox::replaceSelection(const char* text) { call(*this, kReplaceSelection).run(orEmpty(text)); }
void PGTextBox::scrollCaretIntoView(bool flag) { call(*this, kScrollCaretIntoView).run(flag); }
void PGTextBox::scrollText(int32_t bar, int32_t difference) { call(*this, kScrollText).run(bar, difference); }

void PGTextBox::scrollTextPage(int32_t bar, int32_t difference)
{
    call(*this, kScrollTextPage).run(bar, difference);
}

void PGTextBox::select(int32_t start, int32_t end) { call(*this, kSelect).run(start, end); }
void PGTextBox::selectAll() { call(*this, kSelectAll).run(); }
void PGTextBox::selectAtPosition(int32_t x, int32_t y) { call(*this, kSelectAtPosition).run(x, y); }
// Takes a null text as an empty one, like setText(), but answers with the boolean that Java
// returns.
bool PGTextBox::setAndTestText(const char* text) { return call(*this, kSetAndTestText).truth(orEmpty(text)); }
// Java has no unsigned int, so the color travels as the same 32 bits in a signed one: 0xFF000000
// shows up there as -16777216. The other color arguments in this class are handled alike.
void PGTextBox::setDisabledTextColor(uint32_t color) { call(*this, kSetDisabledTextColor).run(color); }
void PGTextBox::setEditable(bool editable) { call(*this, kSetEditable).run(editable); }

// The four flags are all booleans to both languages, so swapping two of them would compile and run
// unnoticed. Their order has to stay that of the Java method. The size is a float here, while
// styleSetFontSize() takes a whole number.
void PGTextBox::setFont(const char* name, float size, bool bold, bool italic, bool underline, bool strikeOut)
{
    call(*this, kSetFont).run(orEmpty(name), size, bold, italic, underline, strikeOut);
}

void PGTextBox::setMaxLength(int32_t length) { call(*this, kSetMaxLength).run(length); }
void PGTextBox::setSelectionStyle(int32_t style) { call(*this, kSetSelectionStyle).run(style); }
void PGTextBox::setText(const char* text) { call(*this, kSetText).run(orEmpty(text)); }

// singleBorder is an int in the Java signature "(II)V", despite a name that could suggest a flag.
void PGTextBox::setTextOffset(int32_t singleBorder, int32_t offset)
{
    call(*this, kSetTextOffset).run(singleBorder, offset);
}

bool PGTextBox::styleCanRedo() { return call(*this, kStyleCanRedo).truth(); }
bool PGTextBox::styleCanUndo() { return call(*this, kStyleCanUndo).truth(); }
bool PGTextBox::styleCanPasteFromClipboard() { return call(*this, kStyleCanPasteFromClipboard).truth(); }
char* PGTextBox::styleGetLine(int32_t line) { return call(*this, kStyleGetLine).text(line); }

// Two numbers go into value(), but only index reaches Java: the signature is "(I)I" and the 0 is
// the default result. The line and tab stop getters that take an index follow the same pattern.
int32_t PGTextBox::styleGetLineFromCharacterIndex(int32_t index)
{
    return call(*this, kStyleGetLineFromCharacterIndex).value<jint>(0, index);
}

int32_t PGTextBox::styleGetLineHeight(int32_t line) { return call(*this, kStyleGetLineHeight).value<jint>(0, line); }
int32_t PGTextBox::styleGetLineIndex(int32_t line) { return call(*this, kStyleGetLineIndex).value<jint>(0, line); }
int32_t PGTextBox::styleGetLineLength(int32_t line) { return call(*this, kStyleGetLineLength).value<jint>(0, line); }
char* PGTextBox::styleGetLineRTF(int32_t line) { return call(*this, kStyleGetLineRTF).text(line); }

int32_t PGTextBox::styleGetParagraphAlignment()
{
    return call(*this, kStyleGetParagraphAlignment).value<jint>(0);
}

// Indents are floats on both sides, so the template argument is jfloat, in step with the F in the
// signature. Reading it as jint would use the wrong JNI call for the method.
float PGTextBox::styleGetParagraphBulletIndent()
{
    return call(*this, kStyleGetParagraphBulletIndent).value<jfloat>(0.0f);
}

int32_t PGTextBox::styleGetParagraphBulletStyle()
{
    return call(*this, kStyleGetParagraphBulletStyle).value<jint>(0);
}

float PGTextBox::styleGetParagraphFirstLineIndent()
{
    return call(*this, kStyleGetParagraphFirstLineIndent).value<jfloat>(0.0f);
}

float PGTextBox::styleGetParagraphLeftIndent()
{
    return call(*this, kStyleGetParagraphLeftIndent).value<jfloat>(0.0f);
}

float PGTextBox::styleGetParagraphRightIndent()
{
    return call(*this, kStyleGetParagraphRightIndent).value<jfloat>(0.0f);
}

// Tab stops are whole numbers, unlike the float indents, and are read one at a time by index,
// although they are set as an array. styleGetParagraphTabStopCount() gives the number to loop
// over.
int32_t PGTextBox::styleGetParagraphTabStop(int32_t index)
{
    return call(*this, kStyleGetParagraphTabStop).value<jint>(0, index);
}

int32_t PGTextBox::styleGetParagraphTabStopCount()
{
    return call(*this, kStyleGetParagraphTabStopCount).value<jint>(0);
}

char* PGTextBox::styleGetSelectedText() { return call(*this, kStyleGetSelectedText).text(); }
char* PGTextBox::styleGetSelectedTextRTF() { return call(*this, kStyleGetSelectedTextRTF).text(); }
char* PGTextBox::styleGetText() { return call(*this, kStyleGetText).text(); }
char* PGTextBox::styleGetTextInRTF() { return call(*this, kStyleGetTextInRTF).text(); }
int32_t PGTextBox::styleGetZoom() { return call(*this, kStyleGetZoom).value<jint>(0); }
int32_t PGTextBox::styleRedoActionInt() { return call(*this, kStyleRedoActionInt).value<jint>(0); }

// findText and replacement have the same type, so exchanging them would still compile; Java
// expects the text to look for first. The default result is 0 here, not the -1 of find().
int32_t PGTextBox::styleReplace(const char* findText, const char* replacement, int32_t start, int32_t end,
                                int32_t flags)
{
    // The two strings are made in order; the second only when the first was made.
    return call(*this, kStyleReplace).value<jint>(0, findText, replacement, start, end, flags);
}

void PGTextBox::styleReplaceSelectionRTF(const char* rtf)
{
    call(*this, kStyleReplaceSelectionRTF).run(orEmpty(rtf));
}

// Sends a whole character format in one call. The name needs its own handling, since a missing one
// goes to Java as a null reference and not as an empty string, unlike in setFont() and
// styleSetFontFamily().
void PGTextBox::styleSetCharacterFormat(bool selection, const char* name, int32_t size, uint32_t color, bool bold,
                                        bool italic, bool underline, bool strikeThrough)
{
    // This Java method takes the four flags as ints, where styleSetFontBold() and its siblings
    // take booleans. Storing them as int32_t gives the arguments the type that the six I's in the
    // signature ask for: bold and underline alone become {1, 0, 1, 0}.
    const int32_t flags[] = {bold, italic, underline, strikeThrough};
    // The null test has to come first, because reading the first character of a null pointer is
    // undefined. An empty name is treated the same as a missing one.
    if (!name || !*name) {
        // The null is typed as a jobject so that it is passed as an object reference and not as a
        // C string. Because the argument types differ, the two cases need separate run() calls.
        call(*this, kStyleSetCharacterFormat)
            .run(selection, jobject{nullptr}, size, color, flags[0], flags[1], flags[2], flags[3]);
        return;
    }
    // Eight arguments fill "(ZLjava/lang/String;IIIIII)V": the boolean, the name, then size, color
    // and the four flags as the six ints.
    call(*this, kStyleSetCharacterFormat).run(selection, name, size, color, flags[0], flags[1], flags[2], flags[3]);
}

void PGTextBox::styleSetFontBold(bool on) { call(*this, kStyleSetFontBold).run(on); }
void PGTextBox::styleSetFontColor(uint32_t color) { call(*this, kStyleSetFontColor).run(color); }
void PGTextBox::styleSetFontFamily(const char* name) { call(*this, kStyleSetFontFamily).run(orEmpty(name)); }
void PGTextBox::styleSetFontItalic(bool on) { call(*this, kStyleSetFontItalic).run(on); }
void PGTextBox::styleSetFontSize(int32_t size) { call(*this, kStyleSetFontSize).run(size); }
void PGTextBox::styleSetFontStrikeThru(bool on) { call(*this, kStyleSetFontStrikeThru).run(on); }
void PGTextBox::styleSetFontUnderline(bool on) { call(*this, kStyleSetFontUnderline).run(on); }
void PGTextBox::styleSetIgnoreTab(bool on) { call(*this, kStyleSetIgnoreTab).run(on); }
void PGTextBox::styleSetLineWidth(float points) { call(*this, kStyleSetLineWidth).run(points); }

void PGTextBox::styleSetParagraphAlignment(int32_t alignment)
{
    call(*this, kStyleSetParagraphAlignment).run(alignment);
}

void PGTextBox::styleSetParagraphBulletIndent(float points)
{
    call(*this, kStyleSetParagraphBulletIndent).run(points);
}

void PGTextBox::styleSetParagraphBulletStyle(int32_t style)
{
    call(*this, kStyleSetParagraphBulletStyle).run(style);
}

void PGTextBox::styleSetParagraphFirstLineIndent(float points)
{
    call(*this, kStyleSetParagraphFirstLineIndent).run(points);
}

void PGTextBox::styleSetParagraphLeftIndent(float points)
{
    call(*this, kStyleSetParagraphLeftIndent).run(points);
}

void PGTextBox::styleSetParagraphRightIndent(float points)
{
    call(*this, kStyleSetParagraphRightIndent).run(points);
}

// Replaces the tab stops with count values read from positions, which must hold at least that
// many. Java gets a single int array and no separate count: {10, 20, 30} with a count of 3 arrives
// as an array of length 3.
void PGTextBox::styleSetParagraphTabStops(const int32_t* positions, int32_t count)
{
    // The cast only changes signedness, which C++ allows for reading the same integers, and the
    // bits stay as they are. The Ints temporary lives until the end of the full expression, so it
    // is still there while run() works. It is given this row's callText, so the text has to be
    // taken from the same operation as the call.
    call(*this, kStyleSetParagraphTabStops)
        .run(jni::Ints(reinterpret_cast<const uint32_t*>(positions), count, kMethods[kStyleSetParagraphTabStops].callText));
}

// A null text is sent as an empty one, and position goes along unchanged as the second Java
// argument.
void PGTextBox::styleSetTextFromString(const char* text, int32_t position)
{
    call(*this, kStyleSetTextFromString).run(orEmpty(text), position);
}

void PGTextBox::styleSetURLDetect(bool on) { call(*this, kStyleSetURLDetect).run(on); }
void PGTextBox::styleSetZoom(int32_t zoom) { call(*this, kStyleSetZoom).run(zoom); }
// Unlike styleUndo(), this returns a number that Java supplies, with 0 as the default when there
// is none.
int32_t PGTextBox::styleUndoActionInt() { return call(*this, kStyleUndoActionInt).value<jint>(0); }
// As with styleRedo(), the Java method returns nothing, so the bool speaks for the call and not
// for whether an edit was undone. styleCanUndo() is the query for that.
bool PGTextBox::styleUndo() { return call(*this, kStyleUndo).succeeded(); }

} // namespace Java
