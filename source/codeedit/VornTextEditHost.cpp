// The host callback of the code editor: the services the editing library draws, measures and asks
// through, and the table of canvas references it draws on.
#include "codeedit/CVornTextEdit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cfont/CFont.h"
#include "form/CForm.h"
#include "general/ResultCodes.h"
#include "guiObjects/CCanvas.h"
#include "guiObjects/ScreenServices.h"
#include "applic/WindowTimers.h"
#include "vomos/XHeap.h"
#include "vomutil/DskParam.h"
#include "window/CWindowScrollBar.h"
#include "window/WindowPeers.h"
#include "applic/CApplication.h"
#include "general/protocol/WindowTypes.h"
#include "vrnedit/VrnEditRequests.h"
#include "VornTextEditItems.h"

namespace {

constexpr uint32_t SERVICE_COUNT = 47;
// Services 37 and 45 accept only these two timer ids, so the library cannot stop or replace
// another timer of the window.
constexpr uint32_t TIMER_LIBRARY_1 = 1013;
constexpr uint32_t TIMER_LIBRARY_2 = 1014;
// The notices of the library are this base plus a small number: service 14 raises base + 2, for
// example.
constexpr uint32_t NOTICE_BASE = 0x80001000;
constexpr uint32_t CURSOR_LIBRARY_ARROW = 16;    // the library's own arrow: the custom cursor
constexpr uint32_t CURSOR_LIBRARY_DEFAULT = 17;
constexpr uint8_t MOUSE_POINTER_CUSTOM = 31;
constexpr uint32_t CUSTOM_CURSOR = 56;
constexpr uint32_t HIT_CLIENT = 1;

// The partner display record of the library: three values and two flags.
struct SPartnerDisplay {
    // Service 18 copies this record byte for byte from the library's memory, so the order and
    // widths of the fields must match the library's own.
    uint32_t firstLine;
    uint32_t xOffset;
    uint32_t caretLine;
    // A value counts only if its flag is set: scroll covers firstLine and xOffset, caret covers
    // caretLine.
    uint8_t scroll;
    uint8_t caret;
};

// The line-end conversion of the clipboard texts; counts only without an output.
size_t ConvertLineEnds(const char* in, size_t length, uint32_t mode, char* out, size_t room)
{
    // Modes other than 1 and 2 give CR LF.
    const char* eol = mode == 1 ? "\r" : mode == 2 ? "\n" : "\r\n";
    size_t written = 0;
    for (size_t i = 0; i < length && in[i]; ++i) {
        const char* piece = &in[i];
        size_t n = 1;
        if (in[i] == '\r' || in[i] == '\n') {
            if (in[i] == '\r' && i + 1 < length && in[i + 1] == '\n')
                ++i;
            piece = eol;
            n = std::strlen(eol);
        }
        // One byte is kept for the nul, and a line end is written whole or not at all. With a room
        // of 4, "ab LF" in CR LF mode stops after "ab", since 2 + 2 + 1 is more than 4.
        if (out && written + n + 1 > room)
            break;
        if (out)
            std::memcpy(out + written, piece, n);
        written += n;
    }
    if (out && room > 0)
        out[std::min(written, room - 1)] = '\0';
    // The nul is not counted, so a caller that sizes a buffer from this must add one byte.
    return written;
}

} // namespace

// Entry point for the library, which knows only a plain function and a control pointer. The checks
// tie the call to a living editor and its own handle before Serve gets it.
uint32_t CVornTextEdit::ScintillaCallback(void* handle, void* control, uint32_t service, DskParam* params,
                                          DskParam* result)
{
    auto* editor = static_cast<CVornTextEdit*>(control);
    if (!editor)
        return VR_VTE_NO_CONTROL;
    // A living editor holds its own address in m_pSelf; any other value is answered as a control
    // that is gone.
    if (editor->m_pSelf != editor)
        return VR_VTE_CONTROL_GONE;
    // While m_pHandle is still null any handle passes, so services can be used before the editor
    // has stored its handle.
    if (handle != editor->m_pHandle && editor->m_pHandle)
        return VR_VTE_BAD_HANDLE;
    if (service < 1 || service > SERVICE_COUNT)
        return VR_VTE_BAD_SERVICE;
    return editor->Serve(service, params, result);
}

// Takes the first free entry from index 2 on and clears what its last use left there. Indexes 0
// and 1 are not given out, and -1 means the table is full.
int32_t CVornTextEdit::AllocCanvasRef(int32_t copyOf)
{
    for (int32_t index = 2; index < CANVAS_REFS; ++index) {
        SCanvasRef& ref = m_refs[index];
        if (ref.inUse)
            continue;
        ref = SCanvasRef{};
        ref.inUse = true;
        ref.copyOf = copyOf;
        return index;
    }
    return -1;
}

void CVornTextEdit::ReleaseCanvasRef(int32_t index)
{
    if (index < 1 || index >= CANVAS_REFS || m_refs[index].main)
        return;
    // Copies have no canvas of their own, so they end with their base. Otherwise they would refer
    // to an index that the next allocation may give to something else.
    if (m_refs[index].copyOf == 0)
        for (int32_t other = 2; other < CANVAS_REFS; ++other)
            if (other != index && m_refs[other].inUse && m_refs[other].copyOf == index)
                m_refs[other] = SCanvasRef{};
    m_refs[index] = SCanvasRef{};
}

// Gives the canvas to draw on with its clip already set, or null when nothing is to be drawn. The
// clip is set anew on each call, because a reference and its copies share one canvas but have
// their own areas.
CCanvas* CVornTextEdit::GetCanvas(int32_t index)
{
    if (index < 1 || index >= CANVAS_REFS || !m_refs[index].inUse)
        return nullptr;
    SCanvasRef& ref = m_refs[index];
    // The canvas comes from the base, the area from the reference itself. Only one step is
    // followed, so a copy needs a base that holds a canvas.
    SCanvasRef& base = ref.copyOf > 0 && ref.copyOf < CANVAS_REFS ? m_refs[ref.copyOf] : ref;
    // A reference that stands for a pixmap has no drawing here; its services only note the
    // colours.
    if (!base.canvas || base.pixmapId != 0)
        return nullptr;
    Rect clip{m_clipLeft, m_clipTop, m_clipRight, m_clipBottom};
    // A right edge of 0 means no area is set, and the whole paint clip applies. Otherwise the two
    // are intersected: with origin 10, an area from 5 to 50 becomes 15 to 60, and a clip from 0 to
    // 40 leaves 15 to 40.
    if (ref.right >= 1) {
        clip.left = std::max(clip.left, ref.left + m_originX);
        clip.top = std::max(clip.top, ref.top + m_originY);
        clip.right = std::min(clip.right, ref.right + m_originX);
        clip.bottom = std::min(clip.bottom, ref.bottom + m_originY);
    }
    base.canvas->SetClipRect(clip);
    return base.canvas;
}

uint32_t CVornTextEdit::Serve(uint32_t service, DskParam* params, DskParam* result)
{
    CItems items(params);
    uint32_t answer = VR_OK;
    // The library counts from its own origin; drawing needs the editor's offset on the canvas
    // added.
    auto at = [&](Rect r) {
        r.left += m_originX;
        r.right += m_originX;
        r.top += m_originY;
        r.bottom += m_originY;
        return r;
    };
    // Tests the range only, which is enough to index m_refs. Whether the entry is in use is left
    // to GetCanvas.
    auto refOk = [&](uint32_t i) { return items.Int(i) >= 1 && items.Int(i) < CANVAS_REFS; };
    switch (service) {
    case 2: {  // the clipboard's text
        if ((answer = items.Check("TII")) != VR_OK)
            return answer;
        std::string text;
        if (char* copied = CopyStringFromClipboard()) {
            text = copied;
            // The copied text belongs to this code and comes from the private heap, so it must go
            // back there once the string holds it.
            vosPrivateHeap().free(copied);
        }
        int32_t size = items.Int(1);
        // The first pass only counts, which answers a request without a buffer: "a LF b" in CR LF
        // mode gives 4. With a buffer the result is what was really written, without the nul.
        size_t length = ConvertLineEnds(text.c_str(), text.size(), m_eolMode, nullptr, 0);
        if (size >= 1 && items.Text(0))
            length = ConvertLineEnds(text.c_str(), text.size(), m_eolMode, items.Text(0), static_cast<size_t>(size));
        return SetResultInteger(result, static_cast<int32_t>(length));
    }
    case 3: {  // a text to the clipboard with LF line ends
        if ((answer = items.Check("TIB")) != VR_OK)
            return answer;
        const char* text = items.Text(0);
        int32_t length = items.Int(1);
        // The nul must stand exactly at the given length.
        if (!text || length < 0 || text[length] != '\0')
            return VR_VTE_OUT_OF_RANGE;
        // LF line ends cannot make the text longer, so its length plus one byte for the nul is
        // enough. The resize then cuts off what CR LF pairs saved.
        std::string converted(static_cast<size_t>(length) + 1, '\0');
        size_t n = ConvertLineEnds(text, static_cast<size_t>(length), 2, converted.data(), converted.size());
        converted.resize(n);
        CopyStringToClipboard(converted.c_str());
        return VR_OK;
    }
    case 5: {  // a canvas reference
        if (!params || params->header.format != DSK_FMT_INTEGER)
            return VR_VTE_WRONG_ITEM;
        int32_t copyOf = static_cast<int32_t>(params->body.integer);
        if (copyOf < 0 || copyOf >= CANVAS_REFS)
            return VR_VTE_OUT_OF_RANGE;
        // A copyOf of 0 asks for a reference of its own, any other value for a copy of that entry.
        int32_t index = AllocCanvasRef(copyOf);
        if (index < 0)
            return VR_VTE_NO_CANVAS_REF;
        return SetResultInteger(result, index);
    }
    case 7: {  // a rectangle in a line and a fill colour
        if ((answer = items.Check("IRII")) != VR_OK)
            return answer;
        if (!refOk(0))
            return VR_VTE_OUT_OF_RANGE;
        if (CCanvas* canvas = GetCanvas(items.Int(0))) {
            Rect r = at(items.RectAt(1));
            // The fill comes first, as it would otherwise cover the border. A null canvas is no
            // error: the service answers VR_OK and draws nothing.
            canvas->FillRect(r, static_cast<uint32_t>(items.Int(3)));
            canvas->DrawSolidBorder(r, static_cast<uint32_t>(items.Int(2)));
        }
        return VR_OK;
    }
    case 9:
    case 10: {  // line to, move to
        if ((answer = items.Check(service == 9 ? "IPI" : "IP")) != VR_OK)
            return answer;
        if (!refOk(0))
            return VR_VTE_OUT_OF_RANGE;
        SCanvasRef& ref = m_refs[items.Int(0)];
        // On a pixmap the line is not drawn; its colour is kept as the foreground. Only a line has
        // a colour, so a move goes on to GetCanvas, which gives null for a pixmap.
        if (service == 9 && ref.pixmapId) {
            ref.fore = static_cast<uint32_t>(items.Int(2));
            return VR_OK;
        }
        if (CCanvas* canvas = GetCanvas(items.Int(0))) {
            int32_t x = static_cast<int32_t>(items.At(1)->body.pair.first) + m_originX;
            int32_t y = static_cast<int32_t>(items.At(1)->body.pair.second) + m_originY;
            if (service == 10) {
                canvas->MoveTo(x, y);
            } else {
                CanvasPen pen{0, 1, 0, static_cast<uint32_t>(items.Int(2))};
                canvas->SetLineAttributes(&pen);
                canvas->LineTo(x, y);
                canvas->ReleasePen();
            }
        }
        return VR_OK;
    }
    case 12: {  // text on its baseline
        if ((answer = items.Check("IPIRTIBII")) != VR_OK)
            return answer;
        if (!refOk(0))
            return VR_VTE_OUT_OF_RANGE;
        // Tested before the canvas, so a missing font is reported even when there is nothing to
        // draw on.
        if (!m_pDrawFont)
            return VR_VTE_NO_FONT;
        CCanvas* canvas = GetCanvas(items.Int(0));
        if (!canvas || !items.Text(4))
            return VR_OK;
        Rect clip = at(items.RectAt(3));
        // The text's own rectangle is cut to the paint clip, since DrawTextBaseLine gets a clip of
        // its own beside the one GetCanvas has set.
        clip.left = std::max(clip.left, m_clipLeft);
        clip.top = std::max(clip.top, m_clipTop);
        clip.right = std::min(clip.right, m_clipRight);
        clip.bottom = std::min(clip.bottom, m_clipBottom);
        uint32_t flags = static_cast<uint32_t>(items.Int(2));
        // The two low flag bits move up one place: 1 becomes 2, 2 becomes 4, and both together
        // give 6.
        uint32_t options = ((flags & 2) ? 4u : 0u) | ((flags & 1) ? 2u : 0u);
        canvas->SetTextColor(static_cast<uint32_t>(items.Int(7)));
        canvas->SetBackColor(static_cast<uint32_t>(items.Int(8)));
        canvas->SetBackMode(1);
        canvas->SelectFont(m_pDrawFont);
        int32_t x = static_cast<int32_t>(items.At(1)->body.pair.first) + m_originX;
        int32_t y = static_cast<int32_t>(items.At(1)->body.pair.second) + m_originY;
        canvas->DrawTextBaseLine(x, y, options, &clip, items.Text(4), items.Int(5));
        return VR_OK;
    }
    case 14:
    case 15:
    case 21:
        RaiseEditorEvent(NOTICE_BASE + (service == 14 ? 2 : service == 15 ? 3 : 7), 0);
        return VR_OK;
    case 16:
    case 17:
        if ((answer = items.Check("I")) != VR_OK)
            return answer;
        RaiseEditorEvent(NOTICE_BASE + (service == 16 ? 5 : 6), items.Int(0));
        return VR_OK;
    case 19:
    case 23:
        if ((answer = items.Check("I")) != VR_OK)
            return answer;
        // Services 19 and 23 both note a first change, but only 19 goes on to report it, and not
        // while LoadFromFile is filling the editor.
        if (items.Int(0) != 0)
            m_firstChangePending = true;
        if (service == 19 && !m_reportsSuppressed)
            ReportModified();
        return VR_OK;
    case 20:
        if (CControlHost* form = GetOwnerForm())
            form->FocusNextControl(this, true, true);
        return VR_OK;
    case 22:
        if ((answer = items.Check("I")) != VR_OK)
            return answer;
        // State changes are reported before the notice, so a handler of the notice runs after
        // them.
        ReportStateChanges();
        RaiseEditorEvent(NOTICE_BASE + 4, items.Int(0));
        return VR_OK;
    case 24: {  // erase a rectangle
        if ((answer = items.Check("IRI")) != VR_OK)
            return answer;
        if (!refOk(0))
            return VR_VTE_OUT_OF_RANGE;
        SCanvasRef& ref = m_refs[items.Int(0)];
        // As with lines, a pixmap only keeps the colour, here as its background.
        if (ref.pixmapId) {
            ref.back = static_cast<uint32_t>(items.Int(2));
            return VR_OK;
        }
        if (CCanvas* canvas = GetCanvas(items.Int(0))) {
            Rect r = at(items.RectAt(1));
            // EraseRectangle takes a width and a height, so the edges are turned into distances:
            // left 10 and right 30 give 20.
            canvas->EraseRectangle(r.left, r.top, r.right - r.left, r.bottom - r.top, static_cast<uint32_t>(items.Int(2)));
        }
        return VR_OK;
    }
    case 25: {  // running widths of the bytes
        if ((answer = items.Check("TIX")) != VR_OK)
            return answer;
        if (!m_pDrawFont)
            return VR_VTE_NO_FONT;
        const auto* text = reinterpret_cast<const uint8_t*>(items.Text(0));
        auto* positions = static_cast<int32_t*>(items.Pointer(2));
        int32_t length = items.Int(1);
        if (!text || !positions || length < 0)
            return VR_VTE_OUT_OF_RANGE;
        int32_t total = 0;
        for (int32_t i = 0; i < length; ++i) {
            // Each entry holds the sum up to and including its byte: widths 7, 7 and 4 give 7, 14
            // and 18.
            total += m_pDrawFont->GetCharWidth(text[i]);
            positions[i] = total;
        }
        // One entry behind the last byte is written too, so the library's array needs length + 1
        // elements, even for a length of 0.
        positions[length] = 0;
        return SetResultInteger(result, 0);
    }
    case 27: {  // the client area
        if (!result)
            return VR_VTE_NO_RESULT;
        // Starts at 0, 0 without the origin, as the library counts from there, and a negative size
        // becomes 0.
        int32_t rect[4] = {0, 0, std::max(0, GetClientWidth()), std::max(0, GetClientHeight())};
        result->header.format = FMT_RECT;
        std::memcpy(result->body.raw, rect, sizeof rect);
        return VR_OK;
    }
    case 30: {  // the drawing font's metrics
        if ((answer = items.Check("IIIIIII")) != VR_OK)
            return answer;
        if (!m_pDrawFont)
            return VR_VTE_NO_FONT;
        int32_t values[7] = {m_pDrawFont->GetCharWidth(' '), m_pDrawFont->GetHeight(), m_pDrawFont->GetAscent(),
                             m_pDrawFont->GetDescent(), m_pDrawFont->GetInternalLeading(),
                             m_pDrawFont->GetExternalLeading(), m_pDrawFont->GetAveCharWidth()};
        // The answer goes back in the request's own items, overwriting the seven integers that
        // came in; result is not used.
        for (uint32_t i = 0; i < 7; ++i)
            items.At(i)->body.integer = static_cast<uint32_t>(values[i]);
        return VR_OK;
    }
    case 31:
    case 43: {  // scroll information
        if ((answer = items.Check(service == 31 ? "IA" : "IAB")) != VR_OK)
            return answer;
        int32_t bar = items.Int(0);
        // A reference, not a copy: service 31 writes the scroll values straight into the library's
        // array.
        DskIntegerArray& array = items.At(1)->body.intArray;
        if ((bar != 0 && bar != 1) || array.count != SIW_COUNT)
            return VR_VTE_OUT_OF_RANGE;
        if (service == 31) {
            // The qualified name calls the window's own version, whatever an editor class may
            // override. The mask then marks all fields as filled.
            CWindow::GetScrollInfo(bar, array.items);
            array.items[SIW_MASK] = SIF_ALL;
        } else {
            CWindow::SetScrollInfo(bar, array.items, true);
        }
        return VR_OK;
    }
    case 32: {  // a text's width
        if ((answer = items.Check("TIB")) != VR_OK)
            return answer;
        if (!m_pDrawFont)
            return VR_VTE_NO_FONT;
        // At most 8200 bytes are measured, and a null text is measured as an empty one.
        std::string text(items.Text(0) ? items.Text(0) : "", 0, 8200);
        int32_t width = 0;
        int32_t height = 0;
        m_pDrawFont->GetTextExtent(text.c_str(), 0, &width, &height, true);
        return SetResultInteger(result, width);
    }
    case 33:
        if (!result || (result->header.format != DSK_FMT_INTEGER && result->header.format != DSK_FMT_NONE))
            return VR_VTE_WRONG_ITEM;
        return SetResultInteger(result, HasFocusFlag() ? 1 : 0);
    case 34:  // invalidation, once a paint cycle
        // Once the whole frame has been invalidated, further requests add nothing and are dropped
        // while the flag stands. A single rectangle does not set the flag, so later ones still go
        // through.
        if (m_invalidationPending)
            return VR_OK;
        if (!params || params->header.format == DSK_FMT_NULL) {
            m_invalidationPending = true;
            InvalidateFrame();
        } else if (params->header.format == FMT_RECT) {
            int32_t v[4];
            std::memcpy(v, params->body.raw, sizeof v);
            Rect r{v[0], v[1], v[2], v[3]};
            Invalidate(&r);
        } else {
            return VR_VTE_WRONG_ITEM;
        }
        return VR_OK;
    case 35:
        return SetResultInteger(result, 1);
    case 36:
        if (!params || params->header.format != DSK_FMT_INTEGER)
            return VR_VTE_WRONG_ITEM;
        return SetResultInteger(result, GetKeyStateFlag(params->body.integer) ? 1 : 0);
    case 37:
        if (!params || params->header.format != DSK_FMT_INTEGER)
            return VR_VTE_WRONG_ITEM;
        if (params->body.integer != TIMER_LIBRARY_1 && params->body.integer != TIMER_LIBRARY_2)
            return VR_VTE_OUT_OF_RANGE;
        KillWindowTimer(this, params->body.integer);
        return VR_OK;
    case 39:
        if (!params || params->header.format != DSK_FMT_INTEGER)
            return VR_VTE_WRONG_ITEM;
        // Index 0 is refused here; a main reference passes this test but is left alone by
        // ReleaseCanvasRef.
        if (params->body.integer < 1 || params->body.integer >= CANVAS_REFS)
            return VR_VTE_OUT_OF_RANGE;
        ReleaseCanvasRef(static_cast<int32_t>(params->body.integer));
        return VR_OK;
    case 40: {  // a reference's area
        // Checked by hand instead of with a pattern, because the second item may be a rectangle or
        // null.
        if (!items.IsList() || items.Count() != 2)
            return items.IsList() ? VR_VTE_ITEM_COUNT : VR_VTE_NO_LIST;
        if (!items.Is(0, DSK_FMT_INTEGER))
            return VR_VTE_WRONG_ITEM;
        if (!refOk(0))
            return VR_VTE_OUT_OF_RANGE;
        SCanvasRef& ref = m_refs[items.Int(0)];
        if (items.Is(1, DSK_FMT_NULL)) {
            // A right edge of 0 is what GetCanvas takes as no area, so null removes the limit.
            ref.left = ref.top = ref.right = ref.bottom = 0;
            return VR_OK;
        }
        if (!items.Is(1, FMT_RECT))
            return VR_VTE_WRONG_ITEM;
        Rect r = items.RectAt(1);
        ref.left = std::max(0, r.left);
        ref.top = std::max(0, r.top);
        ref.right = std::max(0, r.right);
        ref.bottom = std::max(0, r.bottom);
        return VR_OK;
    }
    case 42: {  // the drawing font
        if ((answer = items.Check("TFBB")) != VR_OK)
            return answer;
        CFont* font = CFont::Create(ToSingleBytes(items.Text(0)), items.At(1)->body.floatValue,
                                    items.At(2)->body.boolean != 0, items.At(3)->body.boolean != 0, false, false, 0, 0,
                                    true);
        // The editor holds one reference to its drawing font and gives it up here, after the new
        // font has been made. If none could be made the pointer is null, and the services that
        // need a font answer VR_VTE_NO_FONT.
        if (m_pDrawFont)
            m_pDrawFont->DecRef();
        m_pDrawFont = font;
        if (m_pDrawFont)
            m_pDrawFont->LoadMetrics();
        return VR_OK;
    }
    case 44:
        return VR_OK;
    case 45: {
        if ((answer = items.Check("II")) != VR_OK)
            return answer;
        uint32_t id = static_cast<uint32_t>(items.Int(0));
        // The interval must be at least 1; the value from SetWindowTimer goes back to the library.
        if ((id != TIMER_LIBRARY_1 && id != TIMER_LIBRARY_2) || items.Int(1) < 1)
            return VR_VTE_OUT_OF_RANGE;
        return SetResultInteger(result, static_cast<int32_t>(SetWindowTimer(this, id, static_cast<uint32_t>(items.Int(1)))));
    }
    case 18: {  // the partner's display follows this one
        if (!params || params->header.format != FMT_POINTER)
            return VR_VTE_WRONG_ITEM;
        void* pointer = nullptr;
        std::memcpy(&pointer, params->body.raw, sizeof pointer);
        // Looked up by id on each call, so a partner that has gone or was never set only means
        // that there is nothing to do.
        CVornTextEdit* partner = FindEditor(m_partnerId);
        if (!pointer || !partner)
            return VR_OK;
        SPartnerDisplay record;
        std::memcpy(&record, pointer, sizeof record);
        if (record.caret)
            partner->LibraryCall(VE_PARTNER_CARET_LINE, record.caretLine);
        if (record.scroll) {
            // The horizontal offset goes in the block and the first line in wParam; the partner's
            // own library call then moves its display.
            uint64_t block[VRNEDIT_BLOCK_SLOTS] = {record.xOffset};
            partner->LibraryCall(VE_PARTNER_SCROLL, record.firstLine, block);
        }
        return VR_OK;
    }
    case 38:  // a pixmap ends
        if ((answer = items.Check("II")) != VR_OK)
            return answer;
        if (!refOk(0) || items.Int(1) == 0)
            return VR_VTE_OUT_OF_RANGE;
        // With the pixmap id gone, the entry's canvas, if it has one, can be drawn on again and
        // colours are no longer just noted.
        m_refs[items.Int(0)].pixmapId = 0;
        m_refs[items.Int(0)].pixmapKind = 0;
        return VR_OK;
    case 41:  // the mouse pointer
        if (!params || params->header.format != DSK_FMT_INTEGER)
            return VR_VTE_WRONG_ITEM;
        // The library's arrow needs a cursor of its own and returns early, so the standard
        // handling below does not replace it.
        if (params->body.integer == CURSOR_LIBRARY_ARROW) {
            m_mousePointer = MOUSE_POINTER_CUSTOM;
            SetCustomCursor(CUSTOM_CURSOR);
            return VR_OK;
        }
        // The library's default becomes pointer 1; other numbers are taken over as they are, cut
        // to 8 bits.
        m_mousePointer = params->body.integer == CURSOR_LIBRARY_DEFAULT ? 1 : static_cast<uint8_t>(params->body.integer);
        // Applies the new pointer at once, as if the mouse had just been found over the client
        // area.
        CWindow::OnSetCursor(HIT_CLIENT);
        return VR_OK;
    case 1:
    case 4:
    case 6:
    case 8:
    case 11:
    case 13:
        return ServeShapes(service, params, result);
    case 26:
    case 28:
    case 29:
    case 46:
    case 47:
        return ServeTexts(service, params, result);
    // A number within the range but without a case is answered with VR_OK, so the library does not
    // see it as a failure.
    default:
        return VR_OK;
    }
}

// Turns an object id into an editor, or null for id 0, an unknown object or another kind of
// object. The editor itself may be the one found, so a caller that needs a different one must
// compare, as SetLinkedDisplay does.
CVornTextEdit* CVornTextEdit::FindEditor(uint32_t objectId) const
{
    // The order of the tests matters: only a window may be cast to CWindow to ask its type, and
    // only the right type may be cast to an editor.
    CBaseObject* object = objectId && m_pApplication ? m_pApplication->FindObject(objectId) : nullptr;
    if (!object || !object->IsWindow() || static_cast<CWindow*>(object)->GetType() != WindowType::CodeEditor)
        return nullptr;
    return static_cast<CVornTextEdit*>(object);
}
