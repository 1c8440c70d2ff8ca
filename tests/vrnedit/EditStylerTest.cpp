// The lexer: the styles of C-like text from the keyword lists, and that an edit restyles only the lines
// it reached.
#include "CEditDocument.h"
#include "CEditStyler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Replaces the whole text with two ordinary edits, a delete and an insert.
void SetText(CEditDocument& doc, const std::string& text)
{
    doc.Delete(0, doc.Length());
    doc.Insert(0, text.data(), static_cast<int64_t>(text.size()));
}

// Reads the half-open range from 'from' to 'from + length' and turns style 0 into 'a', style 1
// into 'b' and so on, so a mismatch prints as two strings to compare by eye.
std::string Styles(const CEditDocument& doc, int64_t from, int64_t length)
{
    std::string styles;
    for (int64_t p = from; p < from + length; ++p)
        styles += static_cast<char>('a' + doc.StyleAt(p));
    return styles;
}

// In "int x;" the listed word gives l, the space a, the plain name h and the semicolon g. The word
// from the second list gives m, and "Int" stays a plain name because the match heeds case.
TEST(EditStyler, StylesByKindAndKeywordList)
{
    CEditStyler styler;
    styler.SetLanguage(EDIT_LANGUAGE_C);
    styler.SetKeywords(1, "int return");
    styler.SetSharedKeywords(2, "printf");
    struct SCase {
        const char* text;
        const char* styles;  // 'a' + style of each byte
    } cases[] = {
        {"int x;", "lllahg"},
        {"printf(\"s\");", "mmmmmmgeeegg"},
        {"12 // c", "ddacccc"},
        {"a/*b*/c", "hbbbbbh"},
        {"'q' 0x1f", "fffadddd"},
        {"#include", "iiiiiiii"},
        {"Int", "hhh"},
    };
    for (const auto& c : cases) {
        CEditDocument doc;
        SetText(doc, c.text);
        styler.StyleTo(doc, doc.LineCount() - 1);
        EXPECT_EQ(Styles(doc, 0, doc.Length()), c.styles) << c.text;
    }
}

TEST(EditStyler, AnEditRestylesOnlyTheLinesItReached)
{
    CEditStyler styler;
    styler.SetLanguage(EDIT_LANGUAGE_C);
    CEditDocument doc;
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += "int value = 1; // line\n";
    SetText(doc, text);
    styler.StyleTo(doc, doc.LineCount() - 1);
    // The text ends in a newline, so the empty line after it counts too: 1001 lines.
    EXPECT_EQ(styler.Restyled(), doc.LineCount());

    struct SCase {
        const char* name;
        int64_t line;
        const char* inserted;
        int64_t restyledAtMost;
    } cases[] = {
        {"a character in a line", 500, "x", 2},
        {"a new line", 300, "\n", 3},
        {"a comment opened", 600, "/*", 403},
    };
    for (const auto& c : cases) {
        styler.ClearRestyled();
        doc.Insert(doc.LineStart(c.line) + 4, c.inserted, static_cast<int64_t>(std::strlen(c.inserted)));
        styler.StyleTo(doc, doc.LineCount() - 1);
        EXPECT_LE(styler.Restyled(), c.restyledAtMost) << c.name;
        EXPECT_GE(styler.Restyled(), 1) << c.name;
        EXPECT_LE(styler.RestyledFirst(), c.line) << c.name;
        EXPECT_GE(styler.RestyledFirst(), c.line - 1) << c.name;
    }
    // The opened comment reaches the end; closing it restyles the same lines back.
    EXPECT_EQ(doc.StyleAt(doc.LineStart(999)), ES_COMMENT);
    styler.ClearRestyled();
    doc.Insert(doc.LineStart(600) + 6, "*/", 2);
    styler.StyleTo(doc, doc.LineCount() - 1);
    // No keyword list is set here, so even "int" has the identifier style.
    EXPECT_EQ(doc.StyleAt(doc.LineStart(999)), ES_IDENTIFIER);
    EXPECT_LE(styler.Restyled(), 403);
}

TEST(EditStyler, StylesLazilyUpToTheLineAskedFor)
{
    CEditStyler styler;
    styler.SetLanguage(EDIT_LANGUAGE_C);
    CEditDocument doc;
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "a\n";
    SetText(doc, text);
    styler.StyleTo(doc, 9);
    EXPECT_EQ(styler.Restyled(), 10);
    EXPECT_EQ(doc.StyleAt(doc.LineStart(50)), ES_DEFAULT);
    styler.StyleTo(doc, 50);
    // The count runs on from the first call: 10 lines and then 41 more. Styling the first ten
    // again would give 61.
    EXPECT_EQ(styler.Restyled(), 51);
    EXPECT_EQ(doc.StyleAt(doc.LineStart(50)), ES_IDENTIFIER);
}

}  // namespace
