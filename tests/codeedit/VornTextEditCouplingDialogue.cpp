// Code editors coupled on one document and by their display, and the status labels that follow the
// caret.
#include "VornTextEditFixture.h"

#include "general/protocol/Methods.h"

namespace {

namespace M = WindowMethod;
using CouplingTest = VornTextEditMethodsTest;

// A label of the server's form that keeps the captions it is given.
class CaptionLabel : public ServerWindow {
public:
    CaptionLabel() : ServerWindow(10) {}
    uint32_t SetProperty(uint32_t property, DskParam* value) override
    {
        // Only property 902 is caught; every other one still reaches the base class, so the label
        // otherwise behaves as a plain window.
        if (property != 902)
            return ServerWindow::SetProperty(property, value);
        // A value without text gives null here, which is kept as an empty caption because a
        // std::string may not be built from null.
        const char* text = CommandText(value, 0);
        caption = text ? text : "";
        ++sets;
        return 0;
    }
    std::string caption;
    int sets = 0;
};

TEST_F(CouplingTest, ThePartnersDisplayFollowsAndBothEndsUncouple)
{
    CVornTextEdit* a = load({}, 7402);
    CVornTextEdit* b = load({}, 7403);
    CVornTextEdit* c = load({}, 7404);
    ASSERT_TRUE(a && b && c);
    // `call` sends to the fixture's `editor`, so the test repoints it before each call to choose
    // which editor is asked.
    editor = a;
    CMethodValues withB;
    withB.Int(7403).Int(0);
    ASSERT_EQ(call(M::InterlockDisplay, withB), 0u);
    EXPECT_EQ(a->GetPartnerId(), 7403u);
    EXPECT_EQ(b->GetPartnerId(), 7402u);
    // The two refusals differ by which side is taken: A has a partner itself, while C below is
    // free but asks for B, which belongs to A.
    CMethodValues withC;
    withC.Int(7404).Int(0);
    EXPECT_EQ(call(M::InterlockDisplay, withC), VR_VTE_ALREADY_COUPLED);
    editor = c;
    CMethodValues cWithB;
    cWithB.Int(7403).Int(0);
    EXPECT_EQ(call(M::InterlockDisplay, cWithB), VR_VTE_PARTNER_COUPLED);
    CMethodValues nothing;
    // No control was loaded under 9999, so the id leads to no partner.
    nothing.Int(9999).Int(0);
    EXPECT_EQ(call(M::InterlockDisplay, nothing), VR_VTE_OUT_OF_RANGE);

    // A's display moves B's: the record of the library's service 18.
    setText(b, P::Text, std::string(200, '\n').c_str());
    struct {
        uint32_t firstLine, xOffset, caretLine;
        uint8_t scroll, caret;
    } record{40, 0, 3, 1, 1};
    DskParam pointer;
    // The parameter carries the record's address, not its contents: the pointer's own bytes are
    // copied into the body, and the record has to live until the callback returns.
    pointer.header = {26, DSK_MODE_INPUT, 0};
    void* address = &record;
    std::memcpy(pointer.body.raw, &address, sizeof address);
    ASSERT_EQ(CVornTextEdit::ScintillaCallback(a->GetHandle(), a, 18, &pointer, nullptr), 0u);
    EXPECT_EQ(getInteger(b, P::FirstVisibleLine), 41);

    editor = a;
    CMethodValues uncouple;
    // Partner id 0 uncouples. Only A is asked, yet B's partner id must be cleared as well.
    uncouple.Int(0).Int(0);
    ASSERT_EQ(call(M::InterlockDisplay, uncouple), 0u);
    EXPECT_EQ(a->GetPartnerId(), 0u);
    EXPECT_EQ(b->GetPartnerId(), 0u);
}

TEST_F(CouplingTest, SharedDocumentsShowEachOthersEdits)
{
    CVornTextEdit* a = load({}, 7402);
    CVornTextEdit* b = load({}, 7403);
    ASSERT_TRUE(a && b);
    setText(a, P::Text, "shared");
    // The editor that is called takes over the document of the editor whose id it is given, so B
    // is the one asked and A's text is the one that stays.
    editor = b;
    CMethodValues share;
    share.Int(7402);
    ASSERT_EQ(call(M::ShareDocument, share), 0u);
    EXPECT_EQ(getText(b, P::Text), "shared");
    CMethodValues add;
    add.Int(3).Text(" text");
    // The edit goes in through A and is read through B, which shows that they hold one document
    // and not two equal copies.
    editor = a;
    // The form's first change waits for the server's answer.
    Serve(1, [&] { EXPECT_EQ(call(M::AddText, add), 0u); });
    EXPECT_EQ(getText(b, P::Text), "shared text");
    editor = b;
    CMethodValues own;
    // Id 0 ends the sharing: B gets a document of its own, which starts empty and does not keep
    // the shared text.
    own.Int(0);
    ASSERT_EQ(call(M::ShareDocument, own), 0u);
    EXPECT_EQ(getText(b, P::Text), "");
    CMethodValues notAnEditor;
    // The form's id belongs to a real window, but not to an editor, and gets the answer for an id
    // out of range.
    notAnEditor.Int(kFormId);
    EXPECT_EQ(call(M::ShareDocument, notAnEditor), VR_VTE_OUT_OF_RANGE);
}

// The labels outlive the test's body: the fixture's TearDown unregisters them.
class StatusLabelsTest : public VornTextEditMethodsTest {
protected:
    CaptionLabel lineColumn;
    CaptionLabel overtype;
    CaptionLabel caps;
};

TEST_F(StatusLabelsTest, StatusLabelsFollowTheCaret)
{
    editor = load({});
    ASSERT_NE(editor, nullptr);
    Register(lineColumn, 7501);
    Register(overtype, 7502);
    Register(caps, 7503);
    setText(editor, P::Text, "one\ntwo three");
    CMethodValues labels;
    // The call takes 16 items: a label id with three texts, then four groups of an id and two
    // texts. Id 0 leaves a group without a label.
    labels.Int(7501).Text("Line ").Text(", column ").Text("");
    labels.Int(7502).Text("INS").Text("OVR");
    labels.Int(0).Text("NUM").Text("");
    labels.Int(0).Text("SCRL").Text("");
    labels.Int(7503).Text("CAPS on and more").Text("");
    ASSERT_EQ(call(M::SetStatuslineLabels, labels), 0u);
    EXPECT_EQ(lineColumn.caption, "Line 1, column 1");
    EXPECT_EQ(overtype.caption, "INS");
    // The caps state depends on the machine running the test, so both captions pass. When it is
    // on, the 16 characters given are expected cut to "CAPS on and".
    EXPECT_TRUE(caps.caption == "" || caps.caption == "CAPS on and") << caps.caption;

    ASSERT_EQ(setInteger(editor, P::CurrentPosition, 8), 0u);
    EXPECT_EQ(lineColumn.caption, "Line 2, column 5");

    CMethodValues short15;
    // Four items and four groups of three make 16 again, and empty texts are accepted.
    short15.Int(7501).Text("").Text("").Text("").Int(0).Text("").Text("").Int(0).Text("").Text("");
    short15.Int(0).Text("").Text("").Int(0).Text("").Text("");
    ASSERT_EQ(call(M::SetStatuslineLabels, short15), 0u);
    CMethodValues fifteen;
    // One item too few. The items are also of the wrong kind for the texts, yet the answer is
    // about the count, so the count is checked first.
    for (int i = 0; i < 15; ++i)
        fifteen.Int(0);
    EXPECT_EQ(call(M::SetStatuslineLabels, fifteen), VR_VTE_ITEM_COUNT);
    CMethodValues textId;
    // With 15 more this makes 16 items, so the count passes and the first item's type is what
    // fails: an id given as text is not converted.
    textId.Text("7501");
    for (int i = 0; i < 15; ++i)
        textId.Int(0);
    EXPECT_EQ(call(M::SetStatuslineLabels, textId), VR_VTE_WRONG_ITEM);
}

}  // namespace
