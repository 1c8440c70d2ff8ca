// The text box measured in a real font of the windowing library (headless): which typed texts fit its
// client area by the way it scrolls, a password measured as its asterisks, and the height fitted to whole
// lines of the font.
#include <string>

#include "FontTestSupport.h"
#include "cfont/CFont.h"
#include "general/DskParamOps.h"
#include "textedit/CTextBox.h"

namespace {

// A box without a border, so that its client area is the whole window.
class MeasuredBox : public CTextBox {
public:
    MeasuredBox(int32_t width, int32_t height, bool horizontal, bool vertical, bool password)
    {
        m_borderStyle = 0;
        m_scrollHorizontal = horizontal;
        m_scrollVertical = vertical;
        m_passwordField = password;
        m_integralHeight = false;
        SetFont(CFont::Create("Arial", 8.25f, false, false, false, false, 0, 0, true));
        EXPECT_EQ(Create(0, "", 0x44000000, 0, 0, width, height, nullptr), 0u);
    }
    void SetDataType(uint32_t type) { m_dataType = type; }
    void SetIntegral(bool on) { m_integralHeight = on; }
};

class TextBoxFit : public FontTest {};

TEST_F(TextBoxFit, ATextFitsByTheWayTheBoxScrolls)
{
    CFont* font = CFont::Create("Arial", 8.25f, false, false, false, false, 0, 0, true);
    ASSERT_NE(font, nullptr);
    ASSERT_GT(font->GetHeight(), 0);
    const int32_t line = font->GetHeight();
    // As many i as fill the client width less 2, and asterisks of the same count that do not.
    const int32_t room = 100 - 2;
    std::string narrow;
    int32_t width = font->GetOverhang();
    while (width + font->GetCharWidth('i') <= room) {
        narrow += 'i';
        width += font->GetCharWidth('i');
    }
    ASSERT_GT(font->GetCharWidth('*'), font->GetCharWidth('i')) << "the test needs asterisks wider than i";
    const std::string wide(40, 'W');
    const std::string lines = "one\ntwo\nthree";
    font->DecRef();

    struct Case {
        const char* what;
        bool horizontal, vertical, password;
        std::string text;
        bool fits;
    } const cases[] = {
        {"an empty text", false, false, false, "", true},
        {"a short word", false, false, false, "abc", true},
        {"a word wider than the box wraps below it", false, false, false, wide, false},
        {"the same when the box scrolls sideways", true, false, false, wide, true},
        {"the same when the box scrolls down", false, true, false, wide, true},
        {"three lines in a box of one", true, false, false, lines, false},
        {"three lines when the box scrolls down", false, true, false, lines, true},
        {"the box's width of i", false, false, false, narrow, true},
        {"as many asterisks of a password", false, false, true, narrow, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* box = new MeasuredBox(100, line + 2, c.horizontal, c.vertical, c.password);
        EXPECT_EQ(box->TextFits(c.text), c.fits);
        box->Destroy();
    }
}

TEST_F(TextBoxFit, TheHeightIsFittedToWholeLines)
{
    CFont* font = CFont::Create("Arial", 8.25f, false, false, false, false, 0, 0, true);
    ASSERT_NE(font, nullptr);
    const int32_t h = font->GetHeight();
    font->DecRef();
    ASSERT_GT(h, 0);
    // Without a border: the client is the window, the allowance one pixel.
    auto* box = new MeasuredBox(100, 3 * h + h / 2, false, true, false);
    box->SetIntegral(true);
    box->RecalcGeometry();
    EXPECT_EQ(box->GetVisibleLines(), 3) << "half a line more rounds down";
    EXPECT_EQ(box->GetHeight(0), 3 * h + 1);
    // A box with a data type is one line high, whatever it was given.
    box->SetDataType(1);
    box->SetWindowPos(0, 0, 100, 5 * h, 0, 0);
    EXPECT_EQ(box->GetVisibleLines(), 1);
    EXPECT_EQ(box->GetHeight(0), h + 1);
    box->Destroy();
}

} // namespace
