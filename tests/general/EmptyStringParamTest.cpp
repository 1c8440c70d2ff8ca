/*
 * Checks that SetEmptyStringParam turns a fresh record, one holding a string and one holding an
 * integer into a string value with an empty text, and that it reports a null record as an error.
 */
#include "general/EmptyStringParam.h"

#include "vomutil/DskParam.h"
#include "vomutil/ParamValues.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Null stands for a failed accessor call, which lets the tests tell it from an empty text.
const char* textOf(DskParam& record)
{
    char* text = nullptr;
    if (record.body.value.accessor(DSKOP_GET_TEXT, record.body.value.context, &text, nullptr) != 0)
        return nullptr;
    return text;
}

} // namespace

TEST(SetEmptyStringParam, MakesAnEmptyOutString)
{
    DskParam fresh;
    EXPECT_EQ(SetEmptyStringParam(&fresh), 0u);
    EXPECT_EQ(fresh.header.format, DSKVORNSTRING);
    EXPECT_EQ(fresh.header.mode, DSK_MODE_OUTPUT);
    ASSERT_NE(textOf(fresh), nullptr);
    EXPECT_STREQ(textOf(fresh), "");
    paramDeleteVornString(&fresh, 1);

    // A record that held a string gives it up (the sanitizer sees a leak otherwise).
    DskParam held;
    // Starting as input proves that the call itself sets the mode to output.
    held.header.mode = DSK_MODE_INPUT;
    ASSERT_EQ(paramCreateVornString(&held, "old text", 8, DSK_NO_MAXIMUM, DSK_CREATE_FLAGS), 0u);
    EXPECT_EQ(SetEmptyStringParam(&held), 0u);
    EXPECT_EQ(held.header.mode, DSK_MODE_OUTPUT);
    EXPECT_STREQ(textOf(held), "");
    paramDeleteVornString(&held, 1);

    DskParam integer;
    integer.header.format = DSK_FMT_INTEGER;
    integer.body.integer = 7;
    EXPECT_EQ(SetEmptyStringParam(&integer), 0u);
    EXPECT_EQ(integer.header.format, DSKVORNSTRING);
    paramDeleteVornString(&integer, 1);

    EXPECT_NE(SetEmptyStringParam(nullptr), 0u);
}
