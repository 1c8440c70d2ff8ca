#pragma once
// What a folder offers the sheets it holds: which sheet is on top, and the work a sheet's change asks
// of it (its sheets sized again, the top sheet shown again, the focus taken over).
#include <cstdint>

class CWindow;

class CSheetHost {
public:
    virtual ~CSheetHost() = default;
    // The sheet on top, or none.
    virtual CWindow* GetCurrentSheet() = 0;
    virtual void SizeSheets() = 0;
    virtual void ShowTopSheet() = 0;
    // The form's keyboard navigation (Ctrl+Tab as 9, Ctrl+PageUp as 37, Ctrl+PageDown as 39) and its
    // press on the folder: true when the current sheet changed.
    virtual bool OnNavigationKey(uint32_t key) = 0;
    virtual bool OnTabClick(int32_t x, int32_t y) = 0;
    // A sheet's tab index changed.
    virtual void SortSheets() = 0;
};
