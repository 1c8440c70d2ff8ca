// Skins as a user sees them: the real vornpg on a display of its own takes the scripted server's form skin
// and draws the form's frame from the skin's pictures (the caption band, the sides, the bottom and the
// caption buttons, each of a colour of its own); a skin block cut short is refused and the screen stays
// as it was.
#include "FormScreen.h"
#include "ScreenSkins.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <utility>

namespace {

using namespace formscreen;
using namespace screenskins;

constexpr uint16_t kRequestSetFormSkin = 21;
constexpr uint32_t kMalformedValue = 14006;

class SkinOnScreen : public FormOnScreen {
protected:
    Bytes SetFormSkin(const Bytes& block)
    {
        const Bytes request = ScriptedPeer::RequestRecord(uint8_t(kRequestSetFormSkin), 0, 0, kFormId, Concat({BinaryValue(block), {0}}));
        const ::testing::AssertionResult sent = m_session->Send(request, 0);
        return sent ? m_session->serving().Last() : Bytes{};
    }
    // The form's window on the screen, from the last geometry notice once its client lies as the skin's
    // borders say.
    ::testing::AssertionResult SkinnedWindow(std::array<int16_t, 8>* g)
    {
        return Shows([&] {
            return findGeometry(m_session->records(), kFormId, g) && (*g)[6] == kSide && (*g)[7] == kCaption;
        });
    }
    int Count(int x, int y, int width, int height, int32_t rgb) const
    {
        const std::vector<int32_t> pixels = m_display.capture(x, y, width, height);
        return int(std::count(pixels.begin(), pixels.end(), rgb));
    }
};

TEST_F(SkinOnScreen, AFormSkinDrawsTheFrameFromItsPicturesAndABlockCutShortChangesNothing)
{
    ShowOrdersForm();
    if (HasFatalFailure())
        return;
    ASSERT_EQ(SetFormSkin(FrameSkinBlock()), Done()) << m_session->serving().Describe() << m_session->output();
    std::array<int16_t, 8> g{};
    ASSERT_TRUE(SkinnedWindow(&g)) << m_session->serving().Describe();
    const int left = g[2], top = g[3], width = g[4], height = g[5];
    EXPECT_EQ(g[0], kClientWidth);
    EXPECT_EQ(g[1], kClientHeight);
    EXPECT_EQ(width, kClientWidth + 2 * kSide);
    EXPECT_EQ(height, kClientHeight + kCaption + kBottom);

    // The caption band tiles the top picture between its corners; the sides and the bottom are theirs; the
    // client keeps the form's colour.
    EXPECT_TRUE(ShowsPixel(left + width / 2, top + 2, int32_t(kTopRgb)));
    EXPECT_TRUE(ShowsPixel(left + 2, top + 2, int32_t(kCornerRgb)));
    EXPECT_TRUE(ShowsPixel(left + 2, top + kCaption + kClientHeight / 2, int32_t(kSideRgb)));
    EXPECT_TRUE(ShowsPixel(left + width - 2, top + kCaption + kClientHeight / 2, int32_t(kSideRgb)));
    EXPECT_TRUE(ShowsPixel(left + width / 2, top + height - 2, int32_t(kBottomRgb)));
    EXPECT_EQ(m_display.pixel(left + kSide + kClientWidth - 3, top + kCaption + kClientHeight - 3), kBackRgb);
    // The close button at the right of the band (the form has no other caption button), as wide as its
    // picture, before the corner.
    EXPECT_EQ(Count(left + width - 100, top + kCaption / 2, 100, 1, int32_t(kButtonRgb)), kButton);
    EXPECT_EQ(m_display.pixel(left + width - 9 - kButton / 2, top + kCaption / 2), int32_t(kButtonRgb));
    m_display.screenshot("skinned-form.png");

    // A block one byte short is refused; the form on the screen stays as it was once it has settled (its
    // re-made frame gives the focus back to its button a moment later).
    std::vector<int32_t> before = m_display.capture(left, top, width, height);
    auto since = std::chrono::steady_clock::now();
    ASSERT_TRUE(Shows([&] {
        std::vector<int32_t> now = m_display.capture(left, top, width, height);
        if (now != before) {
            before = std::move(now);
            since = std::chrono::steady_clock::now();
        }
        return std::chrono::steady_clock::now() - since > std::chrono::milliseconds(500);
    }));
    const Bytes block = FrameSkinBlock();
    EXPECT_EQ(SetFormSkin(Bytes(block.begin(), block.end() - 1)), ServerReply(0, kMalformedValue, {}));
    EXPECT_FALSE(Shows([&] { return m_display.capture(left, top, width, height) != before; }, 1000))
        << "the frame changed";
}

} // namespace
