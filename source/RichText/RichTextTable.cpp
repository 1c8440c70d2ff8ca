/*
 * Builds an empty table as an RTF string. Row and column counts are first held to what can be
 * built, with clipped reporting a cut; then one row definition with borders and cell edges is
 * written, and the rows of empty cells follow it. Negative counts become 0 without counting as
 * clipped.
 */
#include "RichText/RichTextTable.h"

#include "RichText/RichTextUnits.h"

std::string BuildRichTextTable(int32_t rows, int32_t columns, int32_t left, const uint32_t* widths,
                               uint32_t widthCount, int32_t dotsPerInch, bool* clipped)
{
    bool cut = false;
    // Every column needs its width; a count past the widths the server sent is cut to them.
    int64_t columnCount = columns > 0 ? columns : 0;
    // Without a widths array no column is left.
    if (columnCount > static_cast<int64_t>(widths ? widthCount : 0)) {
        columnCount = widths ? widthCount : 0;
        cut = true;
    }
    int64_t rowCount = rows > 0 ? rows : 0;
    if (rowCount > kRichTextTableMaxRows) {
        rowCount = kRichTextTableMaxRows;
        cut = true;
    }
    if (clipped)
        *clipped = cut;

    std::string rtf = "{\\rtf1\\ansi\\viewkind4\\trowd\\trgaph108\\trleft";
    rtf += std::to_string(RichTextPixelsToTwips(left, dotsPerInch) - 108);
    rtf += "\\trbrdrt\\brdrs\\brdrw10 \\trbrdrl\\brdrs\\brdrw10 \\trbrdrb\\brdrs\\brdrw10 \\trbrdrr\\brdrs\\brdrw10 ";
    int64_t edge = 108;
    for (int64_t column = 0; column < columnCount; ++column) {
        rtf += "\\clbrdrt\\brdrw15\\brdrs\\clbrdrl\\brdrw15\\brdrs\\clbrdrb\\brdrw15\\brdrs\\clbrdrr\\brdrw15\\brdrs ";
        // \cellx takes a cell's right edge, not its width, so widths add up: two of 96 pixels at
        // 96 dpi give 1548 and 2988.
        edge += RichTextPixelsToTwips(static_cast<int32_t>(widths[column]), dotsPerInch);
        rtf += "\\cellx";
        rtf += std::to_string(edge);
    }
    rtf += "\\pard";
    for (int64_t row = 0; row < rowCount; ++row) {
        rtf += "\\intbl ";
        for (int64_t column = 0; column < columnCount; ++column)
            rtf += "\\cell";
        rtf += "\\row";
    }
    rtf += "\\pard\\par}";
    return rtf;
}
