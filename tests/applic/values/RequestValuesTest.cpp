// The number readers of a request's values: which formats each takes, and 14006 for the others.
#include <gtest/gtest.h>

#include "applic/RequestValues.h"
#include "general/DskParamOps.h"
#include "vomutil/DskParam.h"

namespace {

// Each row is one run of the test: fill() puts the stored number into a value under the given
// format, and the last two members are the result code and the number expected in the output
// afterwards.
struct RealCase {
    const char* name;
    uint16_t format;
    double stored;
    VRESULT result;
    double read;
};

void fill(const RealCase& c, DskParam& value)
{
    value.header.format = c.format;
    switch (c.format) {
    case DSK_FMT_DOUBLE:
        value.body.doubleValue = c.stored;
        break;
    case DSK_FMT_FLOAT:
        value.body.floatValue = static_cast<float>(c.stored);
        break;
    default:
        // Formats without a case of their own, including 0, use the integer member. The cast goes
        // through int32_t because converting a negative double straight to an unsigned type is
        // undefined; -3 is stored as 0xFFFFFFFD and must be read back as -3.
        value.body.integer = static_cast<uint32_t>(static_cast<int32_t>(c.stored));
        break;
    }
}

class CommandRealTest : public ::testing::TestWithParam<RealCase> {};

TEST_P(CommandRealTest, ReadsTheNumberOrRefuses)
{
    DskParam value{};
    fill(GetParam(), value);
    // No accepted row stores -1, so finding it after the call shows that a refused read leaves the
    // output as it was.
    double read = -1;
    EXPECT_EQ(CommandReal(&value, 0, &read), GetParam().result);
    EXPECT_EQ(read, GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(Formats, CommandRealTest,
                         ::testing::Values(RealCase{"Double", DSK_FMT_DOUBLE, 8.25, VR_OK, 8.25},
                                           RealCase{"Float", DSK_FMT_FLOAT, 0.5, VR_OK, 0.5},
                                           // An integer is signed.
                                           RealCase{"NegativeInteger", DSK_FMT_INTEGER, -3, VR_OK, -3},
                                           RealCase{"BooleanIsRefused", DSK_FMT_BOOLEAN, 1, VR_WRONG_PARAM_TYPE, -1},
                                           RealCase{"NoValueIsRefused", 0, 0, VR_WRONG_PARAM_TYPE, -1}),
                         [](const ::testing::TestParamInfo<RealCase>& info) { return info.param.name; });

TEST(CommandRealListTest, ReadsEachElementAndRefusesOnePastTheEnd)
{
    DskParam first{};
    first.header.format = DSK_FMT_DOUBLE;
    first.body.doubleValue = 12.5;
    DskParam second{};
    ASSERT_EQ(MakeParamInteger(&second, 7), VR_OK);
    DskParam list{};
    ASSERT_EQ(MakeParamList2(&list, &first, &second), VR_OK);
    double read = 0;
    EXPECT_EQ(CommandReal(&list, 0, &read), VR_OK);
    EXPECT_EQ(read, 12.5);
    // The index picks the element, and each element is read by its own format: the double at 0
    // gives 12.5, the integer at 1 gives 7.
    EXPECT_EQ(CommandReal(&list, 1, &read), VR_OK);
    EXPECT_EQ(read, 7);
    EXPECT_EQ(CommandReal(&list, 2, &read), VR_WRONG_PARAM_TYPE);
}

} // namespace
