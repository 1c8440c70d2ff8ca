#pragma once
// List boxes made from their records in a form, with the list box class registered with the factory, and
// a list whose requests for the server's collection are answered by the test as a server would.
#include <functional>
#include <string>
#include <vector>

#include "ControlClassTestSupport.h"
#include "general/KeyState.h"
#include "general/protocol/Methods.h"
#include "list/CListBox.h"
#include "list/ListRegistration.h"
#include "window/CWindowScrollBar.h"

// The class part of the record, from offset 90.
struct ListBoxPart {
    int16_t defaultLineHeight = 0;
    uint8_t hasPictures = 0;
    uint8_t hasPlusMinus = 0;
    uint8_t hasTreeLines = 0;
    uint8_t integralHeight = 0;
    uint8_t multiSelect = 0;
    uint8_t scrollBars = 2;
    uint8_t sortAsc = 1;
    uint8_t sortCased = 0;
    uint8_t sorted = 0;
};

inline std::vector<FormField> ListBoxFields(const ListBoxPart& p, uint32_t width, uint32_t height)
{
    return {{70, 2, width},
            {60, 2, height},
            {84, 1, 2},
            {87, 1, 2},  // the 3-D border
            {90, 2, static_cast<uint16_t>(p.defaultLineHeight)},
            {92, 1, p.hasPictures},
            {93, 1, p.hasPlusMinus},
            {94, 1, p.hasTreeLines},
            {95, 1, p.integralHeight},
            {96, 1, p.multiSelect},
            {97, 1, p.scrollBars},
            {98, 1, p.sortAsc},
            {99, 1, p.sortCased},
            {100, 1, p.sorted}};
}

// The common values, then the five tree pictures, all absent.
inline Bytes ListBoxValues()
{
    Bytes values = ControlCommonValues("", "lst");
    for (int i = 0; i < 5; ++i) {
        const Bytes absent = FormAbsent();
        values.insert(values.end(), absent.begin(), absent.end());
    }
    return values;
}

// A request for the server's collection as the list sent it.
struct CollectionRequest {
    uint32_t message;
    int32_t value;
    uint8_t usage;
};

class ServedList : public Noting<CListBox> {
public:
    std::vector<CollectionRequest> requests;
    // The server's handling of a request; none answers 0 and sends nothing.
    std::function<uint32_t(ServedList&, const CollectionRequest&)> serve;

protected:
    uint32_t SendCollectionRequest(uint32_t message, int32_t value, uint8_t usage) override
    {
        requests.push_back({message, value, usage});
        return serve ? serve(*this, requests.back()) : 0;
    }
};

// The font is the default one, 14 pixels high without a display; the 3-D border takes 2 pixels a side.
constexpr int32_t kLine = 14;

class ListBoxTest : public ControlClassTest {
protected:
    void SetUp() override
    {
        ControlClassTest::SetUp();
        RegisterListControls();
        SetJavaModifierMask(0);
    }
    void TearDown() override
    {
        SetJavaModifierMask(0);
        RegisterControlMaker(WindowType::ListBox, nullptr);
        ControlClassTest::TearDown();
    }
    // A list of the given client height in lines (plus its border) from its record.
    void Make(ServedList& list, const ListBoxPart& part = {}, int32_t lines = 10, uint32_t width = 200)
    {
        const auto height = static_cast<uint32_t>(lines * kLine + 4);
        Bytes record = ClassRecord(11, 101, ListBoxFields(part, width, height), ListBoxValues());
        records.push_back(record);
        ASSERT_EQ(LoadInto(list, records.back()), 0u);
    }
    static uint32_t Call(CListBox& list, uint32_t method, DskParam* in = nullptr, DskParam* out = nullptr)
    {
        return list.CallMethod(method, in, out);
    }
    static uint32_t CallInteger(CListBox& list, uint32_t method, int32_t value)
    {
        DskParam param;
        MakeParamInteger(&param, static_cast<uint32_t>(value));
        return list.CallMethod(method, &param, nullptr);
    }
    static uint32_t Add(CListBox& list, const char* text)
    {
        DskParam param;
        MakeParamText(&param, const_cast<char*>(text));
        return list.CallMethod(WindowMethod::AddItemAt, &param, nullptr);
    }
    static void Fill(CListBox& list, int32_t count, const char* prefix = "Item ")
    {
        for (int32_t i = 1; i <= count; ++i)
            ASSERT_EQ(Add(list, (prefix + std::to_string(i)).c_str()), 0u);
    }
    static uint32_t LoadEntries(CListBox& list, int32_t actual, int32_t position, int32_t logical, int32_t index)
    {
        DskParam values[4];
        const int32_t numbers[4] = {actual, position, logical, index};
        DskParam in;
        for (uint32_t i = 0; i < 4; ++i) {
            MakeParamInteger(&values[i], static_cast<uint32_t>(numbers[i]));
            MakeParamListElement(&in, i, &values[i]);
        }
        in.body.list.count = 4;
        return list.CallMethod(WindowMethod::LoadCollectionEntries, &in, nullptr);
    }
    static uint32_t SetIndexed(CListBox& list, uint32_t property, int32_t index, const PropertyValue& value)
    {
        DskParam at;
        MakeParamInteger(&at, static_cast<uint32_t>(index));
        DskParam param;
        if (value.kind == 'b')
            MakeParamBoolean(&param, value.number != 0);
        else
            MakeParamInteger(&param, static_cast<uint32_t>(value.number));
        return list.SetIndexedProperty(property, &at, &param);
    }
    static std::vector<std::string> ItemTexts(CListBox& list)
    {
        std::vector<std::string> texts;
        for (int32_t i = 1; i <= list.GetActualCount(); ++i)
            texts.push_back(list.GetItemText(i));
        return texts;
    }
    static void Key(CListBox& list, uint64_t code, uint32_t modifiers = 0)
    {
        SetJavaModifierMask(modifiers);
        uint64_t key = code;
        list.OnKeyDown(&key);
        SetJavaModifierMask(0);
    }
    // A press and release on the middle of the line (0-based from the top line).
    static void Click(CListBox& list, int32_t line, uint64_t keys = 0)
    {
        const int32_t y = line * kLine + kLine / 2;
        list.WindowProc(513, 1 | keys, PackedPoint(30, y));
        list.WindowProc(514, keys, PackedPoint(30, y));
    }
};
