/*
 * Keeps a document's bytes in step with a sorted index of its line starts. Insert and Delete apply
 * an edit through RawInsert or RawDelete and then Record it, while Undo and Redo replay the
 * recorded actions through the same raw pair, which records nothing. The raw pair changes text and
 * styles, shifts the later line starts, lets FixLines rebuild the index around the edit, unstyles
 * the touched lines and then tells the watchers. Markers and lexer states sit in the line entries
 * and handles name a line by its id, so they follow their line when its number changes.
 */
#include "CEditDocument.h"

#include <algorithm>

CEditDocument::CEditDocument()
{
    // Even an empty document has one line, at 0. Ids count from 1, which leaves 0 free to mean no
    // line in DropHandles.
    m_lines.push_back(SLine{0, 0, 0, m_nextLineId++, false});
}

bool CEditDocument::IsLineStartAt(int64_t position) const
{
    if (position == 0)
        return true;
    if (position < 0 || position > Length())
        return false;
    char before = m_text.At(position - 1);
    // A CR directly before an LF ends nothing yet: in "a\r\nb" position 2 is no line start,
    // position 3 is.
    return before == '\n' || (before == '\r' && (position == Length() || m_text.At(position) != '\n'));
}

int64_t CEditDocument::LineStart(int64_t line) const
{
    if (line < 0)
        return 0;
    if (line >= LineCount())
        return Length();
    return m_lines[static_cast<size_t>(line)].start;
}

int64_t CEditDocument::LineEnd(int64_t line) const
{
    int64_t end = LineStart(line + 1);
    int64_t start = LineStart(line);
    // The last line has no line end to strip. The tests against start keep an empty line from
    // reaching into the bytes of the line before it.
    if (line + 1 < LineCount()) {
        if (end - 1 >= start && m_text.At(end - 1) == '\n')
            --end;
        if (end - 1 >= start && m_text.At(end - 1) == '\r')
            --end;
    }
    return end;
}

int64_t CEditDocument::LineOf(int64_t position) const
{
    auto it = std::upper_bound(m_lines.begin(), m_lines.end(), position,
                               [](int64_t value, const SLine& line) { return value < line.start; });
    return std::max<int64_t>(0, (it - m_lines.begin()) - 1);
}

void CEditDocument::MergeLine(size_t from, size_t into)
{
    // The surviving line keeps its own id, state and styled flag. The caller must still take the
    // merged entry out of the index.
    m_lines[into].markers |= m_lines[from].markers;
    for (SHandle& handle : m_handles)
        if (handle.lineId == m_lines[from].id)
            handle.lineId = m_lines[into].id;
}

// Expects the bytes to be changed and the later starts shifted already. It tests each position
// from lo to hi and reuses the entry that starts there, so a line that survives keeps its id,
// markers and state.
void CEditDocument::FixLines(int64_t lo, int64_t hi)
{
    lo = std::max<int64_t>(lo, 0);
    hi = std::min(hi, Length());
    auto first = std::lower_bound(m_lines.begin(), m_lines.end(), lo,
                                  [](const SLine& line, int64_t value) { return line.start < value; });
    size_t begin = static_cast<size_t>(first - m_lines.begin());
    size_t end = begin;
    while (end < m_lines.size() && m_lines[end].start <= hi)
        ++end;
    std::vector<SLine> fixed;
    size_t old = begin;
    for (int64_t p = lo; p <= hi; ++p) {
        while (old < end && m_lines[old].start < p) {
            // A line whose start is gone joins the line before it.
            if (!fixed.empty()) {
                // MergeLine works on two entries of m_lines, but this target is still in fixed, so
                // the merge is done in place.
                fixed.back().markers |= m_lines[old].markers;
                for (SHandle& handle : m_handles)
                    if (handle.lineId == m_lines[old].id)
                        handle.lineId = fixed.back().id;
            } else if (begin > 0) {
                MergeLine(old, begin - 1);
            }
            ++old;
        }
        if (!IsLineStartAt(p))
            continue;
        if (old < end && m_lines[old].start == p)
            fixed.push_back(m_lines[old++]);
        else
            fixed.push_back(SLine{p, 0, -1, m_nextLineId++, false});
    }
    // The loop above has dealt with the entries before hi, so what is left starts at hi itself,
    // where no line may start any more.
    while (old < end) {
        if (!fixed.empty()) {
            fixed.back().markers |= m_lines[old].markers;
            for (SHandle& handle : m_handles)
                if (handle.lineId == m_lines[old].id)
                    handle.lineId = fixed.back().id;
        } else if (begin > 0) {
            MergeLine(old, begin - 1);
        }
        ++old;
    }
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(begin),
                  m_lines.begin() + static_cast<std::ptrdiff_t>(end));
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(begin), fixed.begin(), fixed.end());
}

bool CEditDocument::RawInsert(int64_t position, const char* text, int64_t length)
{
    if (length <= 0)
        return true;
    // The limit is compared by subtraction, so a huge length cannot overflow the sum.
    if (position < 0 || position > Length() || length > MAX_LENGTH - Length())
        return false;
    m_text.Insert(position, text, length);
    // Styles run parallel to the text, one byte for each, so both buffers must change by the same
    // length at the same place.
    m_styles.InsertFill(position, 0, length);
    size_t line = static_cast<size_t>(LineOf(position));
    // With starts 0 and 3, "x\n" put at 3 moves the second line to 5 and FixLines adds a new one
    // at 3. A plain "x" there makes the line longer, and its start stays at 3.
    bool breaks = std::any_of(text, text + length, [](char c) { return c == '\n' || c == '\r'; });
    // Text put before a line's first byte pushes that line, with its markers, down.
    size_t shifted = (m_lines[line].start == position && breaks) ? line : line + 1;
    for (size_t i = shifted; i < m_lines.size(); ++i)
        m_lines[i].start += length;
    // A line start depends on the bytes on both sides of it, so both edges of the insert need a
    // new look: an "x" put between CR and LF makes its own position a line start.
    FixLines(position, position + length + 1);
    Unstyle(LineOf(position), LineOf(position + length));
    for (IDocumentWatcher* watcher : m_watchers)
        watcher->OnInserted(position, length);
    return true;
}

bool CEditDocument::RawDelete(int64_t position, int64_t length)
{
    if (length <= 0)
        return true;
    if (position < 0 || position + length > Length())
        return false;
    m_text.Delete(position, length);
    m_styles.Delete(position, length);
    size_t line = static_cast<size_t>(LineOf(position));
    size_t i = line + 1;
    // With starts 0, 3, 6 and 9, deleting 4 bytes at 2 merges the lines at 3 and 6 into the first,
    // and 9 becomes 5. Merging comes before erasing, because it reads the entry's id and markers.
    while (i < m_lines.size() && m_lines[i].start <= position + length) {
        MergeLine(i, line);
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (; i < m_lines.size(); ++i)
        m_lines[i].start -= length;
    // The deletion may bring a CR and an LF together: "a\rx\ny" without its x loses the line start
    // at 2.
    FixLines(position, position + 1);
    Unstyle(LineOf(position), LineOf(position));
    for (IDocumentWatcher* watcher : m_watchers)
        watcher->OnDeleted(position, length);
    return true;
}

void CEditDocument::Record(bool insert, int64_t position, std::string text, bool typing)
{
    if (!m_recording)
        return;
    // A new edit drops the undone actions. If the save point lay among them it can't be reached
    // again; left at 5 after undoing to 3, it would make the document look saved two edits later.
    m_actions.resize(m_current);
    if (m_savePoint > static_cast<int64_t>(m_current))
        m_savePoint = -1;
    // Typing "a" at 3 and "b" at 4 gives one action "ab" at 3, since 3 + 1 is 4. Text with a line
    // break starts a new action.
    if (typing && insert && m_typingOpen && m_groupDepth == 0 && !m_actions.empty()) {
        SAction& last = m_actions.back();
        if (last.insert && last.typing && last.position + static_cast<int64_t>(last.text.size()) == position &&
            text.find_first_of("\r\n") == std::string::npos) {
            last.text += text;
            return;
        }
    }
    // Outside a group each action gets its own number and is undone alone.
    uint32_t group = m_groupDepth > 0 ? m_openGroup : m_nextGroup++;
    m_actions.push_back(SAction{insert, position, std::move(text), group, typing});
    m_current = m_actions.size();
    m_typingOpen = typing;
}

bool CEditDocument::Insert(int64_t position, const char* text, int64_t length, bool typing)
{
    if (!RawInsert(position, text, length))
        return false;
    if (length > 0)
        Record(true, position, std::string(text, static_cast<size_t>(length)), typing);
    return true;
}

bool CEditDocument::Delete(int64_t position, int64_t length)
{
    if (length <= 0)
        return true;
    if (position < 0 || position + length > Length())
        return false;
    // Undo needs these bytes to put them back, so they are copied before they go.
    std::string removed = m_text.Range(position, length);
    RawDelete(position, length);
    Record(false, position, std::move(removed), false);
    return true;
}

void CEditDocument::BeginGroup()
{
    // Nested groups share the number of the outermost one, so they are undone as one step.
    if (m_groupDepth++ == 0) {
        m_openGroup = m_nextGroup++;
        m_typingOpen = false;
    }
}

void CEditDocument::EndGroup()
{
    // An EndGroup without its BeginGroup is ignored. Typing is closed so that the next character
    // doesn't join the group's last action.
    if (m_groupDepth > 0 && --m_groupDepth == 0)
        m_typingOpen = false;
}

int64_t CEditDocument::Undo()
{
    if (m_current == 0)
        return -1;
    uint32_t group = m_actions[m_current - 1].group;
    int64_t where = -1;
    // Goes backwards, because each position holds for the text as the earlier actions left it.
    // Undoing a delete of 3 bytes at 5 answers 8, the end of the restored text; undoing an insert
    // answers its position.
    while (m_current > 0 && m_actions[m_current - 1].group == group) {
        const SAction& action = m_actions[--m_current];
        if (action.insert)
            RawDelete(action.position, static_cast<int64_t>(action.text.size()));
        else
            RawInsert(action.position, action.text.data(), static_cast<int64_t>(action.text.size()));
        where = action.insert ? action.position : action.position + static_cast<int64_t>(action.text.size());
    }
    m_typingOpen = false;
    return where;
}

int64_t CEditDocument::Redo()
{
    if (m_current >= m_actions.size())
        return -1;
    uint32_t group = m_actions[m_current].group;
    int64_t where = -1;
    // Runs in the recorded order, and the answers are mirrored: a redone insert gives the end of
    // its text, a redone delete its position.
    while (m_current < m_actions.size() && m_actions[m_current].group == group) {
        const SAction& action = m_actions[m_current++];
        if (action.insert)
            RawInsert(action.position, action.text.data(), static_cast<int64_t>(action.text.size()));
        else
            RawDelete(action.position, static_cast<int64_t>(action.text.size()));
        where = action.insert ? action.position + static_cast<int64_t>(action.text.size()) : action.position;
    }
    m_typingOpen = false;
    return where;
}

void CEditDocument::EmptyUndo()
{
    m_actions.clear();
    m_current = 0;
    m_savePoint = 0;
    m_typingOpen = false;
}

uint32_t CEditDocument::Markers(int64_t line) const
{
    return (line >= 0 && line < LineCount()) ? m_lines[static_cast<size_t>(line)].markers : 0;
}

void CEditDocument::SetMarkers(int64_t line, uint32_t mask)
{
    // Replaces the whole mask but leaves the handles alone; DropHandles removes those.
    if (line >= 0 && line < LineCount())
        m_lines[static_cast<size_t>(line)].markers = mask;
}

int CEditDocument::AddMarkerHandle(int64_t line, int marker)
{
    // A bad line or marker answers -1. Real handles count from 1, so HandleAt can answer 0 for
    // none.
    if (line < 0 || line >= LineCount() || marker < 0 || marker > 31)
        return -1;
    m_lines[static_cast<size_t>(line)].markers |= 1u << marker;
    m_handles.push_back(SHandle{m_nextHandle, marker, m_lines[static_cast<size_t>(line)].id});
    return m_nextHandle++;
}

int64_t CEditDocument::LineOfHandle(int handle) const
{
    for (const SHandle& h : m_handles) {
        if (h.handle != handle)
            continue;
        for (size_t i = 0; i < m_lines.size(); ++i)
            if (m_lines[i].id == h.lineId)
                return static_cast<int64_t>(i);
    }
    return -1;
}

int CEditDocument::HandleAt(int64_t line, int marker) const
{
    if (line < 0 || line >= LineCount())
        return 0;
    for (const SHandle& h : m_handles)
        if (h.lineId == m_lines[static_cast<size_t>(line)].id && h.marker == marker)
            return h.handle;
    return 0;
}

void CEditDocument::DeleteHandle(int handle)
{
    // The line must be looked up before the erase, since LineOfHandle searches the same list.
    int64_t line = LineOfHandle(handle);
    auto it = std::find_if(m_handles.begin(), m_handles.end(), [&](const SHandle& h) { return h.handle == handle; });
    if (it == m_handles.end())
        return;
    int marker = it->marker;
    m_handles.erase(it);
    // The same marker can have several handles on one line, so its bit goes with the last of them.
    if (line >= 0 && HandleAt(line, marker) == 0)
        m_lines[static_cast<size_t>(line)].markers &= ~(1u << marker);
}

void CEditDocument::DropHandles(int64_t line, int marker)
{
    // A negative line matches handles on all lines; one past the end gets id 0, which matches
    // none. The marker masks stay as they are.
    uint32_t id = (line >= 0 && line < LineCount()) ? m_lines[static_cast<size_t>(line)].id : 0;
    std::erase_if(m_handles, [&](const SHandle& h) {
        return (line < 0 || h.lineId == id) && (marker < 0 || h.marker == marker);
    });
}

int32_t CEditDocument::LineState(int64_t line) const
{
    return (line >= 0 && line < LineCount()) ? m_lines[static_cast<size_t>(line)].state : 0;
}

void CEditDocument::SetLineState(int64_t line, int32_t state)
{
    if (line >= 0 && line < LineCount())
        m_lines[static_cast<size_t>(line)].state = state;
}

void CEditDocument::AddWatcher(IDocumentWatcher* watcher)
{
    // The list holds plain pointers, so a watcher must be removed before it is destroyed.
    m_watchers.push_back(watcher);
}

void CEditDocument::RemoveWatcher(IDocumentWatcher* watcher)
{
    std::erase(m_watchers, watcher);
}

bool CEditDocument::LineStyled(int64_t line) const
{
    return line >= 0 && line < LineCount() && m_lines[static_cast<size_t>(line)].styled;
}

void CEditDocument::SetLineStyled(int64_t line, bool styled)
{
    if (line >= 0 && line < LineCount())
        m_lines[static_cast<size_t>(line)].styled = styled;
}

void CEditDocument::Unstyle(int64_t first, int64_t last)
{
    // The line before may end in a CR that the edit joined to an LF.
    first = std::max<int64_t>(0, first - 1);
    for (int64_t line = first; line <= last && line < LineCount(); ++line)
        m_lines[static_cast<size_t>(line)].styled = false;
    m_firstUnstyled = std::min(m_firstUnstyled, first);
}

void CEditDocument::UnstyleAll()
{
    for (SLine& line : m_lines)
        line.styled = false;
    m_firstUnstyled = 0;
}
