#include "vomutil/MessageText.h"

#include "vomos/FileErrors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

struct KnownText
{
    uint32_t number;
    const char* text;
};

TEST(MessageText, KnownNumbersGiveTheirTexts)
{
    // First, last and a few from the middle of the catalogue, across its areas.
    const KnownText cases[] = {
        {125, "The configuration module is not ready."},
        {1459, "The locale number formatter is not available."},
        {5003, "File not found"},
        {14001, "Out of memory."},
        {14006, "Parameter of the wrong type."},
        {14010, "Request not handled."},
        {14190, "Invalid day."},
        {14500, "Application:"},
        {14539, "Error"},
        {14601, "&Close"},
        {15648, "The partner code editor is coupled to another one."},
        {36008, "The Java runtime cannot be started."},
    };
    for (const KnownText& c : cases) {
        char buffer[VOM_MESSAGE_TEXT_MAX + 1];
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(0u, vomGetMessageText(c.number, buffer, sizeof buffer)) << c.number;
        EXPECT_STREQ(c.text, buffer) << c.number;
    }
}

TEST(MessageText, NumbersWithoutTextAnswerNotFoundAndAnEmptyBuffer)
{
    // Neighbours of real entries, the ends of the number range, and a number only used as a property.
    const uint32_t unknown[] = {0, 1, 1458, 1460, 5000, 5031, 14000, 14002, 14505, 14603, 15649, 0xFFFFFFFFu};
    for (uint32_t number : unknown) {
        char buffer[16] = "left over";
        EXPECT_EQ(VOM_MESSAGE_NOT_FOUND, vomGetMessageText(number, buffer, sizeof buffer)) << number;
        EXPECT_STREQ("", buffer) << number;
    }
}

TEST(MessageText, EveryFileErrorOfTheOsLibraryHasItsText)
{
    // A failed file operation is reported with the text of its error number.
    for (uint32_t number = VOS_FILE_ERROR; number <= VOS_FILE_SHARING_VIOLATION; ++number) {
        char buffer[VOM_MESSAGE_TEXT_MAX + 1];
        ASSERT_EQ(0u, vomGetMessageText(number, buffer, sizeof buffer)) << number;
        EXPECT_STREQ(vosFileErrorText(number), buffer) << number;
    }
}

TEST(MessageText, ShortBufferIsCutAndTerminatedWithoutOverrun)
{
    // Guard bytes around the window the callee may write.
    const char* full = "Out of memory.";
    for (size_t length = 1; length <= std::strlen(full) + 2; ++length) {
        char storage[32];
        std::memset(storage, '#', sizeof storage);
        char* buffer = storage + 4;
        EXPECT_EQ(0u, vomGetMessageText(14001, buffer, length)) << length;
        const std::string expected(full, std::min(length - 1, std::strlen(full)));
        EXPECT_EQ(expected, std::string(buffer)) << length;
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ('#', storage[i]) << length;
        for (size_t i = 4 + length; i < sizeof storage; ++i)
            EXPECT_EQ('#', storage[i]) << "length " << length << " byte " << i;
    }
}

TEST(MessageText, NoBufferOrZeroLengthIsRefusedWithoutWriting)
{
    char buffer[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(VOM_MESSAGE_BAD_BUFFER, vomGetMessageText(14001, nullptr, 300));
    EXPECT_EQ(VOM_MESSAGE_BAD_BUFFER, vomGetMessageText(14001, buffer, 0));
    EXPECT_EQ(VOM_MESSAGE_BAD_BUFFER, vomGetMessageText(99999, buffer, 0));
    EXPECT_EQ('a', buffer[0]);
}

TEST(MessageText, EveryTextFitsTheCallersBufferAndIsPlainSingleByte)
{
    // Callers ask with 300 characters; a longer text would be cut for every one of them.
    for (uint32_t number = 0; number < 40000; ++number) {
        char buffer[VOM_MESSAGE_TEXT_MAX + 2];
        if (vomGetMessageText(number, buffer, sizeof buffer) != 0)
            continue;
        EXPECT_LE(std::strlen(buffer), VOM_MESSAGE_TEXT_MAX) << number;
        EXPECT_GT(std::strlen(buffer), 0u) << number;
        for (const char* p = buffer; *p != '\0'; ++p)
            EXPECT_GE(static_cast<unsigned char>(*p), 0x20u) << number;
    }
}

} // namespace
