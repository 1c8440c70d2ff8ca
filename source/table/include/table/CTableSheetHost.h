#pragma once
// What a sheet needs of the table that shows it, so that the sheets' records work without a window.
#include <cstdint>

class CFont;

class CTableSheetHost {
public:
    virtual ~CTableSheetHost() = default;
    // The table owns its sheets; structure changes on shared sheets are reported and not made.
    virtual bool UsesLocalData() const = 0;
    // The application's schema allows the large row limit.
    virtual bool AllowsLargeSheets() const = 0;
    virtual bool IsThinClient() const = 0;
    virtual uint32_t GetControlBackColor() const = 0;
    virtual uint32_t GetControlForeColor() const = 0;
    virtual CFont* GetTableFont() const = 0;
    virtual bool HasSkin() const = 0;
    // Columns or rows follow their contents, so a change of values needs a new layout.
    virtual bool AutoSizes() const = 0;
    // The colour of a fixed cell nothing else colours (system colour 15).
    virtual uint32_t GetFixedCellColor() const = 0;
    // Standard mode tells the server a combo index it cannot keep in a format.
    virtual void SendComboIndexNotice(int32_t /*row*/, int32_t /*column*/, int32_t /*index*/) {}
};
