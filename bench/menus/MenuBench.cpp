// Menus, run by hand under a display server: the Down key on a highlighted bar item to its popup shown
// and painted (on the event thread: the key's handling, the popup's layout, its window made and shown and
// its first paint, without the Java side's copy of the buffer to the screen; median, target below 16 ms),
// and a form definition of 200 menu items loaded into a form (median, target below 2 ms).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "support/BenchEventThread.h"
#include "applic/CApplication.h"
#include "form/CForm.h"
#include "form/CVornMenu.h"
#include "controlbase/FormDefinition.h"
#include "form/FormRegistration.h"
#include "peer/FormRecords.h"
#include "window/WindowMessages.h"

namespace {

constexpr uint64_t kKeyDown = 40;

// 20 bar menus of 9 entries each, with shortcuts and a separator, and 20 entries of a submenu: 220 items.
Bytes menuOf200()
{
    std::vector<MenuSpec> items;
    for (int bar = 0; bar < 20; ++bar) {
        items.push_back({.level = 1, .hasSubItems = true, .caption = "&Menu" + std::to_string(bar)});
        for (int entry = 0; entry < 9; ++entry) {
            const bool separator = entry == 4;
            items.push_back({.level = 2,
                             .modifiers = 8,
                             .key = static_cast<uint8_t>('A' + entry),
                             .caption = separator ? "-" : "&Entry " + std::to_string(entry)});
        }
    }
    return MenuSection(items);
}

Bytes formRecord(uint32_t id, const Bytes& menu)
{
    FormSpec spec;
    spec.objectId = id;
    spec.left = 40;
    spec.top = 40;
    spec.clientWidth = 400;
    spec.clientHeight = 300;
    spec.caption = "Menus";
    spec.name = "frmMenus";
    spec.menu = menu;
    return FormRecord(spec);
}

CForm* g_form = nullptr;
Bytes g_record;

const char* setUp()
{
    static const char* s_why = StartBenchApp(
        [](CApplication* app) {
            RegisterForms();
            g_record = formRecord(7300, menuOf200());
            g_form = new CForm(app);
            g_form->LinkIntoFormChain();
            if (g_form->LoadDefinition(g_record.data(), static_cast<uint32_t>(g_record.size())) != 0)
                return;
            g_form->SetVisibleCommand(5);
        },
        [] { return g_form && g_form->GetPeer(); });
    return s_why;
}

void BM_DownKeyOpensABarMenuToItsPopupPainted(benchmark::State& state)
{
    if (const char* why = setUp()) {
        state.SkipWithError(why);
        return;
    }
    std::vector<double> samples;
    for (auto _ : state) {
        double ms = 0;
        OnEventThread([&ms] {
            g_form->ToggleMenuBarMode();
            const auto start = std::chrono::steady_clock::now();
            g_form->OnMenuModeKey(WM_KEYDOWN, kKeyDown);
            if (CVornMenu* popup = g_form->GetMenuPopup())
                popup->RedrawNow();
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            g_form->ExitMenuMode(true);
        });
        state.SetIterationTime(ms / 1000.0);
        samples.push_back(ms);
    }
    state.counters["median_ms"] = Percentile(samples, 0.5);
    state.counters["p99_ms"] = Percentile(samples, 0.99);
}
BENCHMARK(BM_DownKeyOpensABarMenuToItsPopupPainted)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FormDefinitionWith200MenuItemsLoaded(benchmark::State& state)
{
    if (const char* why = setUp()) {
        state.SkipWithError(why);
        return;
    }
    std::vector<double> samples;
    uint32_t id = 7400;
    for (auto _ : state) {
        double ms = 0;
        OnEventThread([&ms, &id] {
            Bytes record = formRecord(++id, menuOf200());
            auto* form = new CForm(g_form->GetApplication());
            form->LinkIntoFormChain();
            const auto start = std::chrono::steady_clock::now();
            form->LoadDefinition(record.data(), static_cast<uint32_t>(record.size()));
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            form->Destroy();
            form->GetApplication()->DestroyDeferredNow();
        });
        state.SetIterationTime(ms / 1000.0);
        samples.push_back(ms);
    }
    state.counters["median_ms"] = Percentile(samples, 0.5);
    state.counters["p99_ms"] = Percentile(samples, 0.99);
}
BENCHMARK(BM_FormDefinitionWith200MenuItemsLoaded)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The menu section alone, read into the shown form's table and its bar laid out.
void BM_MenuSectionOf200ItemsRead(benchmark::State& state)
{
    if (const char* why = setUp()) {
        state.SkipWithError(why);
        return;
    }
    const uint32_t menuOffset = FormDefLoad32(g_record.data());
    const uint32_t menuSize = FormDefLoad32(g_record.data() + FORM_DEF_MENU_SIZE);
    TimeOnEventThread(state, [&] { g_form->LoadMenuDefinition(g_record.data() + menuOffset, menuSize, 0); });
}
BENCHMARK(BM_MenuSectionOf200ItemsRead)->Iterations(500)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
