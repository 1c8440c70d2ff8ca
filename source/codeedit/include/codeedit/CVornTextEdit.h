#pragma once
// The code editor: a control whose document, styles, markers and undo history live in an instance of the
// editing library. The control makes the instance, hands it the server's properties as numbered requests,
// lends it drawing surfaces and services through its callback, feeds it paint, keys, mouse and scrolling,
// and tells the server what changed.
#include <cstdint>
#include <string>
#include <vector>

#include "controlbase/CControl.h"
#include "general/protocol/WindowTypes.h"
#include "vrnedit/VrnEdit.h"

class CCanvas;
class CFont;

class CVornTextEdit : public CControl {
public:
    CVornTextEdit();
    ~CVornTextEdit() override;

    uint32_t GetType() const override { return WindowType::CodeEditor; }
    bool CanHaveFocus() override { return true; }
    bool NeedsPaintClip() override { return true; }
    bool ErasesBackground() override { return false; }
    bool WantsTabKey(uint32_t) override { return false; }
    int32_t GetClientScroll(int32_t) const override { return 0; }
    uint32_t GetDefinitionSize() override { return DEFINITION_SIZE; }

    uint32_t ApplyDefinition(const uint8_t* record, uint32_t loadLevel) override;
    uint32_t OnCreate(const uint8_t* record, FormValueReader* reader) override;
    uint32_t SetProperty(uint32_t property, DskParam* value) override;
    uint32_t GetProperty(uint32_t property, DskParam* value) override;
    void Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode) override;
    int64_t OnSetFocus(CWindow* previous) override;
    int64_t OnKillFocus(CWindow* next) override;
    void OnKeyDown(uint64_t* key) override;
    void OnChar(uint64_t* key) override;
    void OnMouseMessage(uint32_t message, uint64_t keys, int32_t x, int32_t y) override;
    int64_t OnScroll(int32_t bar, int32_t code, int32_t position, int32_t count) override;
    void OnTimer(uint32_t timerId) override;
    void OnSizeChanged(int32_t kind) override;

    // The host callback the library draws and asks through.
    static uint32_t ScintillaCallback(void* handle, void* control, uint32_t service, DskParam* params,
                                      DskParam* result);
    // A request to the instance: 0 when the library is not usable, else its answer (kept as the last).
    uint32_t LibraryCall(uint32_t request, uint32_t wParam, uint64_t* block = nullptr, int32_t* result = nullptr);
    // A request that answers only a value.
    int32_t LibraryValue(uint32_t request);
    // 1 when the library is usable, else the code that made it unusable.
    uint32_t GetLibraryState() const { return m_libraryState; }
    bool IsLibraryUsable() const { return m_libraryState == 1 && m_pHandle; }
    uint32_t GetEolMode() const { return m_eolMode; }
    void* GetHandle() const { return m_pHandle; }

    // The state poll and the change report of the library's edits.
    void ReportStateChanges();
    void ReportModified();
    uint32_t CallMethod(uint32_t method, DskParam* in, DskParam* out) override;

    // Files by name, through the OS library's file class (never a shell); result codes.
    uint32_t LoadFromFile(const char* name);
    uint32_t SaveToFile(const char* name);
    // Mode 1-4 with a text: request 67; an empty text sends nothing.
    uint32_t PutText(uint32_t mode, const char* text);
    // Key bindings: key 0 removes them all; no text (or event 0) removes the key's.
    uint32_t BindKeyToText(uint32_t key, const char* text);
    uint32_t BindKeyToEvent(uint32_t key, uint32_t event);
    std::string GetKeyMapText();

    // The key's binding to a text or an event: 15610 when the key was handled.
    uint32_t InsertBoundText(uint32_t key, uint32_t modifiers);
    uint32_t FireKeyEvent(uint32_t key, uint32_t modifiers);
    // Notice 32 to the server: the code, the value.
    void RaiseEditorEvent(uint32_t code, int32_t value);

    // The status labels of the form that show the caret's line and column, the overtype mode and the
    // lock keys; the refresh is the state poll followed by their update.
    uint32_t SetStatuslineLabels(DskParam* items);
    void UpdateLinkedLabels();
    void Refresh();
    // Two editors coupled so that the partner's display follows this one; 0 uncouples.
    uint32_t SetLinkedDisplay(uint32_t partnerId);
    void ClearLinkedDisplay();
    uint32_t GetPartnerId() const { return m_partnerId; }

    static constexpr uint32_t DEFINITION_SIZE = 123;
    static constexpr int CANVAS_REFS = 11;
    static constexpr size_t CONVERSION_BUFFER = 8200;

private:
    struct SCanvasRef {
        CCanvas* canvas = nullptr;
        int32_t left = 0;
        int32_t top = 0;
        int32_t right = 0;
        int32_t bottom = 0;
        int32_t copyOf = 0;
        uint32_t pixmapId = 0;
        uint32_t pixmapKind = 0;
        uint32_t back = 0;
        uint32_t fore = 0;
        bool inUse = false;
        bool main = false;
    };

    uint32_t Serve(uint32_t service, DskParam* params, DskParam* result);
    uint32_t ServeShapes(uint32_t service, DskParam* params, DskParam* result);
    uint32_t ServeTexts(uint32_t service, DskParam* params, DskParam* result);
    // A UTF-8 text as single bytes in the conversion buffer (low 8 bits of each code point).
    const char* ToSingleBytes(const char* utf8);
    // The code editor of this application with that server object id, or null.
    CVornTextEdit* FindEditor(uint32_t objectId) const;
    int32_t AllocCanvasRef(int32_t copyOf);
    void ReleaseCanvasRef(int32_t index);
    // The canvas of a drawable reference with its area as the clip; null when it draws nothing.
    CCanvas* GetCanvas(int32_t index);
    void SetupScrollBars();
    uint32_t PropertyGet(uint32_t property, DskParam* value, bool& handled);
    uint32_t PropertySet(uint32_t property, DskParam* value, bool& handled);
    uint32_t KeyRequest(uint32_t key, uint32_t modifiers);
    // A text of the library in two calls, the buffer in slot 0 and its capacity in slot 1.
    uint32_t FetchText(uint32_t request, uint32_t wParam, std::string& text);
    // Groups of methods; handled tells whether the number was the group's, passed whether its items were
    // accepted (and the refresh is due).
    uint32_t CallQueryMethod(uint32_t method, DskParam* in, DskParam* out, bool& handled, bool& passed);
    uint32_t CallMarkerMethod(uint32_t method, DskParam* in, DskParam* out, bool& handled, bool& passed);
    uint32_t CallStyleMethod(uint32_t method, DskParam* in, DskParam* out, bool& handled, bool& passed);
    uint32_t CallCouplingMethod(uint32_t method, DskParam* in, DskParam* out, bool& handled, bool& passed);

    struct STextBinding {
        uint32_t key;
        std::string text;
        bool hasText;
    };
    struct SEventBinding {
        uint32_t key;
        uint32_t event;
    };

    std::vector<STextBinding> m_textBindings;
    std::vector<SEventBinding> m_eventBindings;
    void* m_pHandle = nullptr;
    CFont* m_pDrawFont = nullptr;
    uint32_t m_lastResult = 0;
    uint32_t m_pixmapCounter = 0;
    uint32_t m_eolMode = 0;
    uint32_t m_lastKey = 0;
    bool m_firstChangePending = true;
    bool m_readOnly = false;
    bool m_keyConsumed = false;
    bool m_reportsSuppressed = false;
    bool m_modifiedOverride = false;
    bool m_invalidationPending = false;
    bool m_caretFinder = false;
    bool m_notifyAllKeystrokes = false;
    uint32_t m_libraryState = 0;
    SCanvasRef m_refs[CANVAS_REFS];
    int32_t m_originX = 0;
    int32_t m_originY = 0;
    int32_t m_clipLeft = 0;
    int32_t m_clipTop = 0;
    int32_t m_clipRight = -1;
    int32_t m_clipBottom = -1;
    int32_t m_cached[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    uint32_t m_partnerId = 0;
    // Line/column (prefix, middle, suffix), overtype (insert, overtype), Num, Scroll and Caps Lock (on, off).
    struct SLinkedLabel {
        uint32_t id = 0;
        std::string texts[3];
    };
    static constexpr int LINKED_LABELS = 5;
    static constexpr size_t LABEL_TEXT = 11;
    SLinkedLabel m_labels[LINKED_LABELS];
    char m_conversion[CONVERSION_BUFFER + 1] = {};
    const CVornTextEdit* m_pSelf = nullptr;
};
