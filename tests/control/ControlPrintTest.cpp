// Method 210 paints a control onto a print job's surface, in the rectangle the server gives moved by the
// job's offsets; a job the print library does not know gives no canvas.
#include "ControlTestSupport.h"
#include "vrnprnt/PrintJob.h"

namespace {

class ControlPrint : public ControlTest {
protected:
    // The server's list: the job, then x, y, width and height.
    struct PrintList {
        PrintList(uint32_t job, int32_t x, int32_t y, int32_t width, int32_t height)
            : values{IntegerParam(job), IntegerParam(static_cast<uint32_t>(x)), IntegerParam(static_cast<uint32_t>(y)),
                     IntegerParam(static_cast<uint32_t>(width)), IntegerParam(static_cast<uint32_t>(height))}
        {
            list.header = {DSKPARAMLIST, DSK_MODE_INPUT, 0};
            list.body.list.count = 5;
            for (uint32_t i = 0; i < 5; ++i)
                list.body.list.items[i] = &values[i].param;
        }
        TestValue values[5];
        DskParam list{};
    };
};

TEST_F(ControlPrint, TheControlIsPaintedOntoTheJobsSurfaceAtItsOffsets)
{
    TestControl* control = make(610, 5, 5, 100, 50);
    control->SetBorderStyleField(1);
    const uint32_t job = StartPrintJob("page.ps", true, 30, 40);
    PrintList print(job, 10, 20, 100, 50);
    EXPECT_EQ(control->ProcessRequest(18, 210, &print.list, nullptr), 0u);

    CSurface* surface = nullptr;
    ASSERT_TRUE(GetSurfaceAndOffsets(job, &surface, nullptr, nullptr, nullptr));
    bool border = false;
    for (const PrintOperation& op : static_cast<CPrintSurface*>(surface)->page()) {
        if (op.kind == PrintOperation::Rectangle && op.values[4] == 1)
            border = border || (op.values[0] == 40 && op.values[1] == 60 && op.values[2] == 140 && op.values[3] == 110);
    }
    EXPECT_TRUE(border) << "the control's border at the job's offsets plus the server's place";
    AbortPrintJob(job);

    // A job that has ended, or a list without a job, gives no printing canvas; a place that is no number
    // is refused as such.
    EXPECT_EQ(control->ProcessRequest(18, 210, &print.list, nullptr), VR_OUT_OF_MEMORY);
    EXPECT_EQ(control->ProcessRequest(18, 210, nullptr, nullptr), VR_OUT_OF_MEMORY);
    const uint32_t other = StartPrintJob("page.ps", true, 0, 0);
    PrintList wrong(other, 0, 0, 10, 10);
    TestValue text = TextParam("wide");
    wrong.list.body.list.items[3] = &text.param;
    EXPECT_NE(control->ProcessRequest(18, 210, &wrong.list, nullptr), 0u);
    AbortPrintJob(other);
}

} // namespace
