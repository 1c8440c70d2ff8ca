// Text peers on a real display: keys typed on the keyboard reach the text through the application's
// decision, in the order they were typed; a key the application refuses changes nothing, one whose
// character it changes arrives changed; the Tab key is the application's; and a password box shows echo
// characters, exactly where a plain box shows "***" in the same font. While it decides about a key, the
// application reads the text and the caret as every key before it left them.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "FakeProgram.h"
#include "support/DisplayTest.h"
#include "drawkit/PGApplication.h"
#include "drawkit/PGDraw.h"
#include "drawkit/PGRuntime.h"
#include "drawkit/PGTextBox.h"
#include "vomos/XHeap.h"

namespace {

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new JvmEnvironment(false));

constexpr int kLeft = 140;
constexpr int kTop = 120;
constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int kVkA = 0x41;
constexpr int kVkB = 0x42;
constexpr int kVkC = 0x43;
constexpr int kVkX = 0x58;
constexpr int kVkQ = 0x51;
constexpr int kVkTab = 0x09;

// The boxes in the form: left, top, width, height.
struct Place {
    int x, y, width, height;
};
constexpr Place kPlain{20, 20, 200, 30};
constexpr Place kPassword{20, 80, 200, 30};
constexpr Place kStars{20, 140, 200, 30};

class TextOnScreen : public DisplayTest {
protected:
    TextOnScreen() : DisplayTest("the window tests") {}

    static void SetUpTestSuite()
    {
        if (!HaveDisplay() || JvmEnvironment::runtime() == nullptr || !JvmEnvironment::runtime()->isHeadless())
            return;
        s_app = new CApplication("typing");
        s_app->onPaint = [](GuiEventRecord& record) {
            auto* g = reinterpret_cast<Java::Graphics*>(static_cast<intptr_t>(record.param1));
            Java::PGDraw* kit = s_app->wrapper()->getDrawKit();
            kit->pdrawEraseRectangle(g, Rect{0, 0, kWidth, kHeight}, 0xFFFFFF);
            const Place places[] = {kPlain, kPassword, kStars};
            Java::PGTextBox* boxes[] = {s_plain, s_password, s_stars};
            for (int i = 0; i < 3; ++i)
                if (boxes[i])
                    kit->pdrawSwingControl(g, boxes[i], places[i].x, places[i].y);
            return 2;
        };
        // The application refuses the typed "x" and the Tab key (its navigation is the application's) and
        // lets every other key through.
        s_app->onInput = [](GuiEventRecord& record) {
            if (s_plain && record.target == static_cast<int64_t>(reinterpret_cast<intptr_t>(s_plain)) &&
                record.id == 400)
                s_seen.push_back(Seen{record.param1, PeerText(s_plain), s_plain->getSelectionStart(),
                                      s_plain->getSelectionEnd()});
            if (record.id == 400 && (record.param1 == 'x' || record.param1 == '\t'))
                return 0;
            if (record.id == 401 && record.param1 == 9)
                return 0;
            // And it makes a typed "q" a "Q".
            if (record.id == 400 && record.param1 == 'q')
                record.param1 = 'Q';
            return record.id >= 400 && record.id <= 402 ? 1 : 0;
        };
        if (!s_app->start(JvmEnvironment::runtime()))
            return;
        s_app->runOnEventThread([] {
            s_form = s_app->wrapper()->createForm("typing", 0, 0, Rect{kLeft, kTop, kLeft + kWidth, kTop + kHeight},
                                                  0xFFFFFF, true);
            if (!s_form)
                return 1u;
            s_plain = Make(1, 0x50000004, kPlain);
            s_password = Make(3, 0x50000020, kPassword);
            s_stars = Make(1, 0x50000004, kStars);
            s_stars->setText("***");
            return s_form->show() == 0 ? 0u : 1u;
        });
    }

    static Java::PGTextBox* Make(int32_t kind, uint32_t style, const Place& p)
    {
        auto* box = static_cast<Java::PGTextBox*>(
            s_app->wrapper()->createSwingControl(kind, "", 0, style, p.x, p.y, p.width, p.height, s_form));
        if (box) {
            box->setFont("Arial", 14.0f, false, false, false, false);
            box->setBackground(0xFFFFFF);
            box->setForeground(0x000000);
        }
        return box;
    }

    void SetUp() override
    {
        DisplayTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NE(s_app, nullptr);
        ASSERT_NE(s_form, nullptr);
        ASSERT_NE(s_plain, nullptr);
        ASSERT_NE(s_password, nullptr);
        ASSERT_TRUE(m_robot.waitForPixel(kLeft + kWidth - 5, kTop + kHeight - 5, kWhite, 10000));
    }

    // On the application's event thread.
    static std::string PeerText(Java::PGTextBox* box)
    {
        char* copy = box->getText();
        std::string text = copy ? copy : "";
        vosPrivateHeap().free(copy);
        return text;
    }

    static std::string TextOf(Java::PGTextBox* box)
    {
        std::string text;
        s_app->runOnEventThread([&] {
            text = PeerText(box);
            return 0u;
        });
        return text;
    }

    // Waits until the box holds the text, asking its peer; false after the time-out.
    static bool WaitForText(Java::PGTextBox* box, const std::string& expected, int timeoutMs = 10000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            if (TextOf(box) == expected)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // Clicks into a box and waits until its peer tells the application it has the focus.
    bool Focus(Java::PGTextBox* box, const Place& p)
    {
        const size_t before = s_app->received().size();
        m_robot.click(kLeft + p.x + p.width - 10, kTop + p.y + p.height / 2);
        const int64_t target = static_cast<int64_t>(reinterpret_cast<intptr_t>(box));
        return s_app->waitFor([&](const std::vector<CApplication::Received>& r) {
            for (size_t i = before; i < r.size(); ++i)
                if (r[i].record.id == 1004 && r[i].record.target == target)
                    return true;
            return false;
        });
    }

    // Which columns of a box on the screen hold dark pixels.
    std::vector<bool> InkColumns(const Place& p)
    {
        const std::vector<int32_t> pixels = m_robot.capture(kLeft + p.x, kTop + p.y, p.width, p.height);
        std::vector<bool> columns(static_cast<size_t>(p.width), false);
        if (pixels.size() != static_cast<size_t>(p.width * p.height))
            return {};
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if ((pixels[static_cast<size_t>(y * p.width + x)] & 0xFF) < 0x80)
                    columns[static_cast<size_t>(x)] = true;
        return columns;
    }

    // What the application read of the plain box while it decided about a typed key.
    struct Seen {
        int64_t param1;
        std::string text;
        int32_t start, end;
    };

    // Written and read on the application's event thread only.
    static std::vector<Seen> s_seen;
    static CApplication* s_app;
    static Java::PGWindow* s_form;
    static Java::PGTextBox* s_plain;
    static Java::PGTextBox* s_password;
    static Java::PGTextBox* s_stars;
};

std::vector<TextOnScreen::Seen> TextOnScreen::s_seen;
CApplication* TextOnScreen::s_app = nullptr;
Java::PGWindow* TextOnScreen::s_form = nullptr;
Java::PGTextBox* TextOnScreen::s_plain = nullptr;
Java::PGTextBox* TextOnScreen::s_password = nullptr;
Java::PGTextBox* TextOnScreen::s_stars = nullptr;

TEST_F(TextOnScreen, TypedKeysArriveInOrderAndARefusedOneChangesNothing)
{
    ASSERT_TRUE(Focus(s_plain, kPlain));
    const size_t before = s_app->received().size();
    for (int key : {kVkA, kVkB, kVkX, kVkC, kVkQ})
        m_robot.type(key);
    EXPECT_TRUE(WaitForText(s_plain, "abcQ")) << TextOf(s_plain);

    // Every typed character reached the application once, in the order typed, as the box's key.
    std::string typed;
    for (size_t i = before; i < s_app->received().size(); ++i) {
        const auto& e = s_app->received()[i];
        if (e.record.id != 400)
            continue;
        typed += static_cast<char>(e.record.param1);
        EXPECT_EQ(e.record.target, static_cast<int64_t>(reinterpret_cast<intptr_t>(s_plain)));
        EXPECT_EQ(e.thread, s_app->eventThread());
    }
    EXPECT_EQ(typed, "abxcQ") << "the record shows the character the application made of it";

    // What the box holds is what it shows, once painted: ink where the text is, none beyond it.
    int lastInk = -1;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (lastInk <= 10 && std::chrono::steady_clock::now() < end) {
        const std::vector<bool> ink = InkColumns(kPlain);
        for (size_t x = 0; x < ink.size(); ++x)
            if (ink[x])
                lastInk = static_cast<int>(x);
        if (lastInk <= 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_GT(lastInk, 10);
    EXPECT_LT(lastInk, 70) << "four letters of 14 points and the caret";
}

TEST_F(TextOnScreen, PasswordShowsEchoCharacters)
{
    ASSERT_TRUE(Focus(s_password, kPassword));
    for (int key : {kVkA, kVkB, kVkC})
        m_robot.type(key);
    ASSERT_TRUE(WaitForText(s_password, "abc")) << TextOf(s_password);
    // The focus leaves, and the caret with it; then the box looks like "***".
    ASSERT_TRUE(Focus(s_plain, kPlain));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::vector<bool> password;
    std::vector<bool> stars = InkColumns(kStars);
    do {
        password = InkColumns(kPassword);
        if (password == stars && !stars.empty())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < end);
    ASSERT_FALSE(stars.empty());
    EXPECT_EQ(password, stars);
    bool anyInk = false;
    for (bool column : stars)
        anyInk = anyInk || column;
    EXPECT_TRUE(anyInk);
}

TEST_F(TextOnScreen, TabReachesTheApplicationAndTheFocusStays)
{
    // A click into the box that has the focus already tells nothing: the focus comes from the other box.
    ASSERT_TRUE(Focus(s_stars, kStars));
    ASSERT_TRUE(Focus(s_plain, kPlain));
    const std::string before = TextOf(s_plain);
    const size_t from = s_app->received().size();
    const int64_t plain = static_cast<int64_t>(reinterpret_cast<intptr_t>(s_plain));
    m_robot.type(kVkTab);
    // The key comes to the application as the box's, pressed, typed and released.
    ASSERT_TRUE(s_app->waitFor([&](const std::vector<CApplication::Received>& r) {
        bool pressed = false, typed = false;
        for (size_t i = from; i < r.size(); ++i) {
            pressed = pressed || (r[i].record.id == 401 && r[i].record.param1 == 9 && r[i].record.target == plain);
            typed = typed || (r[i].record.id == 400 && r[i].record.param1 == '\t' && r[i].record.target == plain);
            if (pressed && typed && r[i].record.id == 402)
                return true;
        }
        return false;
    }));
    // No focus traversal of its own: the box keeps the focus, and the refused Tab is not in the text.
    for (size_t i = from; i < s_app->received().size(); ++i)
        EXPECT_NE(s_app->received()[i].record.id, 1005u) << "the focus left the box";
    EXPECT_EQ(TextOf(s_plain), before);
}

TEST_F(TextOnScreen, WhileDecidingTheApplicationReadsWhatEveryEarlierKeyLeft)
{
    ASSERT_TRUE(Focus(s_stars, kStars));
    ASSERT_TRUE(Focus(s_plain, kPlain));
    s_app->runOnEventThread([] {
        s_plain->setText("");
        s_seen.clear();
        return 0u;
    });
    // Typed quickly: a key's decision may still be on its way to the box when the next key is asked about.
    for (int key : {kVkA, kVkB, kVkX, kVkC, kVkQ})
        m_robot.type(key);
    ASSERT_TRUE(WaitForText(s_plain, "abcQ")) << TextOf(s_plain);
    std::vector<Seen> seen;
    s_app->runOnEventThread([&] {
        seen = s_seen;
        return 0u;
    });
    std::vector<std::string> got;
    for (const Seen& s : seen)
        got.push_back(std::string(1, static_cast<char>(s.param1)) + " " + s.text + " " + std::to_string(s.start) +
                      "-" + std::to_string(s.end));
    // The refused "x" left nothing; "q" became "Q" only after it was asked about.
    EXPECT_EQ(got, (std::vector<std::string>{"a  0-0", "b a 1-1", "x ab 2-2", "c ab 2-2", "q abc 3-3"}));
}

} // namespace
