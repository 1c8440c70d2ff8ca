// The client procedure's commands of an application: the input dialog's maximum length is checked before
// it sizes anything and cuts the text, and the modal states nest with the inactivity timer stopped.
#include "support/AppTestSupport.h"

#include <string>

#include "general/DskParamOps.h"
#include "general/ResultCodes.h"

namespace {

constexpr uint32_t kInputDialog = 6;

} // namespace

TEST(ClientCommands, TheInputDialogsMaximumLengthIsCheckedBeforeItSizesTheText)
{
    // "Orders 2026" has 11 characters. A maximum of 5 cuts it to "Order", 40 leaves it whole and 0
    // empties it. The two refused values must leave the text as it was, which shows that the check
    // comes before the cut.
    struct Case {
        const char* what;
        int32_t maximum;
        uint32_t result;
        const char* text;  // the list's second element afterwards
    } cases[] = {{"cut to the maximum", 5, VR_OK, "Order"},
                 {"shorter than the maximum", 40, VR_OK, "Orders 2026"},
                 {"no room", 0, VR_OK, ""},
                 {"negative", -1, VR_VALUE_OUT_OF_RANGE, "Orders 2026"},
                 {"beyond any text", 0x7FFFFFFF, VR_VALUE_OUT_OF_RANGE, "Orders 2026"}};
    CApplication app("Orders", "Sales", 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DskParam prompt{};
        DskParam text{};
        DskParam maximum{};
        char promptText[] = "Name";
        MakeParamText(&prompt, promptText);
        SetParamString(&text, "Orders 2026");
        MakeParamInteger(&maximum, static_cast<uint32_t>(c.maximum));
        DskParam* list = AllocateDskParam(DSKPARAMLIST);
        ASSERT_NE(list, nullptr);
        MakeParamListElement(list, 0, &prompt);
        MakeParamListElement(list, 1, &text);
        MakeParamListElement(list, 2, &maximum);
        // The elements were placed one by one, so the count is set by hand to tell the command
        // that all three are there.
        list->body.list.count = 3;
        EXPECT_EQ(app.ClientCommand(kInputDialog, list, nullptr), c.result);
        EXPECT_EQ(std::string(GetParamString(&text, 0)), c.text);
        DeleteDskParam(&text, 1);
        // The elements are locals of this loop and the text has just been released. With a count
        // of 0, deleting the list does not go through them again.
        list->body.list.count = 0;
        DeleteDskParam(list, 0);
    }
    // Not a list, or no length: refused.
    DskParam integer{};
    MakeParamInteger(&integer, 5);
    EXPECT_EQ(app.ClientCommand(kInputDialog, &integer, nullptr), VR_WRONG_PARAM_TYPE);
    EXPECT_EQ(app.ClientCommand(kInputDialog, nullptr, nullptr), VR_WRONG_PARAM_TYPE);
}

TEST(ClientCommands, NestedModalStatesKeepTheInactivityTimerStoppedUntilTheLastEnds)
{
    CApplication app("Orders", "Sales", 0);
    // Command 3 enters a modal state and 4 leaves one, so the depth goes 1, 2, 1. The timeout must
    // still read 0 at depth 1.
    for (const uint32_t command : {3u, 3u, 4u})
        EXPECT_EQ(app.ClientCommand(command, nullptr, nullptr), VR_OK);
    EXPECT_EQ(app.GetModalState().GetModalDepth(), 1u);
    EXPECT_EQ(app.GetInactivityTimeout(), 0u);
    EXPECT_EQ(app.ClientCommand(4, nullptr, nullptr), VR_OK);
    EXPECT_EQ(app.GetModalState().GetModalDepth(), 0u);
    EXPECT_EQ(app.GetModalState().GetModalStateCount(), 0);
    // Leaving the last state brings back the configured timeout.
    EXPECT_EQ(app.GetInactivityTimeout(), app.GetConfiguredInactivityTimeout());
}
