#pragma once
// The masked edit control: a row of literal parts it draws itself and input parts, each an embedded text
// box, built from its mask. Every key and character of a part is decided here against the part's
// elements before the text box sees it; the joined text goes to the server after each user change.
#include <cstdint>
#include <string>
#include <vector>

#include "controlbase/CControl.h"
#include "editmask/MaskElements.h"
#include "general/protocol/Properties.h"
#include "general/protocol/WindowTypes.h"
#include "window/CWindowEdit.h"

class CTextBox;

// One part: its elements and text, and for an input part its text box.
struct CEditMaskChild {
    MaskPartDef def;
    std::string text;           // the stored form: empty positions are MASK_EMPTY
    CTextBox* textBox = nullptr;
    std::string shown;          // what the text box was last given, empty positions as the prompt
    Rect rect{0, 0, 0, 0};      // in the mask's client coordinates
    bool complete = false;
    bool IsLabel() const { return def.label; }
};

class CEditMask : public CControl, public CWindowEdit {
public:
    CEditMask();
    ~CEditMask() override;

    uint32_t GetType() const override { return WindowType::EditMask; }
    bool CanHaveFocus() override { return true; }
    bool ErasesBackground() override { return false; }
    bool UsesCommonBorder() override { return false; }
    void PaintNonClient(CCanvas*, const Rect&) override {}
    void AdjustClientRect(Rect&) override {}
    uint32_t ApplyDefinition(const uint8_t* record, uint32_t loadLevel) override;
    uint32_t OnCreate(const uint8_t* record, FormValueReader* reader) override;
    uint32_t SetProperty(uint32_t property, DskParam* value) override;
    uint32_t OnChildEvent(CWindow* child, uint32_t event, DskParam* parameters, DskParam* result) override;
    bool CanLoseFocus(CWindow* newFocus) override;
    void OnKeyDown(uint64_t* key) override;
    void OnChildDestroyed(CWindow* child) override;
    void SetFocus(uint32_t how) override;
    void Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode) override;
    void PaintBorder(CCanvas* canvas, Rect& rect, bool draw, Java::Shape* region) override;
    void ApplyFont(CSkinControl* previous) override;
    void SetFont(CFont* font) override;
    void OnDestroy() override;
    CWindowEdit* AsEdit() override { return this; }
    int64_t OnEditMessage(uint32_t message) override;
    int64_t OnReplaceSelection(int64_t) override { return 0; }
    void ApplyFocusSelection() override {}
    void SetChangedFlag() override { m_firstChange = true; }
    int32_t WantsKey(GuiEventRecord*) override { return 0; }

    // The joined text of the input parts, each empty position as ch (ch 1 keeps the mark).
    std::string ComposeText(char ch) const;
    // A text of the input parts' characters spread over them; nothing changes on a fault.
    uint32_t SpreadText(const std::string& text);
    // The table's way in: a new mask with its font, or the same one re-placed, then the text.
    uint32_t SetMaskAndText(const char* text, const char* mask, CFont* font);
    // A new mask made the editor of a table's cells: a child of the table at the rectangle, with the
    // cell marks and the settings a cell editor takes; the window creation's answer.
    uint32_t AttachToCell(const Rect& rect, CControl* table);
    // The caret put under a point of the outermost window (the table's click), in the input part there;
    // false when no input part lies under it.
    bool HitTestPart(int32_t x, int32_t y);
    // The user's change told to the server and raised as change; answers the change event's result.
    uint32_t NotifyTextChanged();
    // A part's editing key and typed character, decided against its elements.
    uint32_t HandleEditKey(CEditMaskChild& part, uint32_t key);
    uint32_t TypeChar(CEditMaskChild& part, char c);
    // Focus to the next or previous input part, for Right at a part's end and Left at its start.
    bool NextPart(CEditMaskChild& from, uint64_t key);
    bool PrevPart(CEditMaskChild& from, uint64_t key);

    const std::string& GetMask() const { return m_mask; }
    size_t GetPartCount() const { return m_parts.size(); }
    CEditMaskChild& GetPart(size_t index) { return m_parts[index]; }
    CEditMaskChild* FindPart(const CWindow* textBox);
    const MaskLocale& GetLocale() const { return m_locale; }
    bool IsInsertMode() const { return m_insertMode; }
    bool IsReadOnly() const { return m_readOnly; }
    bool IsAutoTab() const { return m_autoTab; }
    bool IsAutoSize() const { return m_autoSize; }
    uint8_t GetSelectionStyle() const { return m_selectionStyle; }
    uint32_t GetLanguageId() const { return m_languageId; }
    char GetPromptCharacter() const { return m_promptCharacter; }
    bool IsFirstChangePending() const { return m_firstChange; }

protected:
    void OnGotFocus() override;
    void OnLoseFocusTo(CWindow* newFocus) override;
    int64_t OnSetFocus(CWindow* previous) override;
    int64_t OnKillFocus(CWindow* next) override;

private:
    // Reads m_mask into parts, made anew or, with keepParts, re-placed; 0 or the mask's fault.
    uint32_t ParseMask(bool keepParts);
    void DropParts();
    // Places the parts by the control's font; the size it asks for when measuring only.
    void LayoutParts(int32_t* measuredWidth, int32_t* measuredHeight);
    void MeasureSample(const std::string& text, int32_t& width, int32_t& height);
    // A part's text stored and shown; with notify, the change told.
    void SetPartText(CEditMaskChild& part, const std::string& text, bool notify);
    // Every part's text box given its text again, as the prompt character shows it now.
    void ShowParts();
    std::string ShownText(const std::string& text) const;
    uint32_t ChangeMaskOrLocale(const std::string& mask, uint32_t languageId);
    void Relayout();
    void SetSelection(CEditMaskChild& part, int32_t start, int32_t end);
    void GetSelection(CEditMaskChild& part, int32_t& start, int32_t& end);
    void PlaceCaret(CEditMaskChild& part, int32_t p);
    void SelectForFocus(CEditMaskChild& part);
    bool HasInputPositions(const CEditMaskChild& part) const;
    void AutoTabFrom(CEditMaskChild& part);
    uint32_t OnPartKeyDown(CEditMaskChild& part, uint64_t& key);
    uint32_t OnPartKeyPress(CEditMaskChild& part, uint64_t& key);
    uint32_t SetTextUser(const char* text);
    void SetInsertMode(bool on);
    void PassBorderToParts();
    CEditMaskChild* FocusedPart();

    std::vector<CEditMaskChild> m_parts;
    std::string m_mask;
    MaskLocale m_locale;
    CTextBox* m_focusPart = nullptr;
    uint32_t m_languageId = 0;
    char m_promptCharacter = '_';
    uint8_t m_selectionStyle = 0;
    bool m_autoSize = true;
    bool m_autoTab = false;
    bool m_insertMode = true;
    bool m_readOnly = false;
    bool m_firstChange = true;
    bool m_heightOrTopGiven = false;
    bool m_mouseFocus = false;
};
