/*
 * Runs tables of setting texts through two comma-list parsers and compares every parsed field with
 * the expected one. Each row carries its own default text, so the tables also fix when that text
 * is read instead of the main one. They separate an empty entry, which leaves its field at the
 * default and lets parsing go on, from a malformed one, which ends it.
 */
#include "general/SettingLists.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>

TEST(ParseIntList4, ValuesDefaultsAndFaults)
{
    struct Case {
        const char* text;
        const char* defaultText;
        std::array<int32_t, 4> values;
    };
    // The default text replaces a null, empty or "<default>" text as a whole; it never fills gaps,
    // so "1 , 2 ,3" ends in -1. "1,,3" still reaches its 3, whereas "1,x,3" stops at the x and
    // leaves the last three values at -1.
    const Case cases[] = {
        {"1,2,3,4", "9", {1, 2, 3, 4}},
        {"1 , 2 ,3", nullptr, {1, 2, 3, -1}},
        {"", "5,6", {5, 6, -1, -1}},
        {"<default>", "7,8,9,10", {7, 8, 9, 10}},
        {nullptr, "11", {11, -1, -1, -1}},
        {"", nullptr, {-1, -1, -1, -1}},
        {"1,,3", nullptr, {1, -1, 3, -1}},
        {"1,x,3", nullptr, {1, -1, -1, -1}},
        {"1;2", nullptr, {-1, -1, -1, -1}},
        {"1,2x,3", nullptr, {1, -1, -1, -1}},
        {"-5, +6", nullptr, {-5, 6, -1, -1}},
        {"99999999999,-99999999999", nullptr, {INT32_MAX, INT32_MIN, -1, -1}},
        {"1,2,3,4,5", nullptr, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        // The 7s make a slot the parser failed to write differ from one it set to -1.
        int32_t values[4] = {7, 7, 7, 7};
        ParseIntList4(c.text, values, c.defaultText);
        EXPECT_EQ((std::array<int32_t, 4>{values[0], values[1], values[2], values[3]}), c.values)
            << (c.text ? c.text : "(null)");
    }
}

TEST(ParseNameIntBoolIntInt, FieldsAndDefaults)
{
    struct Case {
        const char* text;
        const char* defaultText;
        const char* name;
        int32_t first;
        bool flag;
        int32_t second;
        int32_t third;
    };
    const int32_t unset = INT32_MIN;
    // A missing first number gives 0, but a missing second or third gives INT32_MIN. "big" is no
    // number, so the "true,1,2" after it goes unread.
    const Case cases[] = {
        {"Arial, 12, true, 3, 4", nullptr, "Arial", 12, true, 3, 4},
        {"Arial  ,12", nullptr, "Arial", 12, false, unset, unset},
        {"Tahoma", nullptr, "Tahoma", 0, false, unset, unset},
        {"", "Courier,9,TRUE,1", "Courier", 9, true, 1, unset},
        {"<default>", "X,1,false,2,3", "X", 1, false, 2, 3},
        {"Font,big,true,1,2", nullptr, "Font", 0, false, unset, unset},
        {"Font,5,yes,x,2", nullptr, "Font", 5, false, unset, unset},
        {"Font,5,,-7,8", nullptr, "Font", 5, false, -7, 8},
        {"", nullptr, "", 0, false, unset, unset},
    };
    for (const Case& c : cases) {
        NameIntBoolIntInt v{};
        ParseNameIntBoolIntInt(c.text, &v, c.defaultText);
        EXPECT_STREQ(v.name, c.name) << c.text;
        EXPECT_EQ(v.first, c.first) << c.text;
        EXPECT_EQ(v.flag, c.flag) << c.text;
        EXPECT_EQ(v.second, c.second) << c.text;
        EXPECT_EQ(v.third, c.third) << c.text;
    }
}

TEST(ParseNameIntBoolIntInt, LongNamesAreCutToThirtyOne)
{
    const std::string longName(60, 'n');
    NameIntBoolIntInt v{};
    ParseNameIntBoolIntInt((longName + ",4").c_str(), &v, nullptr);
    EXPECT_EQ(std::string(v.name), std::string(31, 'n'));
    EXPECT_EQ(v.first, 4);
    ParseNameIntBoolIntInt((std::string(30, 'a') + "     b,1").c_str(), &v, nullptr);
    // The first 31 characters are the 30 letters and one blank; trimming that blank leaves 30.
    EXPECT_EQ(std::string(v.name), std::string(30, 'a')) << "cut first, then the trailing blanks go";
}
