#pragma once
// Form definition records as the server writes them for request 138: built whole from a table of header
// fields, the typed values, the menu bytes and the control records, so that a test names every field by
// its offset.
#include <cstdint>
#include <string>
#include <vector>

#include "peer/ServerRecords.h"

#include "general/protocol/WindowTypes.h"

// A little-endian field of 1, 2 or 4 bytes at an offset.
struct FormField {
    uint32_t offset;
    uint32_t size;
    uint32_t value;
};

// The typed values: absent ('$'), a nul-terminated string (25), a binary value (11, native-order length).
Bytes FormAbsent();
Bytes FormString(const std::string& text);
Bytes FormBinary(const Bytes& bytes);
// The six values of a form (caption, name, skinCategoryName, mouseCursor, icon, backBrush) all absent.
Bytes FormValuesAbsent();

struct FormRecordSpec {
    // Written after the sizes the builder works out, so a field here overrides them (the values' end at 0,
    // the menu size at 54, the control size at 58).
    std::vector<FormField> header;
    Bytes values = FormValuesAbsent();
    Bytes menu;
    std::vector<Bytes> controls;
};
Bytes FormDefinitionRecord(const FormRecordSpec& spec);

// A control record of the given length (at least the 90-byte common part) with its type at 89, flags at
// 72, parent index at 36 and object id at 56, then further fields.
Bytes ControlDefinitionRecord(uint8_t type, uint16_t flags = 0, uint32_t parentIndex = 0, uint32_t objectId = 0,
                              uint32_t length = 90, const std::vector<FormField>& fields = {});

// Writes a field into bytes that hold it.
void PutFormField(Bytes& bytes, const FormField& field);

// The 14 common typed values of a control record: its name, font name, skin category and caption as
// strings (absent when empty), the rest absent.
Bytes ControlCommonValues(const std::string& caption = "", const std::string& name = "");

// A control of a form as a table of its fields: the common part in pixels (no design metrics), the
// class's own fields from offset 90 up to its fixed size (label, progress bar and check box 94, button 96, picture
// 103, text box 107, scroll bar 110), the common typed values and then the class's own (a button's three absent pictures unless given).
struct ControlSpec {
    // Window types and flags.
    static constexpr uint8_t kButton = WindowType::Button;
    static constexpr uint8_t kCheckBox = WindowType::CheckBox;
    static constexpr uint8_t kComboBox = WindowType::ComboBox;
    static constexpr uint8_t kFolder = WindowType::Folder;
    static constexpr uint8_t kFrame = WindowType::Frame;
    static constexpr uint8_t kGroupBox = WindowType::GroupBox;
    static constexpr uint8_t kHScrollBar = WindowType::HorzScrollBar;
    static constexpr uint8_t kLabel = WindowType::Label;
    static constexpr uint8_t kOption = WindowType::OptionButton;
    static constexpr uint8_t kListBox = WindowType::ListBox;
    static constexpr uint8_t kPicture = WindowType::Picture;
    static constexpr uint8_t kSheet = WindowType::Sheet;
    static constexpr uint8_t kStatusLine = WindowType::StatusLine;
    static constexpr uint8_t kTable = WindowType::Table;
    static constexpr uint8_t kTextBox = WindowType::TextBox;
    static constexpr uint8_t kVScrollBar = WindowType::VertScrollBar;
    static constexpr uint8_t kCodeEditor = WindowType::CodeEditor;
    static constexpr uint8_t kProgressBar = WindowType::ProgressBar;
    static constexpr uint8_t kMaskedButton = WindowType::MaskedPictureButton;
    static constexpr uint8_t kEditMask = WindowType::EditMask;
    static constexpr uint8_t kRichText = WindowType::RichText;
    static constexpr uint8_t kDockBar = WindowType::DockBar;
    static constexpr uint8_t kDockContainer = WindowType::DockContainer;
    static constexpr uint16_t kEnabled = 0x0001;
    static constexpr uint16_t kTabStop = 0x0200;
    static constexpr uint16_t kVisible = 0x0400;
    static constexpr uint16_t kParentByIndex = 0x1000; // the parent is the record at field 36

    uint8_t type = kLabel;
    uint32_t objectId = 0;
    int16_t left = 0, top = 0, width = 0, height = 0;
    uint16_t flags = kEnabled | kVisible;
    uint32_t backColor = 0x80000000; // inherit
    uint32_t foreColor = 0x80000000;
    int32_t tabIndex = 0;
    std::string caption;
    std::string name;
    std::vector<FormField> fields; // written last, so they override the above
    Bytes classValues;             // after the common values; empty: the class's absent ones
};
uint32_t ControlFixedSize(uint8_t type);
Bytes ControlRecord(const ControlSpec& spec);

// A menu record (a form's menu section, request 55, method 83) as a table of its fields: level, standard
// command, command word, thresholds, shortcut, event byte and state bytes, then the name, caption and
// picture (each absent when empty); fields written last override the rest, the length at 0 too.
struct MenuSpec {
    uint32_t level = 1;
    int32_t standardCommand = 0;
    uint16_t command = 0;
    int32_t enabledThreshold = 0, visibleThreshold = 0;
    uint8_t modifiers = 0, events = 0, key = 0;
    bool checked = false, enabled = true, hasSubItems = false, visible = true, windowList = false;
    std::string name{}, caption{};
    Bytes picture{};
    std::vector<FormField> fields{};
};
Bytes MenuRecord(const MenuSpec& spec);
// The records one after the other, as a menu section holds them.
Bytes MenuSection(const std::vector<MenuSpec>& items);

// A top-level form as a table of its fields: object id, place on the screen in pixels, client size,
// back colour, border style (1 single), flags (control box and enabled unless given), caption and name,
// and its controls; header fields written last override the rest.
struct FormSpec {
    uint32_t objectId = 0;
    int16_t left = 0, top = 0, clientWidth = 0, clientHeight = 0;
    uint32_t backColor = 0x8000000F;
    uint8_t borderStyle = 1;
    uint16_t flags = 0x0002 | 0x0004;
    uint32_t eventMask = 0xFFFFFFFF, eventMaskHigh = 0xFFFFFFFF;
    std::string caption;
    std::string name;
    std::vector<ControlSpec> controls;
    std::vector<FormField> header;
    Bytes menu;
};
Bytes FormRecord(const FormSpec& spec);

// The server's requests to forms, each a whole message body at the depth the client is at: request 138
// to the application (the record as a platform binary, an empty output), 14 show (option 1 modal), 64 set
// property (its one value: no second one follows), 3 get property (the first value an out value of the
// format, in which the client answers), 17 unload (a boolean output).
Bytes CreateFormRequest(uint8_t depth, uint32_t applicationId, const Bytes& record);
Bytes ShowFormRequest(uint8_t depth, uint32_t formId, bool modal);
Bytes SetPropertyRequest(uint8_t depth, uint32_t objectId, uint16_t property, const Bytes& value);
Bytes GetPropertyRequest(uint8_t depth, uint32_t objectId, uint16_t property, uint16_t format);
Bytes UnloadFormRequest(uint8_t depth, uint32_t formId);
