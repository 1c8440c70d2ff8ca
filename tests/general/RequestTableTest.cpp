/*
 * Checks the table that describes server requests, and the lookups built on it. The first test
 * fixes, number by number, whether a command ends its message and gets a reply. The second goes
 * over the rows themselves and compares them with what FindServerRequest, RequestEndsMessage and
 * RequestGetsReply return. The last one fixes target and trace name for a sample of requests.
 */
#include "general/protocol/RequestTable.h"

#include <gtest/gtest.h>

#include "general/protocol/Requests.h"

namespace {

// What the receive path did with each command before the table: the blocks 1 to 49, 100 to 199 and 240
// to 251 end their message, and 143, 159 and 169 go without a reply.
TEST(RequestTable, EndsMessageAndReplyAsTheReceivePathHad)
{
    // The numbers sit on both sides of the block edges, such as 49 and 50, 99 and 100 or 251 and
    // 252. Some, like 2, have no row in the table and still end their message, so the answers
    // cannot come from rows alone. Numbers above 255 must be answered too.
    const struct {
        uint32_t command;
        bool endsMessage;
        bool replied;
    } cases[] = {
        {0, false, true},    {1, true, true},     {2, true, true},     {6, true, true},     {14, true, true},
        {23, true, true},    {49, true, true},    {50, false, true},   {52, false, true},   {64, false, true},
        {72, false, true},   {75, false, true},   {99, false, true},   {100, true, true},   {107, true, true},
        {142, true, true},   {143, true, false},  {158, true, true},   {159, true, false},  {168, true, true},
        {169, true, false},  {171, true, true},   {199, true, true},   {200, false, true},  {208, false, true},
        {209, false, true},  {210, false, true},  {239, false, true},  {240, true, true},   {241, true, true},
        {242, true, true},   {250, true, true},   {251, true, true},   {252, false, true},  {253, false, true},
        {254, false, true},  {255, false, true},  {256, false, true},  {65535, false, true},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(RequestEndsMessage(each.command), each.endsMessage) << each.command;
        EXPECT_EQ(RequestGetsReply(each.command), each.replied) << each.command;
    }
}

TEST(RequestTable, RowsAreSortedUniqueCommandsOfARequestRecord)
{
    const RequestRows& requests = ServerRequests();
    // Without this an empty table would pass, as the loop would check nothing.
    ASSERT_GT(requests.count, 0u);
    for (uint32_t i = 0; i < requests.count; ++i) {
        // Must stay a reference: the lookup below is compared by address, and a copy would have
        // another one.
        const RequestInfo& row = requests.rows[i];
        // 0, 254 and 255 begin the other records of a message.
        EXPECT_GE(row.command, 1u) << i;
        EXPECT_LE(row.command, 253u) << i;
        if (i > 0) {
            // Strictly rising commands give both properties at once, sorted and without
            // duplicates.
            EXPECT_LT(requests.rows[i - 1].command, row.command) << i;
        }
        EXPECT_EQ(FindServerRequest(row.command), &row) << row.command;
        // A row's flags are what the receive path reads, and a fixed name is the only name it has.
        EXPECT_EQ(RequestEndsMessage(row.command), row.endsMessage) << row.command;
        EXPECT_EQ(RequestGetsReply(row.command), row.replied) << row.command;
        // The reverse does not hold: a row with Fixed naming may have a null name too, as
        // ActiveXRequest does in the next test.
        if (row.naming != RequestTraceName::Fixed) {
            EXPECT_EQ(row.name, nullptr) << row.command;
        }
    }
    // Numbers without a row give null, whether they begin another record or, like 2, lie inside
    // the range of commands.
    EXPECT_EQ(FindServerRequest(0), nullptr);
    EXPECT_EQ(FindServerRequest(2), nullptr);
    EXPECT_EQ(FindServerRequest(MessageRecord::Short), nullptr);
}

TEST(RequestTable, RowsOfSomeRequests)
{
    // A null name means that the row must have none. The texts are compared exactly, including the
    // space at the end of "unloadForm ".
    const struct {
        uint32_t command;
        RequestTarget target;
        RequestTraceName naming;
        const char* name;
    } cases[] = {
        {ServerRequest::IndexedGetProperty, RequestTarget::Control, RequestTraceName::Property, nullptr},
        {ServerRequest::SetProperty, RequestTarget::Window, RequestTraceName::Property, nullptr},
        {ServerRequest::RequiredResynch, RequestTarget::Window, RequestTraceName::RequiredResynch, nullptr},
        {ServerRequest::Show, RequestTarget::Form, RequestTraceName::Show, nullptr},
        {ServerRequest::SheetMethod, RequestTarget::Control, RequestTraceName::Method, nullptr},
        {ServerRequest::Menu, RequestTarget::Menu, RequestTraceName::MenuState, nullptr},
        {ServerRequest::AppCommand2, RequestTarget::Application, RequestTraceName::AppCommand, nullptr},
        {ServerRequest::UnloadForm, RequestTarget::Form, RequestTraceName::Fixed, "unloadForm "},
        {ServerRequest::Synchronize, RequestTarget::Application, RequestTraceName::Fixed,
         "Synchronize notifications/timers"},
        {ServerRequest::ActiveXRequest, RequestTarget::Control, RequestTraceName::Fixed, nullptr},
        {ServerRequest::GetInterface, RequestTarget::Control, RequestTraceName::Fixed, "getInterface"},
    };
    for (const auto& each : cases) {
        const RequestInfo* row = FindServerRequest(each.command);
        // Ends the test at a missing row, since the checks below read through the pointer.
        ASSERT_NE(row, nullptr) << each.command;
        EXPECT_EQ(row->target, each.target) << each.command;
        EXPECT_EQ(row->naming, each.naming) << each.command;
        if (each.name == nullptr) {
            EXPECT_EQ(row->name, nullptr) << each.command;
        } else {
            EXPECT_STREQ(row->name, each.name) << each.command;
        }
    }
}

} // namespace
