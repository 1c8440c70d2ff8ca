#pragma once
// What a folder offers the sheets it holds: which sheet is on top, and the work a sheet's change asks
// of it (its sheets sized again, the top sheet shown again, the focus taken over).
class CWindow;

class CSheetHost {
public:
    virtual ~CSheetHost() = default;
    // The sheet on top, or none.
    virtual CWindow* GetCurrentSheet() = 0;
    virtual void SizeSheets() = 0;
    virtual void ShowTopSheet() = 0;
};
