// The skin block reader: every record layout read into its skin, the fields the Parts single out, the
// older layout, and blocks cut or mistyped anywhere refused with 14006 and one log line.
#include <string>
#include <vector>

#include "SkinTestSupport.h"
#include "inusepic/CInUsePic.h"
#include "skins/CSkinApp.h"
#include "skins/CSkinControl.h"
#include "skins/CSkinStream.h"
#include "vomos/VomLog.h"

namespace {

// Global because the log sink is a plain function without a context argument; SetUp empties it,
// and the loops that count lines per case empty it again.
std::vector<std::string> g_lines;

void keepLine(VomLogLevel, const char*, const char* text)
{
    g_lines.emplace_back(text);
}

// Counts the reader's own lines by their text, so that other lines logged meanwhile do not upset
// the counts.
int SkinLogLines()
{
    int count = 0;
    for (const std::string& line : g_lines)
        count += line.find("Skin block") != std::string::npos ? 1 : 0;
    return count;
}

VRESULT Load(CSkinApp& app, const SkinBytes& bytes)
{
    CSkinStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return app.Load(stream);
}

// An application skin block with one control skin of every seed type and a form skin, and where each
// entry ends.
SkinBytes EveryTypeBlock(const SkinBytes& picture, std::vector<size_t>* ends = nullptr)
{
    SkinWriter w;
    for (uint32_t type : SkinSeedTypes()) {
        // The type goes in first because w.U32(type) is evaluated as an argument before the record
        // is written. The size recorded next is the offset just past the entry, the one place
        // where a cut leaves a readable block.
        WriteControlSkin(w.U32(type), type, picture);
        if (ends)
            ends->push_back(w.bytes.size());
    }
    FormSkinFields form;
    form.frame[3] = picture;
    form.menuSkin = true;
    form.name = "dialogs";
    form.buttons[6] = picture;
    WriteFormSkin(w.U32(34), form);
    if (ends)
        ends->push_back(w.bytes.size());
    return w.bytes;
}

class SkinReaderTest : public SkinTest {
protected:
    void SetUp() override
    {
        SkinTest::SetUp();
        g_lines.clear();
        vomSetLogSink(keepLine);
    }
    void TearDown() override
    {
        // The sink is taken out before the base class cleans up, the reverse of SetUp, so lines
        // logged from there on are not collected.
        vomSetLogSink(nullptr);
        SkinTest::TearDown();
    }
};

} // namespace

TEST_F(SkinReaderTest, ABlockWithEveryRecordLayoutReadsEachIntoItsSkinToTheLastByte)
{
    const SkinBytes& picture = PngOfSize(6, 5);
    CSkinApp app;
    ASSERT_EQ(Load(app, EveryTypeBlock(picture)), VR_OK);
    ASSERT_EQ(app.m_controlSkins.count(), SkinSeedTypes().size());
    ASSERT_EQ(app.m_formSkins.count(), 1u);
    for (uint32_t i = 0; i < app.m_controlSkins.count(); ++i)
        EXPECT_EQ(app.m_controlSkins.at(i)->GetType(), SkinSeedTypes()[i]);

    const auto* browse = static_cast<CSkinBrowseButtons*>(app.FindDefaultControlSkin(2));
    for (const CSkinButtonSimple& button : browse->m_buttons)
        EXPECT_NE(button.m_pressed, nullptr);
    const auto* button = static_cast<CSkinButton*>(app.FindDefaultControlSkin(3));
    // Six of the seven state records are absent and the last carries the picture, so a reader one
    // record off would fail here.
    EXPECT_EQ(button->m_pictureDown, nullptr);
    ASSERT_NE(button->m_picture, nullptr);
    EXPECT_NE(button->m_picture->m_centre, nullptr);
    const auto* combo = static_cast<CSkinComboBox*>(app.FindDefaultControlSkin(5));
    ASSERT_NE(combo->m_listSkin, nullptr);
    EXPECT_NE(combo->m_listSkin->m_pictureLeaf, nullptr);
    ASSERT_NE(combo->m_editSkin, nullptr);
    // The nested edit skin has no type in the block; 19 is given to it on reading, as 10 is to the
    // group box's caption skin below.
    EXPECT_EQ(combo->m_editSkin->GetType(), 19);
    EXPECT_EQ(combo->GetRightBorderWidth(), 6 + 2);
    const auto* folder = static_cast<CSkinFolder*>(app.FindDefaultControlSkin(6));
    EXPECT_EQ(folder->m_tabHeight, 20);
    EXPECT_NE(folder->m_tabSkin, nullptr);
    const auto* group = static_cast<CSkinGroupBox*>(app.FindDefaultControlSkin(8));
    ASSERT_NE(group->m_captionSkin, nullptr);
    EXPECT_EQ(group->m_captionSkin->GetType(), 10);
    // Scroll bars: the thumb records keep their places, empty ones stay empty; the track is tiled.
    const auto* scroll = static_cast<CSkinScrollBar*>(app.FindDefaultControlSkin(9));
    EXPECT_NE(scroll->m_thumb, nullptr);
    EXPECT_EQ(scroll->m_thumbDisabled, nullptr);
    EXPECT_EQ(scroll->m_thumbPressed, nullptr);
    EXPECT_NE(scroll->m_thumbHot, nullptr);
    ASSERT_NE(scroll->m_track, nullptr);
    EXPECT_EQ(scroll->m_track->GetKind(), PICTURE_TILE);
    // The default horizontal bar is the skin of type 9. Both scroll bar records have border style
    // 1 and arrows 6 wide and 5 high, which gives a height of 7 and a width of 8.
    EXPECT_EQ(app.m_defaultHScrollBar, scroll);
    EXPECT_EQ(app.m_hScrollBarHeight, 1u + 1u + 5u);
    EXPECT_EQ(app.m_vScrollBarWidth, 1u + 1u + 6u);
    const auto* dock = static_cast<CSkinDockBase*>(app.FindDefaultControlSkin(26));
    EXPECT_NE(dock->m_frame1, nullptr);
    EXPECT_EQ(dock->m_frame2, nullptr);
    EXPECT_NE(dock->m_frame3, nullptr);
    EXPECT_EQ(dock->GetFrame1Height(), 5);
    EXPECT_EQ(dock->GetFrame3Width(), 6 + 6 + 3);
    // A type without a class of its own: the frame with a tiled centre, the font and the name.
    EXPECT_EQ(app.FindDefaultControlSkin(1), nullptr);
    // The record was written with a name, so the search for a default passes it by and the search
    // by name finds it.
    CSkinControl* plain = app.FindControlSkin(1, "named");
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(plain->m_font, nullptr);
    EXPECT_NE(plain->GetTiledBackground(), nullptr);
    EXPECT_EQ(plain->m_borderMode, 2u);
    EXPECT_TRUE(plain->m_hasBorder);

    CSkinForm* form = app.FindFormSkin("dialogs");
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->m_menuSkin, nullptr);
    // The block holds 0 to 5 in these places, so index 5 reading 5 shows that no value slipped.
    EXPECT_EQ(form->m_menuSkin->m_metrics[5], 5);
    EXPECT_EQ(form->m_menuSkin->m_borderStyle, 1);
    EXPECT_NE(form->m_closeButton.m_normal, nullptr);
    EXPECT_TRUE(form->m_maximizeButton.IsEmpty());
    // The block writes 0x80000000 for its caption colour; 0x80000009 is what the reader puts in.
    EXPECT_EQ(form->m_captionTextColor, 0x80000009u);
    EXPECT_EQ(SkinLogLines(), 0);
}

TEST_F(SkinReaderTest, ABlockCutAnywhereButBetweenEntriesIsRefusedWith14006AndOneLogLine)
{
    std::vector<size_t> ends;
    const SkinBytes block = EveryTypeBlock(PngOfSize(6, 5), &ends);
    // Length 0 is left out, since an empty block is valid and has its own test. At a length found
    // in ends the block is a shorter but whole one, so the load succeeds without a log line; one
    // byte more or less is refused.
    for (size_t length = 1; length < block.size(); ++length) {
        g_lines.clear();
        CSkinApp app;
        const SkinBytes cut(block.begin(), block.begin() + static_cast<long>(length));
        const bool boundary = std::find(ends.begin(), ends.end(), length) != ends.end();
        const VRESULT result = Load(app, cut);
        ASSERT_EQ(result, boundary ? VR_OK : VR_SKIN_MALFORMED) << "cut at " << length;
        ASSERT_EQ(SkinLogLines(), boundary ? 0 : 1) << "cut at " << length;
    }
}

TEST_F(SkinReaderTest, AWrongTypeByteOrAValueRunningPastTheBlockIsRefused)
{
    const SkinBytes& picture = PngOfSize(4, 4);
    struct Case {
        const char* what;
        SkinBytes block;
        VRESULT result;
    };
    SkinWriter badText;
    // The common part is right up to the font name, where a 1 stands in place of 25 or $.
    badText.U32(1).NoImage().U8(0).U8(1).U32(0).U32(0).U32(0).U8(1).Raw({'A', 0}).Str("").NoImage();
    SkinWriter badPicture;
    badPicture.U32(11).Common(0, 0).U8(7).U32(0);
    SkinWriter longPicture;
    longPicture.U32(11).Common(0, 0).U8(11).U32(1000).Raw(picture);
    SkinWriter unterminated;
    unterminated.U32(1).NoImage().U8(0).U8(1).U32(0).U32(0).U32(0).U8(25).Raw({'A', 'r'});
    SkinWriter notAnImage;
    // The framing is right, with type byte and length, but the content does not decode, so the
    // result is VR_PICTURE_FAILED and not VR_SKIN_MALFORMED; the log still gets its line.
    notAnImage.U32(11).Common(0, 0).Pic({1, 2, 3, 4, 5, 6, 7, 8});
    SkinWriter hugeType;
    // 0x109 has the low byte 9 and a whole type 9 record follows, so the block is refused only if
    // the type is judged before it is narrowed to a byte.
    hugeType.U32(0x109);
    WriteControlSkin(hugeType, 9, picture);
    SkinWriter shortType;
    shortType.U8(34).U8(0);
    const std::vector<Case> cases{
        {"a text with the type byte of a number", badText.bytes, VR_SKIN_MALFORMED},
        {"a picture with a wrong type byte", badPicture.bytes, VR_SKIN_MALFORMED},
        {"a picture longer than the block", longPicture.bytes, VR_SKIN_MALFORMED},
        {"a text without its nul", unterminated.bytes, VR_SKIN_MALFORMED},
        {"a control type beyond any window type", hugeType.bytes, VR_SKIN_MALFORMED},
        {"an entry type cut short", shortType.bytes, VR_SKIN_MALFORMED},
        {"picture bytes that are no image", notAnImage.bytes, VR_PICTURE_FAILED},
    };
    for (const Case& c : cases) {
        g_lines.clear();
        CSkinApp app;
        EXPECT_EQ(Load(app, c.block), c.result) << c.what;
        EXPECT_EQ(app.m_controlSkins.count(), 0u) << c.what;
        EXPECT_EQ(SkinLogLines(), 1) << c.what;
    }
    EXPECT_EQ(AppRunTime()->CountPicturesInUse(), 0u);
}

TEST_F(SkinReaderTest, AnEmptyBlockAddsNothingAndChoosesNoScrollBarSkins)
{
    CSkinApp app;
    EXPECT_EQ(Load(app, {}), VR_OK);
    EXPECT_FALSE(app.HasSkins());
    EXPECT_EQ(app.m_defaultHScrollBar, nullptr);
    EXPECT_EQ(app.m_vScrollBarWidth, 0u);
}

TEST_F(SkinReaderTest, AnAbsentWindowImageIsOneByteAndAFontWithoutANameHasNoSizeBytes)
{
    SkinWriter w;
    // Common part: absent frame, no font, no name, absent shape: 1 + 2 + 12 + 1 + 1 + 1 bytes.
    w.U32(12).Common(0, 1);
    // 4 for the type, 18 for the common part. Nothing follows it in this block, so a byte too many
    // or too few read for the absent parts would make the load fail.
    EXPECT_EQ(w.bytes.size(), 4u + 18u);
    CSkinApp app;
    ASSERT_EQ(Load(app, w.bytes), VR_OK);
    CSkinControl* skin = app.FindDefaultControlSkin(12);
    ASSERT_NE(skin, nullptr);
    EXPECT_TRUE(skin->m_frame.IsEmpty());
    EXPECT_EQ(skin->m_font, nullptr);
    EXPECT_EQ(skin->m_lineColor, 0xFFu);
    EXPECT_TRUE(skin->m_hasBorder);
}

TEST_F(SkinReaderTest, TheMenuBarIndentIsAtLeastTheLeftEdgeWithoutAMenuBarLeftPicture)
{
    struct Case {
        uint32_t indent;
        bool leftPicture;
        uint32_t expected;
    };
    // The left border is 4 wide: indent 2 is raised to 4, 6 is already past it, and with a menu
    // bar left picture the 2 stays.
    for (const Case& c : {Case{2, false, 4}, Case{6, false, 6}, Case{2, true, 2}}) {
        FormSkinFields fields;
        fields.frame[3] = PngOfSize(4, 9);
        fields.menuBarLeftIndent = c.indent;
        if (c.leftPicture)
            fields.menuBarLeft = PngOfSize(3, 3);
        fields.menuFont = "";
        SkinWriter w;
        WriteFormSkin(w.U32(34), fields);
        CSkinForm form;
        CSkinStream stream(w.bytes.data(), static_cast<uint32_t>(w.bytes.size()));
        // The block starts with its type 34 and Read is called at the start of the stream, so with
        // true it takes the type as well; the end is then reached exactly.
        ASSERT_EQ(form.Read(stream, true), VR_OK);
        EXPECT_TRUE(stream.IsEof());
        EXPECT_EQ(form.m_menuBarLeftIndent, c.expected) << c.indent << " " << c.leftPicture;
        // A menu font with an empty name makes none, and its size bytes are read all the same.
        EXPECT_EQ(form.m_menuFont, nullptr);
    }
}

TEST_F(SkinReaderTest, AButtonSkinKeepsEachStateRecordInItsOwnPlace)
{
    const SkinBytes& p = PngOfSize(5, 5);
    SkinWriter w;
    w.U32(3).Common(0, 4).U8(0);
    // Two present records among absent ones: the fourth is focus-down and the last the up picture,
    // which has a single border and no centre and still counts as present.
    w.NoImage().NoImage().NoImage().Image(0x80000000u, {}, false, p).NoImage().NoImage().Image(0xFF, {p});
    CSkinApp app;
    ASSERT_EQ(Load(app, w.bytes), VR_OK);
    const auto* button = static_cast<CSkinButton*>(app.FindDefaultControlSkin(3));
    EXPECT_EQ(button->m_pictureFocus, nullptr);
    ASSERT_NE(button->m_pictureFocusDown, nullptr);
    EXPECT_NE(button->m_pictureFocusDown->m_centre, nullptr);
    EXPECT_NE(button->m_picture, nullptr);
}

TEST_F(SkinReaderTest, TheOlderLayoutMakesItsFormSkinAndOnlyTheControlSkinsWithPictures)
{
    const SkinBytes& p = PngOfSize(7, 3);
    struct Case {
        bool buttons, checks, options;
        uint32_t skins;
    };
    // The three groups are independent, so the number of skins is the number of groups with
    // pictures: one for the checks alone, three when all are there.
    for (const Case& c : {Case{false, false, false, 0}, Case{true, false, false, 1}, Case{true, true, true, 3},
                          Case{false, true, false, 1}}) {
        CSkinFormOnlyOld form;
        const SkinBytes block = OldLayoutBlock(p, c.buttons, c.checks, c.options);
        CSkinStream stream(block.data(), static_cast<uint32_t>(block.size()));
        ASSERT_EQ(form.ReadOldFormat(stream), VR_OK);
        EXPECT_TRUE(stream.IsEof());
        EXPECT_EQ(form.m_controlSkins.count(), c.skins);
        EXPECT_EQ(form.m_frame.GetLeftWidth(), 7);
        EXPECT_EQ(form.m_frame.m_centreColor, 0x00C0C0C0u);
        EXPECT_NE(form.m_closeButton.m_normal, nullptr);
        EXPECT_EQ(form.m_captionTextColor, 0x80000009u);
        EXPECT_EQ(form.m_inactiveCaptionTextColor, 0x80000013u);
        EXPECT_EQ(form.FindControlSkin(3) != nullptr, c.buttons);
        if (c.checks) {
            const auto* check = static_cast<CSkinCheckBox*>(form.FindControlSkin(4));
            EXPECT_NE(check->m_off.m_normal, nullptr);
            EXPECT_NE(check->m_on.m_normal, nullptr);
        }
    }
}

TEST_F(SkinReaderTest, TheOlderLayoutKeepsCaptionColoursUnlessBothAreZero)
{
    struct Case {
        uint32_t active, inactive, expectedActive, expectedInactive;
    };
    // The row with 0 and 5 keeps its active 0 as a colour, because one value other than 0 is
    // enough to have both taken as written.
    for (const Case& c : {Case{0, 0, 0x80000009u, 0x80000013u}, Case{0, 5, 0, 5}}) {
        SkinBytes block = OldLayoutBlock({}, false, false, false);
        for (int i = 0; i < 4; ++i) {
            // Offsets 12 and 16 are the fourth and fifth words of the block, behind three words of
            // 4 bytes, stored low byte first as U32 writes them.
            block[12 + i] = static_cast<uint8_t>(c.active >> (8 * i));
            block[16 + i] = static_cast<uint8_t>(c.inactive >> (8 * i));
        }
        CSkinApp app;
        CSkinStream stream(block.data(), static_cast<uint32_t>(block.size()));
        ASSERT_EQ(app.AddOldFormSkin(stream), VR_OK);
        ASSERT_EQ(app.m_formSkins.count(), 1u);
        EXPECT_EQ(app.m_formSkins.at(0)->m_captionTextColor, c.expectedActive);
        EXPECT_EQ(app.m_formSkins.at(0)->m_inactiveCaptionTextColor, c.expectedInactive);
    }
}

TEST_F(SkinReaderTest, AnOlderLayoutWithOnlyTheMaskMakesAButtonSkinWithSevenEmptyStates)
{
    SkinBytes block = OldLayoutBlock({}, false, false, false);
    // The mask is the fifth of the button's eight pictures, after the 18 absent pictures before them.
    const SkinBytes& mask = PngOfSize(2, 2);
    // With empty pictures each of the last 12 takes one byte, eight for the button, two for the
    // check box and two for the option, so cutting 12 bytes removes just those.
    SkinBytes head(block.begin(), block.end() - 12);
    SkinWriter w;
    w.Raw(head).Pic({}).Pic({}).Pic({}).Pic({}).Pic(mask).Pic({}).Pic({}).Pic({}).Pic({}).Pic({}).Pic({}).Pic({});
    CSkinFormOnlyOld form;
    CSkinStream stream(w.bytes.data(), static_cast<uint32_t>(w.bytes.size()));
    ASSERT_EQ(form.ReadOldFormat(stream), VR_OK);
    // The mask alone is enough to make the button skin, though it is no state picture, hence the
    // seven nulls below.
    ASSERT_EQ(form.m_controlSkins.count(), 1u);
    const auto* button = static_cast<CSkinButton*>(form.m_controlSkins.at(0));
    for (CSkinWindowImage* image : {button->m_pictureDisabled, button->m_pictureDown, button->m_pictureFocus,
                                    button->m_pictureFocusDown, button->m_pictureRollOver, button->m_pictureRollUnder,
                                    button->m_picture})
        EXPECT_EQ(image, nullptr);
}

TEST_F(SkinReaderTest, AReadSkinHoldsOneReferenceToEachPictureAndGivesThemBack)
{
    {
        CSkinApp app;
        ASSERT_EQ(Load(app, EveryTypeBlock(PngOfSize(6, 5))), VR_OK);
        // Without this check the 0 below would also hold if no picture had been counted at all.
        // The inner scope destroys the app before that second count.
        EXPECT_GT(AppRunTime()->CountPicturesInUse(), 0u);
    }
    EXPECT_EQ(AppRunTime()->CountPicturesInUse(), 0u);
}
