/*
 * Lets a test name only the table settings it cares about and get a loaded CTable back. The
 * settings become a class record, which the fixture loads once SetUp has registered the table
 * controls. Requests are then built as lists of parameters, and integer properties are read back
 * through GetProperty.
 */
#pragma once
// A table on a form without a display: its record built field by field, and the values and lists of the
// server's requests.
#include <memory>
#include <vector>

#include "ControlClassTestSupport.h"
#include "table/CTable.h"
#include "table/TableRegistration.h"

struct TableRecordSpec {
    int32_t columns = 5;
    int32_t rows = 20;
    int32_t fixedColumns = 1;
    int32_t fixedRows = 1;
    uint32_t sheets = 1;
    uint32_t gridColor = 0x80000010u;
    uint32_t selectMode = 0;
    uint32_t expandedHeight = 0;
};

inline Bytes TableRecord(const TableRecordSpec& spec)
{
    // Each entry is offset, width in bytes and value. The last one, at 140 and one byte wide, ends
    // at the 141 given to ClassRecord. The masks cut signed counts to the two bytes of their
    // field, so -1 would go in as 0xFFFF.
    const std::vector<FormField> part = {
        {90, 4, spec.gridColor},
        {94, 4, 0x000000FFu},
        {98, 4, 0x00FF0000u},
        {114, 2, static_cast<uint32_t>(spec.columns) & 0xFFFF},
        {118, 2, spec.expandedHeight},
        {120, 2, static_cast<uint32_t>(spec.fixedColumns) & 0xFFFF},
        {122, 2, static_cast<uint32_t>(spec.fixedRows) & 0xFFFF},
        {124, 2, static_cast<uint32_t>(spec.rows) & 0xFFFF},
        {133, 1, 1},
        {134, 1, 1},
        {136, 1, 3},
        {137, 1, spec.selectMode},
        {138, 1, spec.sheets},
        {139, 1, 1},
        {140, 1, 1},
    };
    return ClassRecord(WindowType::Table, 141, part, ControlCommonValues("", "grid"));
}

// A request's value: numbers, then an optional last value of another kind.
class RequestList {
public:
    RequestList(std::initializer_list<int32_t> numbers)
    {
        for (int32_t n : numbers)
            AddInteger(n);
    }
    RequestList& AddInteger(int32_t n)
    {
        auto item = std::make_unique<DskParam>();
        MakeParamInteger(item.get(), static_cast<uint32_t>(n));
        return Add(std::move(item));
    }
    RequestList& AddBoolean(bool on)
    {
        auto item = std::make_unique<DskParam>();
        MakeParamBoolean(item.get(), on);
        return Add(std::move(item));
    }
    RequestList& AddText(const char* text)
    {
        auto item = std::make_unique<DskParam>();
        MakeParamText(item.get(), const_cast<char*>(text));
        return Add(std::move(item));
    }
    DskParam* get() { return &m_list; }

private:
    // The element's index is the size before the push and the count is the size after it: a third
    // item gets index 2 and makes the count 3. Each item lives on the heap, so its address stays
    // the same when m_items grows.
    RequestList& Add(std::unique_ptr<DskParam> item)
    {
        MakeParamListElement(&m_list, static_cast<uint32_t>(m_items.size()), item.get());
        m_items.push_back(std::move(item));
        m_list.body.list.count = static_cast<uint16_t>(m_items.size());
        return *this;
    }
    // Declared before m_list, so the items are destroyed after the list that was built from them.
    std::vector<std::unique_ptr<DskParam>> m_items;
    DskParam m_list;
};

class TableControlTest : public ControlClassTest {
protected:
    void SetUp() override
    {
        ControlClassTest::SetUp();
        RegisterTableControls();
    }
    CTable* LoadTable(const TableRecordSpec& spec = {})
    {
        return Only<CTable>(Load({TableRecord(spec)}));
    }
    static int32_t ReadInteger(CWindow& window, uint32_t property)
    {
        DskParam out;
        // The parameter must be an integer in output mode before the call. A failed read is
        // reported but does not stop the test, and the cast turns 0xFFFFFFFF back into -1.
        MakeParamInteger(&out, 0, DSK_MODE_OUTPUT);
        EXPECT_EQ(window.GetProperty(property, &out), 0u);
        return static_cast<int32_t>(out.body.integer);
    }
};
