#pragma once
// A document: its bytes and their styles, the index of its lines, the marker masks and lexer states that
// belong to each line and move with it, and the undo history in groups. Several views may share one
// document (coupled editors); each is told of every edit through its watcher.
#include "CGapBuffer.h"

#include <cstdint>
#include <string>
#include <vector>

class IDocumentWatcher {
public:
    virtual void OnInserted(int64_t position, int64_t length) = 0;
    virtual void OnDeleted(int64_t position, int64_t length) = 0;

protected:
    ~IDocumentWatcher() = default;
};

class CEditDocument {
public:
    // Texts beyond this are refused.
    static constexpr int64_t MAX_LENGTH = int64_t(1) << 28;

    CEditDocument();

    int64_t Length() const { return m_text.Length(); }
    char CharAt(int64_t position) const { return m_text.At(position); }
    std::string Range(int64_t position, int64_t length) const { return m_text.Range(position, length); }
    std::string Text() const { return m_text.Range(0, Length()); }
    uint8_t StyleAt(int64_t position) const { return static_cast<uint8_t>(m_styles.At(position)); }
    void SetStyle(int64_t position, uint8_t style) { m_styles.Set(position, static_cast<char>(style)); }

    // Edits, recorded for undo unless recording is off; false for a text over MAX_LENGTH or a bad place.
    // A typed insert joins the previous typed insert that it continues into one undo step.
    bool Insert(int64_t position, const char* text, int64_t length, bool typing = false);
    bool Delete(int64_t position, int64_t length);

    // Lines: a line ends after CR LF, a lone CR or a lone LF.
    int64_t LineCount() const { return static_cast<int64_t>(m_lines.size()); }
    int64_t LineStart(int64_t line) const;            // Length() past the last line
    int64_t LineEnd(int64_t line) const;              // before its line end
    int64_t LineOf(int64_t position) const;
    bool IsLineStartAt(int64_t position) const;       // from the bytes, not the index

    // Markers 0-31 by line.
    uint32_t Markers(int64_t line) const;
    void SetMarkers(int64_t line, uint32_t mask);
    int AddMarkerHandle(int64_t line, int marker);    // the handle, kept while its line lives
    int64_t LineOfHandle(int handle) const;           // -1 when gone
    int HandleAt(int64_t line, int marker) const;     // 0 none
    void DeleteHandle(int handle);
    void DropHandles(int64_t line, int marker);       // -1 every marker

    // Lexer state at the start of each line, whether its styles are known, and the first line whose are not.
    int32_t LineState(int64_t line) const;
    void SetLineState(int64_t line, int32_t state);
    bool LineStyled(int64_t line) const;
    void SetLineStyled(int64_t line, bool styled);
    int64_t FirstUnstyled() const { return m_firstUnstyled; }
    void SetFirstUnstyled(int64_t line) { m_firstUnstyled = line; }
    void UnstyleAll();

    // Undo history.
    void BeginGroup();
    void EndGroup();
    void BreakTyping() { m_typingOpen = false; }
    bool CanUndo() const { return m_current > 0; }
    bool CanRedo() const { return m_current < m_actions.size(); }
    // The place of the change undone or redone, or -1 when there was none.
    int64_t Undo();
    int64_t Redo();
    void EmptyUndo();
    void SetRecording(bool on) { m_recording = on; }
    bool IsModified() const { return m_savePoint != static_cast<int64_t>(m_current); }
    void SetSavePoint() { m_savePoint = static_cast<int64_t>(m_current); }
    void SetModified() { m_savePoint = -1; }

    void AddWatcher(IDocumentWatcher* watcher);
    void RemoveWatcher(IDocumentWatcher* watcher);

private:
    struct SLine {
        int64_t start;
        uint32_t markers;
        int32_t state;
        uint32_t id;
        bool styled;
    };
    struct SHandle {
        int handle;
        int marker;
        uint32_t lineId;
    };
    struct SAction {
        bool insert;
        int64_t position;
        std::string text;
        uint32_t group;
        bool typing;
    };

    bool RawInsert(int64_t position, const char* text, int64_t length);
    bool RawDelete(int64_t position, int64_t length);
    void Record(bool insert, int64_t position, std::string text, bool typing);
    // Recomputes the line starts from lo to hi after the bytes there changed.
    void FixLines(int64_t lo, int64_t hi);
    void MergeLine(size_t from, size_t into);
    void Unstyle(int64_t first, int64_t last);

    CGapBuffer m_text;
    CGapBuffer m_styles;
    std::vector<SLine> m_lines;
    std::vector<SHandle> m_handles;
    uint32_t m_nextLineId = 1;
    int m_nextHandle = 1;
    int64_t m_firstUnstyled = 0;

    std::vector<SAction> m_actions;
    size_t m_current = 0;
    int64_t m_savePoint = 0;
    uint32_t m_nextGroup = 1;
    uint32_t m_openGroup = 0;
    int m_groupDepth = 0;
    bool m_typingOpen = false;
    bool m_recording = true;

    std::vector<IDocumentWatcher*> m_watchers;
};
