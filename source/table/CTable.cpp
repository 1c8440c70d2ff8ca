// The table's sheets, its part of the control-definition record and what its sheets ask of it.
#include "table/CTable.h"

#include <algorithm>
#include <cstring>

#include "applic/CApplication.h"
#include "controlbase/FormDefinition.h"
#include "general/ProcessFlags.h"
#include "general/DskParamOps.h"
#include "general/ReportAssertion.h"
#include "general/protocol/Events.h"
#include "general/protocol/Properties.h"
#include "vomutil/DskParam.h"
#include "applic/ProgramLog.h"
#include "vomos/VomLog.h"

namespace {

// The table's part of its record, offsets from the record's start.
constexpr uint32_t kGridColorAt = 90;         // u32, every sheet
constexpr uint32_t kTabActiveColorAt = 94;    // u32
constexpr uint32_t kTabInactiveColorAt = 98;  // u32
constexpr uint32_t kSharedSheetsAt = 102;     // 8 bytes, standard mode's shared sheet list
constexpr uint32_t kColumnsAt = 114;          // i16, every sheet
constexpr uint32_t kDefaultRowHeightAt = 116; // u16
constexpr uint32_t kExpandedHeightAt = 118;   // i16
constexpr uint32_t kFixedColumnsAt = 120;     // i16, every sheet
constexpr uint32_t kFixedRowsAt = 122;        // i16, every sheet
constexpr uint32_t kRowsAt = 124;             // i16, every sheet
constexpr uint32_t kTabKeyAt = 126;           // i16
constexpr uint32_t kAllowDragAt = 128;        // u8
constexpr uint32_t kAllowResizeAt = 129;      // u8
constexpr uint32_t kAutoSizeAt = 130;         // u8
constexpr uint32_t kDisplayHotKeyAt = 131;    // u8
constexpr uint32_t kDropDownAt = 132;         // u8
constexpr uint32_t kFixed3DAt = 133;          // u8, every sheet
constexpr uint32_t kGridLinesAt = 134;        // u8, every sheet
constexpr uint32_t kReadOnlyAt = 135;         // u8
constexpr uint32_t kScrollBarsAt = 136;       // u8, every sheet
constexpr uint32_t kSelectModeAt = 137;       // u8
constexpr uint32_t kSheetCountAt = 138;       // u8
constexpr uint32_t kShowFocusAt = 139;        // u8
constexpr uint32_t kStretchAt = 140;          // u8

// Reinterprets the unsigned word as signed, so the stored value 0xFFFF comes out as -1.
int16_t Load16s(const uint8_t* p) {
    return static_cast<int16_t>(FormDefLoad16(p));
}

} // namespace

CTable::CTable() = default;

CTable::~CTable() {
    // Shared sheets belong to the object that shared them.
    if (!UsesLocalData()) return;
    // Counting down from size and indexing with n - 1 keeps the unsigned index from wrapping below
    // zero, also for an empty list.
    for (size_t n = m_sheets.size(); n > 0; --n) delete m_sheets[n - 1];
}

// Needs both an application on the calling thread and a schema name equal, with case, to
// kTableLargeSchema; without an application the answer is false.
bool CTable::AllowsLargeSheets() const {
    CApplication* application = CApplication::ApplicationFromThread();
    return application != nullptr && std::strcmp(application->GetSchemaName(), kTableLargeSchema) == 0;
}

bool CTable::IsThinClient() const {
    return g_isThinClient;
}

// The cast is there because the base getter is not const, and the qualified name picks the CWindow
// version rather than an override.
uint32_t CTable::GetControlBackColor() const {
    return const_cast<CTable*>(this)->CWindow::GetBackColor();
}

uint32_t CTable::GetControlForeColor() const {
    return const_cast<CTable*>(this)->GetForeColorIndex();
}

CFont* CTable::GetTableFont() const {
    return const_cast<CTable*>(this)->GetFont();
}

bool CTable::HasSkin() const {
    return const_cast<CTable*>(this)->GetSkin() != nullptr;
}

// Sheet numbers start at 1, so number 1 is element 0. Numbers below 1 or above the count give
// null, which callers must expect.
CTableSheet* CTable::GetSheet(int32_t number) const {
    if (number < 1 || number > GetSheetCount()) return nullptr;
    return m_sheets[static_cast<size_t>(number - 1)];
}

// Answers 0 for a sheet that is not in this table; GetSheet turns that number into null.
int32_t CTable::GetSheetNumber(const CTableSheet* sheet) const {
    for (size_t n = 0; n < m_sheets.size(); ++n) {
        if (m_sheets[n] == sheet) return static_cast<int32_t>(n + 1);
    }
    return 0;
}

// A count out of range is refused before anything changes. Otherwise sheets go from the end or are
// appended there, so the remaining ones keep their numbers.
VRESULT CTable::SetSheetCount(int32_t count) {
    if (count < 1 || count > kTableMaxSheets) return VR_BAD_SHEET;
    if (!UsesLocalData()) ReportAssertion("UsesLocalData()", __FILE__, __LINE__);
    while (GetSheetCount() > count) {
        delete m_sheets.back();
        m_sheets.pop_back();
    }
    VRESULT result = VR_OK;
    while (GetSheetCount() < count) {
        VRESULT made = VR_OK;
        CTableSheet* sheet = CTableSheet::Create(this, GetAccessSheet(), &made);
        if (sheet == nullptr) {
            // Creation stops here, but the sheets made so far stay and the steps below still run,
            // so the table is consistent at the smaller count.
            result = VR_OUT_OF_MEMORY;
            break;
        }
        m_sheets.push_back(sheet);
        // A sheet made with an error code is still kept and counted. Only failures are stored, so
        // a later success does not hide an earlier error.
        if (made != VR_OK) result = made;
    }
    // Shrinking from 5 sheets to 2 with access sheet 4 moves it to 2. The inner max keeps the
    // upper bound at 1 when no sheet could be made, as clamp requires its bounds in order.
    m_accessSheet = std::clamp(m_accessSheet, 1, std::max(GetSheetCount(), 1));
    m_topSheet = std::clamp(m_topSheet, 1, std::max(GetSheetCount(), 1));
    // The clamp may have landed on a hidden sheet, and the top sheet has to be visible.
    if (CTableSheet* top = GetTopSheet()) top->m_hidden = 0;
    for (CTableSheet* sheet : m_sheets) sheet->m_needsLayout = 1;
    SetupScrollBars();
    Invalidate();
    return result;
}

// All sheets are told, since the table does not track which of them uses the control.
void CTable::ForgetCellControl(uint32_t objectId) {
    for (CTableSheet* sheet : m_sheets) sheet->ForgetCellControl(objectId);
}

// Applies the base part first, then makes the sheets, then fills each of them, because the
// per-sheet values need sheets to go into. Refusals are logged and do not stop the load; the
// return value is the base style with bit 0x40000 cleared. The record must reach at least through
// offset 140, as no length is passed.
uint32_t CTable::ApplyDefinition(const uint8_t* record, uint32_t loadLevel) {
    const uint32_t style = CControl::ApplyDefinition(record, loadLevel) & ~0x40000u;
    m_expandedHeight = Load16s(record + kExpandedHeightAt);
    uint64_t shared = 0;
    // Copied bytewise because offset 102 is not a multiple of 8, so the address may not be aligned
    // for a direct 64-bit read.
    std::memcpy(&shared, record + kSharedSheetsAt, sizeof shared);
    // The record's sheet list is an address in another library's space; this client keeps its own sheets.
    if (shared != 0 && !g_isThinClient) {
        ProgramLog().log("Table %u: the shared sheet list of its record is not taken; it keeps its own sheets",
                          GetObjectId());
    }
    // A count byte of 0 is refused by SetSheetCount, which leaves the sheets as they were; the
    // loop further down then works on those.
    if (VRESULT result = SetSheetCount(record[kSheetCountAt]); result != VR_OK) {
        ProgramLog().log("Table %u: %u sheets in its record refused (%u)", GetObjectId(), record[kSheetCountAt],
                          result);
    }
    // Here and below, a value outside its range falls back to a fixed one instead of failing the
    // load. The fallback is not always 0: an auto size of 6 becomes 0, but a stretch of 4 becomes
    // 1.
    m_autoSize = record[kAutoSizeAt] <= 5 ? record[kAutoSizeAt] : 0;
    m_defaultRowHeight = FormDefLoad16(record + kDefaultRowHeightAt);
    m_displayHotKey = record[kDisplayHotKeyAt] != 0;
    m_selectMode = record[kSelectModeAt] <= 11 ? record[kSelectModeAt] : 0;
    m_stretch = record[kStretchAt] < 4 ? record[kStretchAt] : 1;
    m_tabKey = Load16s(record + kTabKeyAt);
    m_tabActiveColor = FormDefLoad32(record + kTabActiveColorAt);
    m_tabInactiveColor = FormDefLoad32(record + kTabInactiveColorAt);
    m_allowDrag = record[kAllowDragAt] <= 3 ? record[kAllowDragAt] : 0;
    m_allowResize = record[kAllowResizeAt] <= 3 ? record[kAllowResizeAt] : 0;
    m_readOnly = record[kReadOnlyAt] != 0;
    m_showFocus = record[kShowFocusAt] != 0;
    m_dropDown = record[kDropDownAt] <= 2 ? record[kDropDownAt] : 0;
    // OnCreate looks at this flag to decide whether the expanded height read above is kept.
    if (m_dropDown != 0) m_closedUp = 1;
    const int16_t columns = Load16s(record + kColumnsAt);
    const int16_t rows = Load16s(record + kRowsAt);
    // The UsesLocalData test keeps the record's values out of sheets that belong to another
    // object.
    for (int32_t n = 1; n <= GetSheetCount() && UsesLocalData(); ++n) {
        CTableSheet& sheet = *GetSheet(n);
        CTableCellFormat::SetField(sheet.SheetFormatHolder(), &CTableCellFormat::m_backColor, GetControlBackColor());
        // Each sizing step runs only if the ones before it succeeded, so result holds the first
        // failure. The grid, 3D and scroll bar settings are stored even then.
        VRESULT result = sheet.SetColumnCount(columns);
        if (result == VR_OK) result = sheet.SetRowCount(rows);
        sheet.m_fixed3D = record[kFixed3DAt] != 0;
        if (result == VR_OK) result = sheet.ApplyFixedColumns(Load16s(record + kFixedColumnsAt));
        if (result == VR_OK) result = sheet.ApplyFixedRows(Load16s(record + kFixedRowsAt));
        sheet.m_gridColor = FormDefLoad32(record + kGridColorAt);
        sheet.m_gridLines = record[kGridLinesAt] != 0;
        sheet.m_scrollBars = record[kScrollBarsAt] <= 8 ? record[kScrollBarsAt] : 3;
        if (result != VR_OK) {
            ProgramLog().log("Table %u: sheet %d of %d columns by %d rows refused (%u)", GetObjectId(), n,
                              columns, rows, result);
        }
    }
    m_accessSheet = 1;
    m_definitionApplied = 1;
    return style;
}

uint32_t CTable::OnCreate(const uint8_t* record, FormValueReader* reader) {
    (void)record, (void)reader;
    // An open table takes its present height as the expanded height, replacing the record's value;
    // a closed-up one keeps what ApplyDefinition read.
    if (!m_closedUp) m_expandedHeight = m_height;
    return VR_OK;
}

// A single value goes out as a plain boolean or integer, any other number as a list, including an
// empty one. The list carries at most eight values; with ten, the last two are left out.
void CTable::SendNotice(uint32_t property, std::initializer_list<TableNoticeValue> values) {
    if (values.size() == 1) {
        const TableNoticeValue& only = *values.begin();
        if (only.boolean) {
            NotifyPropertyChangeBoolean(property, only.value);
        } else {
            NotifyPropertyChangeInteger(property, only.value);
        }
        return;
    }
    DskParam items[8];
    DskParam list;
    list.header = {DSKPARAMLIST, DSK_MODE_INPUT, 0};
    uint16_t count = 0;
    for (const TableNoticeValue& each : values) {
        if (count == 8) break;
        if (each.boolean) {
            MakeParamBoolean(&items[count], each.value != 0);
        } else {
            MakeParamInteger(&items[count], static_cast<uint32_t>(each.value));
        }
        // The list stores addresses of items on this stack frame, so they are valid only until
        // this function returns.
        list.body.list.items[count] = &items[count];
        ++count;
    }
    list.body.list.count = count;
    NotifyPropertyChange(property, &list);
}

// The event goes out with its number alone; the new row and column are not passed along.
void CTable::OnCurrentCellMoved() {
    FireEvent(EventNumber::RowColumnChg);
}
