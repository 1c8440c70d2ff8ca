#pragma once
// What the window model asks of a table about the cell editor inside it; a table offers it through
// CWindow::AsTable.
#include <cstdint>

class CWindow;

class CWindowTable {
public:
    // The tick count of the table's last click, reset to 0 by taking it (0: none recorded).
    virtual uint32_t TakeLastClick() = 0;
    // The focus left the table's cell editor for a window outside the table: the editor goes back in place.
    virtual void CommitPendingEdit() = 0;
    // The text of the table's cell editor changed: the current cell takes it.
    virtual void CellControlTextChanged(CWindow* /*control*/, const char* /*text*/) {}
    // Moves to the table's next cell as its Tab key does; false when the move was refused or went past the end.
    virtual bool TabToNextCell() { return false; }

protected:
    ~CWindowTable() = default;
};
