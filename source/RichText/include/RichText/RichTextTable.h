#pragma once
// The table the server inserts into a rich text, written as RTF: a row definition with the given left
// edge and cell widths, then the rows of empty cells.
#include <cstdint>
#include <string>

// More rows than this are not written: each row is text the peer has to hold and lay out.
constexpr int32_t kRichTextTableMaxRows = 4096;

// Rows and columns below 1 give a definition without rows or cells; columns are bounded by the widths
// given, rows by kRichTextTableMaxRows (clipped is set when either bound cut the table).
std::string BuildRichTextTable(int32_t rows, int32_t columns, int32_t left, const uint32_t* widths,
                               uint32_t widthCount, int32_t dotsPerInch, bool* clipped = nullptr);
