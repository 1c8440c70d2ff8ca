// MDI frames and the frame a form draws itself, without a display: children cascade in their frame's
// client, the hit test of the frame's parts, a drag of the caption or an edge (outline, minimum size,
// the move on release), the client's scroll bars, a maximised child and the frame's caption.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "support/AppTestSupport.h"
#include "FormTestSupport.h"
#include "applic/InternalEvents.h"
#include "drawkit/GuiEventRecord.h"
#include "form/CMdiClient.h"
#include "form/FormRegistration.h"
#include "general/DskParamOps.h"
#include "general/SystemValues.h"
#include "guiObjects/CCanvas.h"
#include "inusepic/CInUsePic.h"
#include "peer/FormRecords.h"
#include "skins/CSkinForm.h"
#include "window/CWindowScrollBar.h"
#include "vomos/XHeap.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"

namespace {

// The metrics the frame reads, as the Java side answers them.
constexpr struct {
    int32_t index;
    uint32_t value;
} kMetrics[] = {{2, 16}, {3, 16}, {4, 19}, {7, 3}, {8, 3}, {15, 19}, {32, 4}, {33, 4}, {49, 16}, {50, 16}, {71, 13}};

constexpr uint16_t kControlBox = 0x2;
constexpr uint16_t kEnabled = 0x4;
constexpr uint16_t kMaxBox = 0x10;
constexpr uint16_t kMdiChild = 0x20;
constexpr uint16_t kMinBox = 0x40;
constexpr uint32_t kNcLeftDown = 0xA1;
constexpr uint32_t kLeftUp = 0x202;

// A form that keeps the events it raises or sends (once each: a raised event may go through the send).
class RecordingForm : public CForm {
public:
    using CForm::CForm;
    uint32_t FireEvent(uint32_t event, DskParam* parameters, DskParam* result) override
    {
        events.push_back(event);
        raising = true;
        const uint32_t answer = CForm::FireEvent(event, parameters, result);
        raising = false;
        return answer;
    }
    uint32_t SendEvent(uint32_t event, CWindow* source, DskParam* parameter, DskParam* result) override
    {
        if (!raising)
            events.push_back(event);
        return CForm::SendEvent(event, source, parameter, result);
    }
    bool raising = false;
    // Frame parts the menu-bar paint reads, set as a loaded definition and a built bar would.
    void SetMenuBarRect(const Rect& r) { Frame().SetMenuBarRect(r); }
    void SetSmallIcon(CInUsePic* icon) { m_smallIcon = icon; }
    void SetFrameSkin(CSkinForm* skin) { m_frameSkin = skin; }
    int Count(uint32_t event) const
    {
        int n = 0;
        for (uint32_t e : events)
            n += e == event ? 1 : 0;
        return n;
    }
    std::vector<uint32_t> events;
};

Bytes captionValues(const char* caption)
{
    return Concat({FormString(caption), FormAbsent(), FormAbsent(), FormAbsent(), FormAbsent(), FormAbsent()});
}

class FormMdi : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        RegisterForms();
        for (const auto& m : kMetrics)
            CacheSystemMetric(m.index, m.value);
        SetSystemValueCacheOn(true);
    }
    void TearDown() override
    {
        SetSystemValueCacheOn(false);
        // An activated child took the focus; the next test must not meet it.
        StoreFocusWindow(nullptr);
        // Children before their frame.
        for (auto it = forms.rbegin(); it != forms.rend(); ++it)
            (*it)->Destroy();
        FormTest::TearDown();
    }
    RecordingForm* load(const FormRecordSpec& spec)
    {
        records.push_back(FormDefinitionRecord(spec));
        Bytes& record = records.back();
        auto* form = new RecordingForm(app);
        forms.push_back(form);
        EXPECT_EQ(form->LoadDefinition(record.data(), static_cast<uint32_t>(record.size())), 0u);
        return form;
    }
    // A sizable frame of 600 by 400 with a caption.
    RecordingForm* loadFrame()
    {
        FormRecordSpec spec;
        spec.header = {{18, 2, kControlBox | kEnabled}, {24, 4, 40}, {83, 1, 2}, {68, 2, 600}, {66, 2, 400}};
        spec.values = captionValues("Orders");
        frame = load(spec);
        return frame;
    }
    RecordingForm* loadChild(uint32_t id, uint16_t flags, uint8_t border, const char* caption = "Invoice",
                             int16_t minimumWidth = 0)
    {
        FormRecordSpec spec;
        spec.header = {{18, 2, static_cast<uint32_t>(flags | kEnabled | kMdiChild)},
                       {20, 4, 40},
                       {24, 4, id},
                       {83, 1, border},
                       {68, 2, 200},
                       {66, 2, 100},
                       {76, 2, static_cast<uint32_t>(minimumWidth)}};
        spec.values = captionValues(caption);
        return load(spec);
    }
    // The point at (x, y) of the form's window, in the outermost coordinates the hit test takes.
    static Java::Point at(CForm* form, int32_t x, int32_t y)
    {
        Rect r{};
        form->GetAbsoluteRect(r);
        return Java::Point{r.left + x, r.top + y};
    }
    // The caption bar of the plain frame an MDI child draws, and the step of the cascade (the bar and
    // the border above it).
    static int32_t captionOf(CForm* form) { return form->GetFrameSkin()->GetCaptionHeight(); }
    static int32_t cascadeStep(CForm* form)
    {
        return captionOf(form) + static_cast<int32_t>(form->GetFrameSkin()->m_borderOffset);
    }
    int32_t hit(CForm* form, int32_t x, int32_t y)
    {
        const Java::Point p = at(form, x, y);
        return form->HitTestFrame(p.x, p.y);
    }
    std::vector<CForm*> forms;
    std::vector<Bytes> records;
    RecordingForm* frame = nullptr;
};

TEST_F(FormMdi, ChildrenCascadeOneCaptionHeightApartInTheirFramesClient)
{
    loadFrame();
    // The client comes with the first child.
    EXPECT_EQ(frame->GetMdiClient(), nullptr);
    std::vector<CForm*> children;
    for (uint32_t i = 0; i < 3; ++i) {
        CForm* child = loadChild(41 + i, kControlBox | kMaxBox | kMinBox, 2);
        ASSERT_EQ(child->Show(0), 0u);
        children.push_back(child);
    }
    CMdiClient* client = frame->GetMdiClient();
    ASSERT_NE(client, nullptr);
    const int32_t step = cascadeStep(children[0]);
    EXPECT_EQ(step, captionOf(children[0]) + 4);
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(children[i]->GetParent(), client);
        EXPECT_EQ(children[i]->GetLeft(), i * step);
        EXPECT_EQ(children[i]->GetTop(), i * step);
        // The frame is the child's own: a 4-pixel sizing border and the caption bar.
        EXPECT_EQ(children[i]->GetClientOffsetX(), 4);
        EXPECT_EQ(children[i]->GetClientOffsetY(), 4 + captionOf(children[i]));
        EXPECT_EQ(children[i]->GetClientWidth(), 200);
    }
    // The client fills the frame's client area, and the last child shown is the active one.
    EXPECT_EQ(client->GetWidthField(), frame->GetClientWidth());
    EXPECT_EQ(client->GetHeightField(), frame->GetClientHeight());
    EXPECT_EQ(frame->GetActiveMdiChild(), children[2]);
}

TEST_F(FormMdi, TheHitTestNamesEachPartOfTheFrame)
{
    loadFrame();
    CForm* sizable = loadChild(41, kControlBox | kMaxBox | kMinBox, 2);
    CForm* fixed = loadChild(42, kControlBox | kMinBox, 3);
    const int32_t w = sizable->GetWidthField();
    const int32_t h = sizable->GetHeightField();
    const int32_t caption = captionOf(sizable);
    const int32_t captionY = 4 + caption / 2;
    struct Case {
        const char* what;
        CForm* form;
        int32_t x, y;
        int32_t code;
    } cases[] = {
        {"6 pixels from the left edge", sizable, 6, 50, 10},
        {"the same on a border that does not size", fixed, 6, 50, 18},
        {"right edge", sizable, w - 3, 50, 11},
        {"top edge", sizable, 100, 2, 12},
        {"bottom edge", sizable, 100, h - 2, 15},
        {"top-left corner", sizable, 2, 2, 13},
        {"top-right corner", sizable, w - 2, 2, 14},
        {"bottom-left corner", sizable, 2, h - 2, 16},
        {"bottom-right corner", sizable, w - 2, h - 2, 17},
        {"caption", sizable, 100, captionY, 2},
        {"close button", sizable, w - 10, captionY, 20},
        {"maximise button", sizable, w - caption - 6, captionY, 9},
        {"minimise button", sizable, w - caption - (caption - 6) - 6, captionY, 8},
        {"system-menu icon", sizable, 10, captionY, 3},
        {"client area", sizable, 100, 60, 0},
        {"no maximise box: its place is caption", fixed, fixed->GetWidthField() - caption - 6, captionY, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(hit(c.form, c.x, c.y), c.code);
    }
    // The buttons and the icon are the form's to handle: the window base sees a plain border.
    const Java::Point close = at(sizable, w - 10, captionY);
    EXPECT_EQ(sizable->OnNcHitTest(close.x, close.y), 18);
    // A maximised child has no edges.
    sizable->ArrangeMdiChild(nullptr);
    EXPECT_NE(hit(sizable, 2, 50), 10);
}

TEST_F(FormMdi, ACaptionDragShowsAnOutlineAndMovesTheChildOnRelease)
{
    loadFrame();
    RecordingForm* child = loadChild(41, kControlBox | kMaxBox | kMinBox, 2);
    ASSERT_EQ(child->Show(0), 0u);
    child->events.clear();
    const Java::Point start = at(child, 100, 10);
    child->OnNcMouse(kNcLeftDown, 2, start.x, start.y);
    ASSERT_TRUE(child->Frame().IsDragging());
    GuiEventRecord record{};
    record.id = 506;
    EXPECT_EQ(child->NcHitTest(&record, start.x + 30, start.y + 20), 2);
    // Only the outline moves while the button is down.
    EXPECT_EQ(child->GetLeft(), 0);
    EXPECT_EQ(child->Frame().GetDragEvent(), 11u);
    EXPECT_EQ(child->NcHitTest(&record, start.x + 50, start.y + 25), 2);
    child->OnMouseMessage(kLeftUp, 0, 0, 0);
    EXPECT_EQ(child->GetLeft(), 50);
    EXPECT_EQ(child->GetTop(), 25);
    EXPECT_EQ(child->GetNormalRect().left, 50);
    EXPECT_EQ(child->Frame().GetDragEvent(), 0u);
    EXPECT_FALSE(child->Frame().IsDragging());
    EXPECT_EQ(child->Count(11), 1);
    // A drag that did not start on the frame goes on as a mouse move.
    record.id = 506;
    EXPECT_EQ(child->NcHitTest(&record, start.x, start.y), 1);
    EXPECT_EQ(record.id, 503u);
}

TEST_F(FormMdi, SizingByTheBorderKeepsTheMinimumSize)
{
    loadFrame();
    RecordingForm* child = loadChild(41, kControlBox | kMaxBox | kMinBox, 2, "Invoice", 180);
    ASSERT_EQ(child->Show(0), 0u);
    const int32_t width = child->GetWidthField();
    const int32_t height = child->GetHeightField();
    const Java::Point corner = at(child, width - 2, height - 2);
    GuiEventRecord record{};
    struct Case {
        const char* what;
        int32_t dx, dy;
        int32_t width, height;  // after the release
    } cases[] = {
        {"narrower than the minimum width: ignored", -40, 0, width, height},
        {"lower than the caption and menu bar: ignored", 0, -(height - 10), width, height},
        {"wider and higher", 40, 30, width + 40, height + 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        child->SetWindowPos(0, 0, width, height, SWP_NOZORDER, 0);
        child->OnNcMouse(kNcLeftDown, 17, corner.x, corner.y);
        EXPECT_EQ(child->NcHitTest(&record, corner.x + c.dx, corner.y + c.dy), 2);
        child->OnMouseMessage(kLeftUp, 0, 0, 0);
        EXPECT_EQ(child->GetWidthField(), c.width);
        EXPECT_EQ(child->GetHeightField(), c.height);
    }
    // The client refuses the minimum too.
    child->SetWindowPos(0, 0, 50, 80, SWP_NOZORDER, 0);
    EXPECT_EQ(child->GetWidthField(), 180);
}

TEST_F(FormMdi, AChildPastTheClientsEdgeGivesItAScrollBar)
{
    loadFrame();
    CForm* child = loadChild(41, kControlBox, 2);
    ASSERT_EQ(child->Show(0), 0u);
    CMdiClient* client = frame->GetMdiClient();
    const int32_t clientWidth = client->GetWidthField();
    const int32_t clientHeight = client->GetHeightField();
    // 30 pixels beyond the right edge, nothing beyond the bottom.
    child->SetWindowPos(clientWidth - child->GetWidthField() + 30, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER, 0);
    const CWindowScrollBar* horz = client->GetScrollBar(0);
    const CWindowScrollBar* vert = client->GetScrollBar(1);
    ASSERT_NE(horz, nullptr);
    EXPECT_TRUE(horz->m_shown);
    EXPECT_EQ(horz->m_max, 130);
    EXPECT_EQ(horz->m_page, clientWidth);
    EXPECT_EQ(horz->m_largeChange, clientWidth);
    EXPECT_EQ(horz->m_smallChange, 20);
    EXPECT_TRUE(vert == nullptr || !vert->m_shown);
    EXPECT_EQ(client->GetClientHeight(), clientHeight - 16);
    // Back inside, the bar goes.
    child->SetWindowPos(0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER, 0);
    EXPECT_FALSE(horz->m_shown);
    EXPECT_EQ(client->GetClientHeight(), clientHeight);
}

TEST_F(FormMdi, AMaximisedChildCoversTheClientAndNamesItselfInTheFramesCaption)
{
    loadFrame();
    RecordingForm* child = loadChild(41, kControlBox | kMaxBox | kMinBox, 2);
    ASSERT_EQ(child->Show(0), 0u);
    child->events.clear();
    child->ArrangeMdiChild(nullptr);
    EXPECT_EQ(child->GetWindowState(), FORM_STATE_MAXIMISED);
    CMdiClient* client = frame->GetMdiClient();
    // The frame lies outside the client: the child's client area is the whole client.
    EXPECT_EQ(child->GetLeft(), -4);
    EXPECT_EQ(child->GetTop(), -(4 + captionOf(child)));
    EXPECT_EQ(child->GetClientWidth(), client->GetClientWidth());
    EXPECT_EQ(child->GetClientHeight(), client->GetClientHeight());
    EXPECT_EQ(child->Count(28), 1);
    char* text = nullptr;
    ASSERT_GT(frame->GetText(text), 0);
    EXPECT_STREQ(text, "Orders - [Invoice]");
    // Restored, it goes back to where it was.
    child->SetVisibleCommand(9);
    EXPECT_EQ(child->GetWindowState(), FORM_STATE_NORMAL);
    EXPECT_EQ(child->GetLeft(), 0);
    EXPECT_EQ(child->GetTop(), 0);
}

TEST_F(FormMdi, MaximisingATopLevelFormRaisesOneResize)
{
    FormRecordSpec spec;
    spec.header = {{18, 2, kControlBox | kMaxBox | kEnabled}, {24, 4, 50}, {83, 1, 2}, {68, 2, 300}, {66, 2, 200}};
    RecordingForm* form = load(spec);
    ASSERT_EQ(form->Show(0), 0u);
    form->events.clear();
    form->ArrangeMdiChild(nullptr);
    EXPECT_EQ(form->Count(28), 1);
}

TEST_F(FormMdi, CtrlTabAndTheNextWindowCommandCycleTheChildren)
{
    loadFrame();
    CForm* first = loadChild(41, kControlBox, 2, "First");
    ASSERT_EQ(first->Show(0), 0u);
    CForm* second = loadChild(42, kControlBox, 2, "Second");
    ASSERT_EQ(second->Show(0), 0u);
    ASSERT_EQ(frame->GetActiveMdiChild(), second);
    EXPECT_TRUE(second->ActivateNextMdiChild(true));
    EXPECT_EQ(frame->GetActiveMdiChild(), first);
    second->OnSysCommand(0xF040, 0);
    EXPECT_EQ(frame->GetActiveMdiChild(), second);
    // A hidden child is passed over; alone, there is nothing to go to.
    first->SetVisibleCommand(0);
    EXPECT_FALSE(second->ActivateNextMdiChild(true));
}

TEST_F(FormMdi, ACaptionChangeReachesTheFramesCaptionAndAChangedFrameKeepsTheClientSize)
{
    loadFrame();
    CForm* child = loadChild(41, kControlBox, 2);
    CForm* plain = loadChild(42, 0, 2);
    ASSERT_EQ(plain->Show(0), 0u);
    ASSERT_EQ(child->Show(0), 0u);
    ASSERT_EQ(frame->GetActiveMdiChild(), child);
    char bill[] = "Bill";
    DskParam text{};
    MakeParamText(&text, bill);
    ASSERT_EQ(child->SetProperty(100, &text), 0u);
    char* caption = nullptr;
    ASSERT_GT(frame->GetText(caption), 0);
    EXPECT_STREQ(caption, "Orders - [Bill]");
    char ledger[] = "Ledger";
    MakeParamText(&text, ledger);
    ASSERT_EQ(frame->SetProperty(100, &text), 0u);
    ASSERT_GT(frame->GetText(caption), 0);
    EXPECT_STREQ(caption, "Ledger - [Bill]");

    // Without its caption bar a child draws no frame of its own, only its border; its client area keeps
    // its size. A caption text keeps the bar of a form without a control box, so the child's goes first.
    char empty[] = "";
    MakeParamText(&text, empty);
    ASSERT_EQ(child->SetProperty(100, &text), 0u);
    ASSERT_NE(child->GetFrameSkin(), nullptr);
    DskParam off{};
    MakeParamBoolean(&off, false);
    ASSERT_EQ(child->SetProperty(105, &off), 0u);
    EXPECT_EQ(child->GetFrameSkin(), nullptr);
    EXPECT_EQ(child->GetClientOffsetY(), 4);
    ASSERT_NE(plain->GetFrameSkin(), nullptr);
    DskParam none{};
    MakeParamInteger(&none, 0);
    ASSERT_EQ(plain->SetProperty(3, &none), 0u);
    EXPECT_EQ(plain->GetFrameSkin(), nullptr);
    EXPECT_EQ(plain->GetClientOffsetY(), 0);
    for (CForm* form : {child, plain}) {
        EXPECT_EQ(form->GetClientWidth(), 200);
        EXPECT_EQ(form->GetClientHeight(), 100);
    }
}

TEST_F(FormMdi, AnActivatedFrameActivatesAVisibleChildAndItsFocusInTheClientActivatesItAgain)
{
    auto* javaApp = new RecordingJavaApp;
    app->SetJavaApplication(javaApp);
    loadFrame();
    frame->LinkIntoFormChain();
    CForm* hidden = loadChild(41, kControlBox, 2, "Hidden");
    hidden->LinkIntoFormChain();
    CForm* child = loadChild(42, kControlBox, 2);
    child->LinkIntoFormChain();
    ASSERT_EQ(child->Show(0), 0u);
    frame->SetActiveMdiChild(nullptr);
    frame->SetActive(false, nullptr);
    frame->SetActive(true, nullptr);
    EXPECT_EQ(frame->GetActiveMdiChild(), child);
    EXPECT_TRUE(child->IsActiveForm());

    // The focus moving from the frame into its MDI client asks for the frame's activation handling.
    const std::size_t before = javaApp->events().size();
    frame->OnKillFocus(frame->GetMdiClient());
    std::vector<PostedEvent> posted = javaApp->events();
    ASSERT_EQ(posted.size(), before + 1);
    auto* message = reinterpret_cast<GuiEventRecord*>(static_cast<uintptr_t>(posted.back().data1));
    EXPECT_EQ(message->id, WM_FORM_ACTIVATE);
    // Going anywhere else asks nothing.
    frame->OnKillFocus(nullptr);
    EXPECT_EQ(javaApp->events().size(), before + 1);
    // No event queue delivers the messages posted here; the forms' teardown posts none.
    for (const PostedEvent& event : javaApp->events()) {
        if (event.id == IE_WINDOW_MESSAGE)
            vosPrivateHeap().free(reinterpret_cast<void*>(static_cast<uintptr_t>(event.data1)));
    }
    app->SetJavaApplication(nullptr);
    delete javaApp;
    for (CForm* form : forms)
        form->UnlinkFromFormChain();
}

// Records what the menu bar paints: "fill <rect>", "image <rect>", "glyph <rect> <state>".
class MenuBarCanvas : public CCanvas {
public:
    void FillRect(const Rect& r, uint32_t) override { calls.push_back("fill " + text(r)); }
    int32_t DrawImage(CCanvas*, CInUsePic*, const Rect& r, int32_t, int32_t, bool, uint32_t, uint32_t) override
    {
        calls.push_back("image " + text(r));
        return 0;
    }
    void DrawControlGlyph(Rect& r, uint32_t, uint32_t state) override
    {
        calls.push_back("glyph " + text(r) + " " + std::to_string(state));
    }
    std::vector<std::string> calls;

private:
    static std::string text(const Rect& r)
    {
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
               std::to_string(r.bottom);
    }
};

CInUsePic* pngPicture(uint32_t width, uint32_t height)
{
    const std::vector<uint8_t> png = PngHeader(width, height);
    CInUsePic* made = nullptr;
    EXPECT_EQ(CInUsePic::Make(png.data(), static_cast<uint32_t>(png.size()), PICTURE_ANY, &made), VR_OK);
    return made;
}

TEST_F(FormMdi, TheFramesMenuBarShowsAMaximisedChildsIconAndButtonsOnTheRowTheyFit)
{
    // Pictures of their sizes, made while the Java double loads them; the forms are shown without it.
    ImageNumberingJavaApp javaApp;
    app->SetJavaApplication(&javaApp);
    CInUsePic* icon = pngPicture(16, 16);
    CSkinForm skin(false);
    skin.m_menuBarLeft = pngPicture(5, 19);
    skin.m_menuBarRight = pngPicture(6, 19);
    skin.m_menuBarCentre = pngPicture(10, 19);
    app->SetJavaApplication(nullptr);
    struct Case {
        const char* what;
        int32_t barRight;
        std::vector<std::string> calls;
    } cases[] = {
        // The icon (16 x 16) after half a check-mark width (13), the buttons from 2 pixels off the right.
        {"room beside the icon", 596,
         {"fill 4,23,596,42", "image 10,26,26,42", "glyph 578,26,594,40 0", "glyph 560,26,576,40 3",
          "glyph 544,26,560,40 1"}},
        {"a bar ending within 52 pixels of the icon: a row of their own", 70,
         {"fill 4,23,596,42", "image 10,26,26,42", "glyph 578,42,594,56 0", "glyph 560,42,576,56 3",
          "glyph 544,42,560,56 1"}},
    };
    loadFrame();
    RecordingForm* child = loadChild(41, kControlBox | kMaxBox | kMinBox, 2);
    ASSERT_EQ(child->Show(0), 0u);
    child->ArrangeMdiChild(nullptr);
    ASSERT_EQ(child->GetWindowState(), FORM_STATE_MAXIMISED);
    frame->SetActiveMdiChild(child);
    frame->SetSmallIcon(icon);
    for (const Case& c : cases) {
        frame->SetMenuBarRect(Rect{4, 23, c.barRight, 42});
        MenuBarCanvas canvas;
        frame->PaintMenuBarArea(&canvas, Rect{4, 23, 596, 42});
        EXPECT_EQ(canvas.calls, c.calls) << c.what;
    }
    // The skin's pictures: the ends at their own width on every row, the centre stretched between.
    frame->SetFrameSkin(&skin);
    frame->SetActiveMdiChild(nullptr);
    MenuBarCanvas canvas;
    frame->PaintMenuBarArea(&canvas, Rect{4, 23, 596, 61});
    EXPECT_EQ(canvas.calls, (std::vector<std::string>{"image 4,23,9,42", "image 590,23,596,42", "image 9,23,590,42",
                                                      "image 4,42,9,61", "image 590,42,596,61",
                                                      "image 9,42,590,61"}));
    frame->SetFrameSkin(nullptr);
    frame->SetActiveMdiChild(child);
}

} // namespace

namespace {

class FormMdiArrange : public FormMdi {
protected:
    // The frame and n children shown one after another: the last is the active one, on top.
    std::vector<CForm*> showChildren(int n)
    {
        loadFrame();
        std::vector<CForm*> children;
        for (int i = 0; i < n; ++i) {
            CForm* child = loadChild(41 + static_cast<uint32_t>(i), kControlBox | kMaxBox | kMinBox, 2);
            EXPECT_EQ(child->Show(0), 0u);
            children.push_back(child);
        }
        return children;
    }
    using Place = std::array<int32_t, 4>;
    static Place placeOf(CForm* form)
    {
        return Place{form->GetLeft(), form->GetTop(), form->GetLeft() + form->GetWidthField(),
                     form->GetTop() + form->GetHeightField()};
    }
};

TEST_F(FormMdiArrange, CascadeStacksFromTheBottomChildWithTheActiveOneLastEachFourFifthsOfTheClient)
{
    std::vector<CForm*> children = showChildren(3);
    CMdiClient* client = frame->GetMdiClient();
    ASSERT_NE(client, nullptr);
    // Moved apart first, so that the cascade is seen to place them.
    for (CForm* child : children)
        child->SetWindowPos(100, 90, 150, 80, 0, 0);
    frame->CascadeMdiChildren(client);
    const int32_t d = cascadeStep(children[0]);
    const int32_t w = 4 * client->GetClientWidth() / 5;
    const int32_t h = 4 * client->GetClientHeight() / 5;
    for (int32_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(placeOf(children[k]), (Place{k * d, k * d, k * d + w, k * d + h}));
    }
}

TEST_F(FormMdiArrange, TilingFiveChildrenGivesTheFirstLineFewerAndLargerWindows)
{
    std::vector<CForm*> children = showChildren(5);
    CMdiClient* client = frame->GetMdiClient();
    ASSERT_NE(client, nullptr);
    const int32_t W = client->GetClientWidth();
    const int32_t H = client->GetClientHeight();
    // From the top child (the last shown) on. Down: two rows, the first of two half-width windows.
    frame->TileMdiChildren(client, false);
    const Place down[] = {{0, 0, W / 2, H / 2},         {W / 2, 0, W, H / 2},
                         {0, H / 2, W / 3, H},         {W / 3, H / 2, 2 * (W / 3), H},
                         {2 * (W / 3), H / 2, 3 * (W / 3), H}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(placeOf(children[4 - i]), down[i]);
    }
    // Across: two columns, the first of two half-height windows.
    frame->TileMdiChildren(client, true);
    const Place across[] = {{0, 0, W / 2, H / 2},         {0, H / 2, W / 2, H},
                           {W / 2, 0, W, H / 3},         {W / 2, H / 3, W, 2 * (H / 3)},
                           {W / 2, 2 * (H / 3), W, 3 * (H / 3)}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(placeOf(children[4 - i]), across[i]);
    }
    // Fewer than four share one line.
    children[0]->SetVisibleCommand(0);
    children[1]->SetVisibleCommand(0);
    frame->TileMdiChildren(client, false);
    EXPECT_EQ(placeOf(children[4]), (Place{0, 0, W / 3, H}));
    EXPECT_EQ(placeOf(children[2]), (Place{2 * (W / 3), 0, 3 * (W / 3), H}));
}

TEST_F(FormMdiArrange, TheMinimisedChildrenLineUpAlongTheBottomAndTheRestStay)
{
    std::vector<CForm*> children = showChildren(3);
    CMdiClient* client = frame->GetMdiClient();
    ASSERT_NE(client, nullptr);
    children[0]->SetVisibleCommand(6);
    children[2]->SetVisibleCommand(6);
    ASSERT_EQ(children[0]->GetWindowState(), FORM_STATE_MINIMISED);
    // Scattered, they come back in the client's order from the top child, side by side at the bottom.
    children[0]->SetWindowPos(200, 30, children[0]->GetWidthField(), children[0]->GetHeightField(), 0, 0);
    children[2]->SetWindowPos(300, 60, children[2]->GetWidthField(), children[2]->GetHeightField(), 0, 0);
    const Place normal = placeOf(children[1]);
    ArrangeMinimizedMdiChildren(client);
    const int32_t h = children[2]->GetHeightField();
    const int32_t w = children[2]->GetWidthField();
    EXPECT_EQ(placeOf(children[2]), (Place{0, client->GetClientHeight() - h, w, client->GetClientHeight()}));
    EXPECT_EQ(children[0]->GetLeft(), w);
    EXPECT_EQ(children[0]->GetTop(), client->GetClientHeight() - h);
    EXPECT_EQ(placeOf(children[1]), normal);
    // An id that no standard command carries is the server's.
    EXPECT_FALSE(frame->RunStandardMenuCommand(9001));
}

} // namespace
