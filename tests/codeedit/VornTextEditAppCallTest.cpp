// The application requests of the code editor: the keyword lists and settings every editor shares, their
// item checks, and the answers while the editing library cannot be had.
#include "codeedit/VornTextEditAppCall.h"
#include "codeedit/VornTextEditLibrary.h"

#include "applic/CApplication.h"
#include "applic/RequestValues.h"
#include "codeedit/CodeEditRegistration.h"
#include "general/DskParamOps.h"
#include "general/ResultCodes.h"
#include "vomutil/DskParam.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// A request's value: a list of integers and texts.
class CItems {
public:
    CItems& Int(int32_t value)
    {
        MakeParamInteger(&Next(), static_cast<uint32_t>(value));
        return *this;
    }
    CItems& Text(const char* text)
    {
        // The item points at the characters in the vector's string. A short string keeps them
        // inside the string object itself, so a reallocation of the vector would leave earlier
        // items dangling. With a single text nothing follows that could move it.
        m_texts.emplace_back(text);
        MakeParamText(&Next(), m_texts.back().data());
        return *this;
    }
    // The value becomes a list only when the first item is added. A request without items is
    // therefore made with a null pointer, not with an empty CItems.
    DskParam* List() { return &m_list; }
    // Reserved ahead by the caller, so that the texts do not move once their items point at them.
    std::vector<std::string> m_texts;

private:
    // Links the next of the six slots into the list and keeps the list's count in step. Nothing
    // checks for a seventh item, so a test must not add one.
    DskParam& Next()
    {
        DskParam& item = m_items[m_count];
        m_list.header = {DSKPARAMLIST, DSK_MODE_INPUT, 0};
        m_list.body.list.items[m_count] = &item;
        m_list.body.list.count = static_cast<uint16_t>(++m_count);
        return item;
    }

    // The list points into m_items, and the items into m_texts, so a copied CItems would still
    // refer to the original's storage.
    DskParam m_list;
    std::array<DskParam, 6> m_items;
    uint16_t m_count = 0;
};

// An out value that frees what was put into it.
struct COut : DskParam {
    // Starts out empty, so a format that is still DSK_FMT_NONE after a call shows that nothing was
    // put in.
    COut() { header = {DSK_FMT_NONE, DSK_MODE_OUTPUT, 0}; }
    ~COut() { DeleteDskParam(this, 1); }
};

std::string OutText(DskParam& out)
{
    const char* text = CommandText(&out, 0);
    // A value without text becomes an empty string, as a std::string must not be built from null.
    return text ? text : "";
}

int32_t OutInteger(DskParam& out)
{
    // The result of the read is not looked at; -1 stays when no integer could be read, and no test
    // here expects that value.
    int32_t value = -1;
    CommandInteger(&out, 0, &value);
    return value;
}

TEST(VornTextEditAppCall, SharedListsAndSettingsGoThroughTheLibrary)
{
    // The library name is shared by the whole process and another test changes it, so each test
    // sets the name it needs.
    SetScintillaLibraryName("vrnedit");
    {
        CItems items;
        items.m_texts.reserve(4);
        items.Int(1).Text("c").Int(2).Text("while for");
        COut out;
        EXPECT_EQ(VornTextEditApplicationCall(162, 0, items.List(), &out), VR_OK);
        // The answer is the length of the stored keywords: "while for" is 5 + 1 + 3 = 9
        // characters.
        EXPECT_EQ(OutInteger(out), 9);
    }
    {
        CItems items;
        // Reading takes the language and then the list number, without the leading group number
        // that storing needs.
        items.Text("c").Int(2);
        COut out;
        EXPECT_EQ(VornTextEditApplicationCall(163, 0, items.List(), &out), VR_OK);
        EXPECT_EQ(OutText(out), "while for");
    }
    {
        CItems items;
        // One text can carry several settings, one to a line; they are read back below both
        // together and by name.
        items.Text("tab.width=3\nfont.name=Monospaced");
        COut out;
        EXPECT_EQ(VornTextEditApplicationCall(166, 0, items.List(), &out), VR_OK);
        COut all;
        EXPECT_EQ(VornTextEditApplicationCall(164, 0, nullptr, &all), VR_OK);
        // Looks for the line within the whole text, because the settings are shared and other
        // tests add their own.
        EXPECT_NE(OutText(all).find("tab.width=3\n"), std::string::npos);
        CItems name;
        name.Text("font.name");
        COut one;
        EXPECT_EQ(VornTextEditApplicationCall(165, 0, name.List(), &one), VR_OK);
        EXPECT_EQ(OutText(one), "Monospaced");
    }
}

TEST(VornTextEditAppCall, ItemsAreChecked)
{
    SetScintillaLibraryName("vrnedit");
    // Each row spoils a request in one way. An item of the wrong type and an item of the right
    // type with a bad value have different answers, and a missing name counts as a bad value.
    struct SCase {
        const char* name;
        uint32_t command;
        std::vector<int> shape;  // 0 integer, 1 text, 2 empty text, 3 negative integer, 4 integer 10
        uint32_t answer;
    } cases[] = {
        {"three items", 162, {0, 1, 0}, VR_VTE_ITEM_COUNT},
        {"group 0", 162, {3, 1, 0, 1}, VR_VTE_OUT_OF_RANGE},
        {"empty language", 162, {0, 2, 0, 1}, VR_VTE_OUT_OF_RANGE},
        {"text for the group", 162, {1, 1, 0, 1}, VR_VTE_WRONG_ITEM},
        {"list 10", 163, {1, 4}, VR_VTE_OUT_OF_RANGE},
        {"integer for the language", 163, {0, 0}, VR_VTE_WRONG_ITEM},
        {"no name", 165, {}, VR_VTE_OUT_OF_RANGE},
        {"another request", 167, {}, VR_VTE_UNKNOWN_REQUEST},
    };
    for (const auto& c : cases) {
        CItems items;
        items.m_texts.reserve(6);
        // Kind 3 puts in 0, which lies below the group 1 that is accepted, and the last branch
        // puts in 10.
        for (int kind : c.shape) {
            if (kind == 0)
                items.Int(1);
            else if (kind == 1)
                items.Text("c");
            else if (kind == 2)
                items.Text("");
            else if (kind == 3)
                items.Int(0);
            else
                items.Int(10);
        }
        COut out;
        EXPECT_EQ(VornTextEditApplicationCall(c.command, 0, c.shape.empty() ? nullptr : items.List(), &out), c.answer)
            << c.name;
    }
}

TEST(VornTextEditAppCall, WithoutTheLibraryAnswersItsState)
{
    SetScintillaLibraryName("vrnedit-missing");
    EXPECT_EQ(LoadScintillaIface(), VR_VTE_LIBRARY_MISSING);
    // The call itself succeeds and the library's state comes back in the out value. The missing
    // items are not complained about, so the library is looked for before the items are checked.
    for (uint32_t command : {162u, 166u}) {
        COut out;
        EXPECT_EQ(VornTextEditApplicationCall(command, 0, nullptr, &out), VR_OK) << command;
        EXPECT_EQ(OutInteger(out), static_cast<int32_t>(VR_VTE_LIBRARY_MISSING)) << command;
    }
    // The reading requests also answer VR_OK but leave the out value empty, so a caller can tell a
    // missing library only by the absent value.
    for (uint32_t command : {163u, 164u, 165u}) {
        COut out;
        EXPECT_EQ(VornTextEditApplicationCall(command, 0, nullptr, &out), VR_OK) << command;
        EXPECT_EQ(out.header.format, DSK_FMT_NONE) << command;
    }
    // Found again once it is there.
    SetScintillaLibraryName("vrnedit");
    // The earlier failure must not be remembered once the name is set again; this also leaves the
    // library loaded for the tests that follow.
    EXPECT_EQ(LoadScintillaIface(), 1u);
}

// The application hands its requests 162 to 166 to the code editor, except in a compact application.
TEST(VornTextEditAppCall, TheApplicationPassesItsRequestsOn)
{
    SetScintillaLibraryName("vrnedit");
    RegisterCodeEditControls();
    CApplication app{"Shop", "Sales", 0};
    CItems items;
    items.m_texts.reserve(1);
    items.Text("owner=shop");
    COut out;
    EXPECT_EQ(app.ProcessRequest(166, 0, items.List(), &out), VR_OK);
    COut all;
    EXPECT_EQ(app.ProcessRequest(164, 0, nullptr, &all), VR_OK);
    EXPECT_NE(OutText(all).find("owner=shop\n"), std::string::npos);
    // The same request that has just succeeded is now refused, so the refusal comes from the
    // compact mode alone.
    app.SetCompact(true);
    COut compact;
    EXPECT_EQ(app.ProcessRequest(164, 0, nullptr, &compact), VR_NOT_IN_COMPACT_MODE);
}

}  // namespace
