/*
 * Keeps the optional formatting of a cell, row or column in a record that is allocated only when
 * something is first set. The static setters take the address of the owner's pointer and go
 * through Make, so a null pointer stands for no formatting of its own, and setting an empty value
 * there allocates nothing. A record owns its two texts and holds one use of its font and picture,
 * which Release gives back; Delete releases before freeing.
 */
#include "table/CTableCellFormat.h"

#include <new>

#include "cfont/CFont.h"
#include "inusepic/CInUsePic.h"
#include "table/TableText.h"

const CTableCellFormat g_inheritCellFormat;

// Releases first, so a record already in use can be reset without leaking its texts, font or
// picture. Most fields go to their inherit value, but the cell starts enabled.
void CTableCellFormat::Init() {
    Release();
    m_backColor = kCellColorInherit;
    m_cellControl = 0;
    m_foreColor = kCellColorInherit;
    m_itemObject = {};
    m_comboIndex = -1;
    m_maxLength = 0;
    m_decimals = 0;
    m_alignment = 0;
    m_gridBottom = kTriStateInherit;
    m_gridRight = kTriStateInherit;
    m_inputType = kInputInherit;
    m_marginBottom = m_marginLeft = m_marginRight = m_marginTop = kMarginInherit;
    m_mergeCells = 0;
    m_partialTextIndication = kTriStateInherit;
    m_wordWrap = kTriStateInherit;
    m_enabled = 1;
    m_hotCell = 0;
}

void CTableCellFormat::Release() {
    FreeTableText(&m_comboList);
    FreeTableText(&m_editMask);
    if (m_font != nullptr) {
        m_font->DecRef();
        m_font = nullptr;
    }
    if (m_picture != nullptr) ReleasePictureRef(&m_picture);
}

void CTableCellFormat::Delete(CTableCellFormat** holder) {
    if (*holder == nullptr) return;
    (*holder)->Release();
    delete *holder;
    *holder = nullptr;
}

// Returns the existing record or a new one, and null only when memory runs out, in which case the
// holder stays null.
CTableCellFormat* CTableCellFormat::Make(CTableCellFormat** holder) {
    if (*holder == nullptr) *holder = new (std::nothrow) CTableCellFormat;
    return *holder;
}

VRESULT CTableCellFormat::SetText(CTableCellFormat** holder, char* CTableCellFormat::*field, const char* text) {
    bool empty = text == nullptr || text[0] == '\0';
    if (*holder == nullptr && empty) return VR_OK;
    CTableCellFormat* format = Make(holder);
    if (format == nullptr) return VR_OUT_OF_MEMORY;
    bool failed = false;
    // The copy is made before the old text is freed, so running out of memory leaves the old text
    // in place.
    char* copy = CopyTableText(text, &failed);
    if (failed) return VR_OUT_OF_MEMORY;
    FreeTableText(&(format->*field));
    format->*field = copy;
    return VR_OK;
}

VRESULT CTableCellFormat::SetComboList(CTableCellFormat** holder, const char* text) {
    return SetText(holder, &CTableCellFormat::m_comboList, text);
}

VRESULT CTableCellFormat::SetEditMask(CTableCellFormat** holder, const char* text) {
    return SetText(holder, &CTableCellFormat::m_editMask, text);
}

VRESULT CTableCellFormat::SetFont(CTableCellFormat** holder, CFont* font) {
    if (*holder == nullptr && font == nullptr) return VR_OK;
    CTableCellFormat* format = Make(holder);
    if (format == nullptr) return VR_OUT_OF_MEMORY;
    // The new use is taken before the old one is dropped, so setting the font the record already
    // holds cannot destroy it in between.
    if (font != nullptr) font->AddRef();
    if (format->m_font != nullptr) format->m_font->DecRef();
    format->m_font = font;
    return VR_OK;
}

VRESULT CTableCellFormat::SetPicture(CTableCellFormat** holder, CInUsePic* picture) {
    if (*holder == nullptr && picture == nullptr) return VR_OK;
    CTableCellFormat* format = Make(holder);
    if (format == nullptr) return VR_OUT_OF_MEMORY;
    if (format->m_picture != nullptr) ReleasePictureRef(&format->m_picture);
    if (picture != nullptr) picture->AddRef();
    format->m_picture = picture;
    return VR_OK;
}

VRESULT CTableCellFormat::SetItemObject(CTableCellFormat** holder, const CTableItemObject& item) {
    // An item whose first 16-bit word or whose word at byte 4 is zero refers to nothing.
    bool empty = (item.value & 0xFFFF) == 0 || ((item.value >> 32) & 0xFFFFFFFFu) == 0;
    if (*holder == nullptr && empty) return VR_OK;
    CTableCellFormat* format = Make(holder);
    if (format == nullptr) return VR_OUT_OF_MEMORY;
    format->m_itemObject = item;
    return VR_OK;
}
