// Reads any bytes as the server's insertTable values: rows, columns, left edge, resolution and the column
// widths; the table written is bounded by the rows allowed and the widths held.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "RichText/RichTextTable.h"

namespace {

int32_t take32(const uint8_t*& data, size_t& size)
{
    uint32_t value = 0;
    const size_t n = size < 4 ? size : 4;
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return static_cast<int32_t>(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int32_t rows = take32(data, size);
    const int32_t columns = take32(data, size);
    const int32_t left = take32(data, size);
    const int32_t dpi = take32(data, size);
    uint32_t widths[128] = {};
    uint32_t count = 0;
    while (size > 0 && count < 128)
        widths[count++] = static_cast<uint32_t>(take32(data, size));
    bool clipped = false;
    const std::string rtf = BuildRichTextTable(rows, columns, left, widths, count, dpi, &clipped);
    // Every row holds at most one cell per width given.
    if (rtf.size() > 2000 + size_t{128} * 120 + size_t{kRichTextTableMaxRows} * (12 + 5 * 128))
        std::abort();
    return 0;
}
