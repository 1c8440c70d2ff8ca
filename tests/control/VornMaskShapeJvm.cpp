// The masked picture button's shape on the real Java library: its mask picture read at the client size
// decides where it reacts, and in the colour-map style it keeps the colour under the point.
#include "ControlClassTestSupport.h"

#include "control/CVornMask.h"
#include "support/EventThreadApp.h"

namespace {

constexpr uint32_t kGreen = 0x0000FF00;
constexpr uint32_t kRed = 0x000000FF;

// A 4 by 2 BMP of 24 bits: green, green, red, black in each row.
Bytes maskBmp()
{
    Bytes pixels;
    for (int row = 0; row < 2; ++row) {
        pixels.insert(pixels.end(), {0, 0xFF, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0});
    }
    Bytes file = {'B', 'M'};
    const auto put32 = [&file](uint32_t v) { file.insert(file.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}); };
    const auto put16 = [&file](uint16_t v) { file.insert(file.end(), {uint8_t(v), uint8_t(v >> 8)}); };
    for (uint32_t v : {54 + uint32_t(pixels.size()), 0u, 54u, 40u, 4u, 2u})
        put32(v);
    put16(1);
    put16(24);
    for (uint32_t v : {0u, uint32_t(pixels.size()), 2835u, 2835u, 0u, 0u})
        put32(v);
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}

class MaskShape : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_app = StartEventThreadApp("Orders", &s_why); }
    static void TearDownTestSuite()
    {
        if (s_app)
            StopEventThreadApp();
    }
    void SetUp() override { ASSERT_NE(s_app, nullptr) << s_why; }
    // A button of the style over a 120 by 30 client area with the mask, on a form of the application.
    void WithButton(uint8_t style, const std::function<void(CVornMask&)>& check)
    {
        OnEventThread([&] {
            RegisterControls();
            auto* form = new CForm(s_app);
            CVornMask* button = new CVornMask;
            button->SetOwnerForm(form);
            const Bytes values = Concat({ControlCommonValues("", "mask"), Bytes(9, 0x24), FormBinary(maskBmp())});
            Bytes record = ClassRecord(23, 224, {{193, 4, kGreen}, {218, 1, 1}, {222, 1, style}}, values);
            ASSERT_EQ(button->LoadFromDefinition(record.data(), static_cast<uint32_t>(record.size()), form, 0), 0u);
            ASSERT_NE(button->GetPictureMask(), nullptr);
            check(*button);
            form->Destroy();
            ForgetControlMakers();
        });
    }

    static inline CApplication* s_app = nullptr;
    static inline const char* s_why = "";
};

TEST_F(MaskShape, TheButtonReactsOnlyWhereItsMaskHasTheActiveColour)
{
    WithButton(VORN_MASK_PUSH, [](CVornMask& button) {
        struct Case {
            int32_t x, y;
            bool on;
        } cases[] = {{0, 0, true},   {59, 29, true},  {60, 10, false}, {89, 10, false},
                     {90, 10, false}, {119, 29, false}, {120, 10, false}, {-1, 10, false}};
        for (const Case& c : cases)
            EXPECT_EQ(button.IsPointOnMask(c.x, c.y, false), c.on) << c.x << "," << c.y;
    });
}

TEST_F(MaskShape, TheColourMapKeepsTheColourUnderThePointAndReactsEverywhere)
{
    WithButton(VORN_MASK_COLOR_MAP, [](CVornMask& button) {
        struct Case {
            int32_t x;
            uint32_t reported;
        } cases[] = {{10, kGreen}, {70, kRed}, {100, 0}, {5, kGreen}};
        for (const Case& c : cases) {
            EXPECT_TRUE(button.IsPointOnMask(c.x, 10, false)) << c.x;
            EXPECT_EQ(button.GetReportedMaskColor(), c.reported) << c.x;
        }
    });
}

} // namespace
