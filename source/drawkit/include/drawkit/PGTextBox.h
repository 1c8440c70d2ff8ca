/*
 * Gives the client one set of virtual calls for both plain and rich text controls, on top of the
 * window operations of PGWindow. The methods whose names begin with style or rtf belong to styled
 * text; the others are the common editing calls such as text, selection, clipboard and scrolling.
 * Work usually goes through the selection: a caller sets it with select and then reads, replaces
 * or formats what it covers. Formats are read as one PGStyledCharacterMetrics object but can be
 * set whole or attribute by attribute.
 */
#pragma once
// The Java peer of a text box (plain text, one line, several lines or a password) and of a rich-text
// control (styled text with paragraphs, RTF, undo and zoom). Its method identifiers are process-wide and
// serve every text peer of every application. Texts it answers are copies on the private heap that the
// caller owns and frees there; an empty text is answered as null.
#include <cstdint>

#include "drawkit/PGWindow.h"

namespace Java {

// A forward declaration is enough for the pointer that styleGetCharacterFormat returns. Code that
// deletes that object must include PGFontMetrics.h, because deleting an incomplete type would not
// run its destructor. Take what is needed from getFaceName before the deletion, since the object
// holds that text.
class PGStyledCharacterMetrics;

// The numbers behind the methods run without a gap from 22 to 102 in declaration order. That is
// why related calls stand far apart, such as styleRedo at 40 and styleUndo at 102: grouping them
// would shift the place of every virtual function in between.
class PGTextBox : public PGWindow {
public:
    static PGTextBox* fromJava(jobject object);

    virtual void appendText(const char* text);                                     // 22
    virtual void styleClearUndoBuffer();                                           // 23
    virtual void copy();                                                           // 24
    virtual void cut();                                                            // 25
    // The position found, or -1 (also for every failure).
    virtual int32_t find(const char* text, int32_t start, int32_t end, int32_t flags);  // 26
    // The character format of the selection (or at the caret); the caller deletes it.
    virtual PGStyledCharacterMetrics* styleGetCharacterFormat(bool selection);     // 27
    virtual int32_t getCurrentLine();                                              // 28
    virtual int32_t getFirstLine();                                                // 29
    virtual int32_t getLineCount();                                                // 30
    // vertical false: the horizontal axis; which 0 minimum, 1 position, 2 visible extent, 3 total.
    virtual int32_t getScrollExtent(bool vertical, int32_t which);                 // 31
    // The two ends of the selection come from separate calls, so code that needs a matching pair
    // should let nothing change the selection between this call and getSelectionStart.
    virtual int32_t getSelectionEnd();                                             // 32
    virtual int32_t getSelectionStart();                                           // 33
    // An empty selection gives null, so test the pointer before measuring or comparing the text.
    virtual char* getSelectedText();                                               // 34
    virtual char* getText();                                                       // 35
    virtual void paste();                                                          // 36
    virtual void rtfOpen(const char* fileName);                                    // 37
    virtual void rtfOpenSelection(const char* fileName);                           // 38
    // Answers a bool, where rtfOpen and rtfOpenSelection return nothing, so only saving reports a
    // result directly to its caller.
    virtual bool rtfSave(const char* fileName, int32_t start, int32_t end, bool plain);  // 39
    virtual bool styleRedo();                                                      // 40
    virtual void replaceSelection(const char* text);                               // 41
    virtual void scrollCaretIntoView(bool flag);                                   // 42
    virtual void scrollText(int32_t bar, int32_t difference);                      // 43
    virtual void scrollTextPage(int32_t bar, int32_t difference);                  // 44
    virtual void select(int32_t start, int32_t end);                               // 45
    virtual void selectAll();                                                      // 46
    virtual void selectAtPosition(int32_t x, int32_t y);                           // 47
    // Answers a bool for the text it is given; setText takes the same argument but returns
    // nothing.
    virtual bool setAndTestText(const char* text);                                 // 48
    virtual void setDisabledTextColor(uint32_t color);                             // 49
    virtual void setEditable(bool editable);                                       // 50
    // The size is a float here but a whole number in styleSetFontSize and styleSetCharacterFormat.
    // A size of 9.5 passed to either of those is cut to 9 by the conversion, so a fractional size
    // survives only through this call.
    virtual void setFont(const char* name, float size, bool bold, bool italic, bool underline,
                         bool strikeOut);                                          // 51
    virtual void setMaxLength(int32_t length);                                     // 52
    virtual void setSelectionStyle(int32_t style);                                 // 53
    virtual void setText(const char* text);                                        // 54
    virtual void setTextOffset(int32_t singleBorder, int32_t offset);              // 55
    virtual bool styleCanRedo();                                                   // 56
    virtual bool styleCanUndo();                                                   // 57
    virtual bool styleCanPasteFromClipboard();                                     // 58
    // Each call answers a new copy, so a loop over the lines must free one text per turn and must
    // expect null for an empty line.
    virtual char* styleGetLine(int32_t line);                                      // 59
    // Goes from a character index to a line, while styleGetLineIndex goes from a line to an index.
    // Both are plain int32_t values, so the compiler does not notice when a line and an index are
    // mixed up.
    virtual int32_t styleGetLineFromCharacterIndex(int32_t index);                 // 60
    virtual int32_t styleGetLineHeight(int32_t line);                              // 61
    virtual int32_t styleGetLineIndex(int32_t line);                               // 62
    virtual int32_t styleGetLineLength(int32_t line);                              // 63
    virtual char* styleGetLineRTF(int32_t line);                                   // 64
    virtual int32_t styleGetParagraphAlignment();                                  // 65
    virtual float styleGetParagraphBulletIndent();                                 // 66
    virtual int32_t styleGetParagraphBulletStyle();                                // 67
    virtual float styleGetParagraphFirstLineIndent();                              // 68
    virtual float styleGetParagraphLeftIndent();                                   // 69
    virtual float styleGetParagraphRightIndent();                                  // 70
    // Tab stops are read one at a time, with styleGetParagraphTabStopCount giving their number,
    // but are set all at once as an array by styleSetParagraphTabStops.
    virtual int32_t styleGetParagraphTabStop(int32_t index);                       // 71
    virtual int32_t styleGetParagraphTabStopCount();                               // 72
    virtual char* styleGetSelectedText();                                          // 73
    virtual char* styleGetSelectedTextRTF();                                       // 74
    virtual char* styleGetText();                                                  // 75
    virtual char* styleGetTextInRTF();                                             // 76
    virtual int32_t styleGetZoom();                                                // 77
    // Answers an int32_t where styleRedo answers a bool; styleUndoActionInt and styleUndo differ
    // in the same way.
    virtual int32_t styleRedoActionInt();                                          // 78
    virtual int32_t styleReplace(const char* findText, const char* replacement, int32_t start, int32_t end,
                                 int32_t flags);                                   // 79
    virtual void styleReplaceSelectionRTF(const char* rtf);                        // 80
    // An absent or empty font name passes a null string.
    virtual void styleSetCharacterFormat(bool selection, const char* name, int32_t size, uint32_t color,
                                         bool bold, bool italic, bool underline, bool strikeThrough);  // 81
    virtual void styleSetFontBold(bool on);                                        // 82
    // The colour is unsigned here, but PGStyledCharacterMetrics::getColor answers it signed, so a
    // value with the top bit set reads as negative there. Convert it before comparing by size or
    // printing.
    virtual void styleSetFontColor(uint32_t color);                                // 83
    virtual void styleSetFontFamily(const char* name);                             // 84
    virtual void styleSetFontItalic(bool on);                                      // 85
    virtual void styleSetFontSize(int32_t size);                                   // 86
    virtual void styleSetFontStrikeThru(bool on);                                  // 87
    virtual void styleSetFontUnderline(bool on);                                   // 88
    virtual void styleSetIgnoreTab(bool on);                                       // 89
    virtual void styleSetLineWidth(float points);                                  // 90
    virtual void styleSetParagraphAlignment(int32_t alignment);                    // 91
    virtual void styleSetParagraphBulletIndent(float points);                      // 92
    virtual void styleSetParagraphBulletStyle(int32_t style);                      // 93
    virtual void styleSetParagraphFirstLineIndent(float points);                   // 94
    virtual void styleSetParagraphLeftIndent(float points);                        // 95
    virtual void styleSetParagraphRightIndent(float points);                       // 96
    // positions must point to at least count readable values. They are whole numbers, unlike the
    // indents, which are float points.
    virtual void styleSetParagraphTabStops(const int32_t* positions, int32_t count);  // 97
    virtual void styleSetTextFromString(const char* text, int32_t position);       // 98
    virtual void styleSetURLDetect(bool on);                                       // 99
    virtual void styleSetZoom(int32_t zoom);                                       // 100
    virtual int32_t styleUndoActionInt();                                          // 101
    virtual bool styleUndo();                                                      // 102
};

} // namespace Java
