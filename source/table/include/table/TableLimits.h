#pragma once
// The sizes a table may reach; a request beyond them is refused before anything is allocated.
#include <cstdint>

constexpr int32_t kTableMaxColumns = 16000;
constexpr int32_t kTableMaxRows = 32000;
// Applications of the schema named kTableLargeSchema may have this many rows per sheet.
constexpr int32_t kTableMaxRowsLarge = 128000;
constexpr const char* kTableLargeSchema = "VornSchema";
constexpr int32_t kTableMaxSheets = 63;
// The number of sort keys a sheet keeps.
constexpr int32_t kTableSortKeys = 6;
