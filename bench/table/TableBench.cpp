// The table as the server fills it and a user scrolls it, run by hand on a display (DISPLAY set, no
// window manager needed), timed on the application's event thread:
//  - 10,000 rows by 10 columns of values set by the server (the row count, then setText with the row's
//    tab-separated texts) to the table painted at once (median; target below 100 ms);
//  - Page Down in a table of 100,000 rows (the table's own key handling) to its repaint (median; target
//    below 8 ms);
//  - the Down key moving the current cell by one row to its repaint (median; target below 5 ms);
//  - the heap taken by a sheet of 100,000 rows by 20 columns, empty and with a value in every cell.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <string>

#include "support/BenchEventThread.h"
#include "applic/CApplication.h"
#include "control/ControlRegistration.h"
#include "form/CForm.h"
#include "general/DskParamOps.h"
#include "general/protocol/Properties.h"
#include "peer/FormRecords.h"
#include "table/CTable.h"
#include "table/TableRegistration.h"
#include "vomutil/DskParam.h"

namespace {

CForm* g_form = nullptr;
CTable* g_table = nullptr;

Bytes formRecord()
{
    FormSpec form;
    form.objectId = 9000;
    form.left = 40;
    form.top = 40;
    form.clientWidth = 640;
    form.clientHeight = 480;
    form.backColor = 0xE0A040;
    form.borderStyle = 0;
    form.caption = "Table";
    ControlSpec table;
    table.type = ControlSpec::kTable;
    table.objectId = 9001;
    table.left = 0, table.top = 0, table.width = 640, table.height = 480;
    table.backColor = 0xFFFFFF;
    table.foreColor = 0;
    table.fields = {{90, 4, 0x808080}, {114, 2, 10}, {120, 2, 1}, {122, 2, 1}, {124, 2, 1}, {133, 1, 1},
                    {134, 1, 1}, {136, 1, 3}, {138, 1, 1}, {139, 1, 1}, {140, 1, 1}};
    form.controls = {table};
    return FormRecord(form);
}

// The table's application, made once, of the schema that allows 100,000 rows.
const char* Start()
{
    static const char* why = [] () -> const char* {
        CApplication* app = nullptr;
        if (const char* reason = StartAppOnDisplay("bench", "VornSchema", &app))
            return reason;
        OnEventThread([app] {
            RegisterControls();
            RegisterTableControls();
            static Bytes record = formRecord();
            g_form = new CForm(app);
            if (g_form->LoadDefinition(record.data(), static_cast<uint32_t>(record.size())) != 0)
                return;
            g_table = static_cast<CTable*>(g_form->GetFirstControl());
            g_form->ShowWindow(5);
        });
        return g_table != nullptr ? nullptr : "the table was not made";
    }();
    return why;
}

void SetRows(int32_t rows)
{
    DskParam value;
    MakeParamInteger(&value, static_cast<uint32_t>(rows));
    g_table->SetProperty(TableProperty::Rows, &value);
}

// Ten values of a row as the server sends them.
std::string RowText(int32_t row)
{
    std::string text;
    for (int32_t c = 0; c < 10; ++c) {
        if (c > 0)
            text += '\t';
        text += std::to_string(row * 10 + c);
    }
    return text;
}

void BM_FillTenThousandRowsToPainted(benchmark::State& state)
{
    if (const char* why = Start()) {
        state.SkipWithError(why);
        return;
    }
    std::vector<std::string> texts;
    for (int32_t r = 0; r < 10000; ++r)
        texts.push_back(RowText(r));
    TimeOnEventThread(state, [&texts] {
        SetRows(1);
        SetRows(10001);
        DskParam items[3];
        DskParam list;
        list.header = {DSKPARAMLIST, DSK_MODE_INPUT, 0};
        list.body.list.count = 3;
        for (int n = 0; n < 3; ++n)
            list.body.list.items[n] = &items[n];
        MakeParamInteger(&items[1], 1);
        for (int32_t r = 0; r < 10000; ++r) {
            MakeParamInteger(&items[0], static_cast<uint32_t>(r + 2));
            MakeParamText(&items[2], texts[static_cast<size_t>(r)].data());
            g_table->SetProperty(TableProperty::SetText, &list);
        }
        list.body.list.count = 0;
        g_table->RedrawNow();
    });
}
BENCHMARK(BM_FillTenThousandRowsToPainted)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

// A table of 100,000 rows with a value in every shown column of every row.
void FillLarge()
{
    OnEventThread([] {
        SetRows(100000);
        CTableSheet& sheet = *g_table->GetSheet(1);
        for (int32_t r = 2; r <= 100000; ++r)
            sheet.StoreRowTexts(r, 1, RowText(r).c_str(), false);
        g_table->RedrawNow();
    });
}

void BM_PageDownInHundredThousandRowsToRepaint(benchmark::State& state)
{
    if (const char* why = Start()) {
        state.SkipWithError(why);
        return;
    }
    FillLarge();
    TimeOnEventThread(state, [] {
        CTableSheet& sheet = *g_table->GetSheet(1);
        // Ctrl+Home at the end, so that every run pages.
        if (sheet.m_currentRow > 99000)
            g_table->OnNavigationKey(sheet, 36, false, false, true);
        g_table->OnNavigationKey(sheet, 34, false, false, false);
        g_table->RedrawNow();
    });
}
BENCHMARK(BM_PageDownInHundredThousandRowsToRepaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

// Three rows of the wheel, as one notch scrolls, in the 100,000 rows to the table and its bar repainted.
void BM_WheelInHundredThousandRowsToRepaint(benchmark::State& state)
{
    if (const char* why = Start()) {
        state.SkipWithError(why);
        return;
    }
    FillLarge();
    TimeOnEventThread(state, [] {
        CTableSheet& sheet = *g_table->GetSheet(1);
        if (sheet.m_topRow > 99000)
            g_table->OnScroll(1, 6, 0, 1);
        g_table->OnScroll(1, 1, 0, 3);
        g_table->RedrawNow();
    });
}
BENCHMARK(BM_WheelInHundredThousandRowsToRepaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_DownKeyMoveToRepaint(benchmark::State& state)
{
    if (const char* why = Start()) {
        state.SkipWithError(why);
        return;
    }
    TimeOnEventThread(state, [] {
        CTableSheet& sheet = *g_table->GetSheet(1);
        if (sheet.m_currentRow > 99000)
            g_table->OnNavigationKey(sheet, 36, false, false, true);
        g_table->OnNavigationKey(sheet, 40, false, false, false);
        g_table->RedrawNow();
    });
}
BENCHMARK(BM_DownKeyMoveToRepaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_MemoryOfHundredThousandRowsByTwenty(benchmark::State& state)
{
    if (const char* why = Start()) {
        state.SkipWithError(why);
        return;
    }
    double emptyBytes = 0;
    double filledBytes = 0;
    for (auto _ : state) {
        OnEventThread([&] {
            SetRows(1);
            DskParam columns;
            MakeParamInteger(&columns, 20);
            g_table->SetProperty(TableProperty::Columns, &columns);
            malloc_trim(0);
            const size_t before = mallinfo2().uordblks + mallinfo2().hblkhd;
            SetRows(100000);
            const size_t empty = mallinfo2().uordblks + mallinfo2().hblkhd;
            CTableSheet& sheet = *g_table->GetSheet(1);
            for (int32_t r = 1; r <= 100000; ++r)
                for (int32_t c = 1; c <= 20; ++c)
                    sheet.SetCellText(r, c, "12345");
            const size_t filled = mallinfo2().uordblks + mallinfo2().hblkhd;
            emptyBytes = double(empty - before);
            filledBytes = double(filled - before);
            SetRows(1);
            g_table->SetProperty(TableProperty::Columns, &(MakeParamInteger(&columns, 10), columns));
        });
    }
    state.counters["empty_MB"] = emptyBytes / 1e6;
    state.counters["filled_MB"] = filledBytes / 1e6;
}
BENCHMARK(BM_MemoryOfHundredThousandRowsByTwenty)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
