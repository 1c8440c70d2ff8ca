#pragma once
// One level of a table's formatting (cell, row, column or sheet). A record exists only once the server set
// a value other than the inherit value at that level; a fresh record holds every inherit value.
#include <cstdint>

#include "general/ResultCodes.h"

class CFont;
class CInUsePic;

constexpr uint32_t kCellColorInherit = 0x80000000u;
constexpr uint8_t kTriStateInherit = 2;
constexpr uint8_t kMarginInherit = 255;

// Input types of a cell.
constexpr uint8_t kInputText = 0;
constexpr uint8_t kInputCheckBox = 1;
constexpr uint8_t kInputTextBox = 2;
constexpr uint8_t kInputComboBox = 3;
constexpr uint8_t kInputUnsignedNumber = 4;
constexpr uint8_t kInputInherit = 5;
constexpr uint8_t kInputSignedNumber = 6;
constexpr uint8_t kInputEditMask = 7;
constexpr uint8_t kInputNone = 9;

// The 14-byte item object of property 1840: an 8-byte value, a 32-bit word and a 16-bit word.
struct CTableItemObject {
    uint64_t value = 0;
    uint32_t word = 0;
    uint16_t kind = 0;
    bool operator==(const CTableItemObject&) const = default;
};

class CTableCellFormat {
public:
    uint32_t m_backColor = kCellColorInherit;
    uint32_t m_cellControl = 0;
    char* m_comboList = nullptr;
    char* m_editMask = nullptr;
    CFont* m_font = nullptr;  // one use held
    uint32_t m_foreColor = kCellColorInherit;
    CInUsePic* m_picture = nullptr;  // one reference held
    CTableItemObject m_itemObject;
    int16_t m_comboIndex = -1;
    int16_t m_maxLength = 0;
    int16_t m_decimals = 0;
    uint8_t m_alignment = 0;
    uint8_t m_gridBottom = kTriStateInherit;
    uint8_t m_gridRight = kTriStateInherit;
    uint8_t m_inputType = kInputInherit;
    uint8_t m_marginBottom = kMarginInherit;
    uint8_t m_marginLeft = kMarginInherit;
    uint8_t m_marginRight = kMarginInherit;
    uint8_t m_marginTop = kMarginInherit;
    uint8_t m_mergeCells = 0;
    uint8_t m_partialTextIndication = kTriStateInherit;
    uint8_t m_wordWrap = kTriStateInherit;
    uint8_t m_enabled = 1;
    uint8_t m_hotCell = 0;

    // Puts every field back to its inherit value, dropping what the record holds.
    void Init();
    // Frees the texts, drops the font's use and releases the picture.
    void Release();
    // Releases the holder's record, frees it and clears the reference.
    static void Delete(CTableCellFormat** holder);
    // The holder's record, made when there is none; none without memory.
    static CTableCellFormat* Make(CTableCellFormat** holder);

    // Create-or-set: nothing is made while the holder has no record and the value is the inherit value;
    // 14001 when the record or a text copy cannot be made.
    template <typename T>
    static VRESULT SetField(CTableCellFormat** holder, T CTableCellFormat::*field, T value);
    static VRESULT SetComboList(CTableCellFormat** holder, const char* text);
    static VRESULT SetEditMask(CTableCellFormat** holder, const char* text);
    // The record takes one use of the font (none clears the level's font).
    static VRESULT SetFont(CTableCellFormat** holder, CFont* font);
    // The record takes one reference to the picture, releasing its old one first.
    static VRESULT SetPicture(CTableCellFormat** holder, CInUsePic* picture);
    static VRESULT SetItemObject(CTableCellFormat** holder, const CTableItemObject& item);

    CTableCellFormat() = default;
    CTableCellFormat(const CTableCellFormat&) = delete;
    CTableCellFormat& operator=(const CTableCellFormat&) = delete;

private:
    static VRESULT SetText(CTableCellFormat** holder, char* CTableCellFormat::*field, const char* text);
};

// The values of a fresh record.
extern const CTableCellFormat g_inheritCellFormat;

template <typename T>
VRESULT CTableCellFormat::SetField(CTableCellFormat** holder, T CTableCellFormat::*field, T value) {
    if (*holder == nullptr && value == g_inheritCellFormat.*field) return VR_OK;
    CTableCellFormat* format = Make(holder);
    if (format == nullptr) return VR_OUT_OF_MEMORY;
    format->*field = value;
    return VR_OK;
}
