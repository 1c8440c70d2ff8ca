#pragma once
// What the window model asks of a table about the cell editor inside it; a table offers it through
// CWindow::AsTable.
#include <cstdint>

class CWindowTable {
public:
    // The tick count of the table's last click, reset to 0 by taking it (0: none recorded).
    virtual uint32_t TakeLastClick() = 0;
    // The focus left the table's cell editor for a window outside the table: the editor goes back in place.
    virtual void CommitPendingEdit() = 0;

protected:
    ~CWindowTable() = default;
};
