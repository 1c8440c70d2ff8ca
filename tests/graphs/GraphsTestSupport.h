/*
 * Lets a drawing method run against a window and a canvas whose effects a test can read back as
 * plain data. The canvas overrides turn their arguments into CanvasCall records in one list, in
 * call order, so a test can check what was drawn and in which sequence. The setters for pen, fill
 * and mode also forward to CCanvas, which keeps the state it stores in step with the record. A
 * parameter list owns its elements, texts and bytes, so the builder has to outlive each use of the
 * pointer from get().
 */
#pragma once
// Doubles for the drawing-method tests: a window of a test class, a canvas that records the calls it
// gets (it counts as a printing canvas, so that drawing reaches it without Java graphics), and parameter
// lists built from floats, integers and texts.
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "drawkit/JavaGeometry.h"
#include "general/DskParamOps.h"
#include "graphs/CGraphicsContext.h"
#include "guiObjects/CCanvas.h"
#include "window/CWindow.h"

class DrawTestWindow : public CWindow {
public:
    uint32_t GetType() const override { return 1; }
    // Writes the inherited flag directly, so a test can put the window in either state without
    // creating it.
    void SetCreated(bool on) { m_created = on; }
    void SetShown(bool on) { m_shown = on; }
    int redraws = 0;
};

// One call in a form common to all of them. What a call does not use keeps its zero or stays
// empty, and points also carries pairs that are no position, such as the corner size of a round
// rectangle or the steps of a grid.
struct CanvasCall {
    std::string name;
    Rect rect{0, 0, 0, 0};
    std::vector<Java::Point> points;
    uint32_t value = 0;  // a colour, a style or a mode
    // The second number of a call that has two: the pen's colour beside its style in value, or the
    // fill style beside its colour in value.
    uint32_t extra = 0;
};

class RecordingCanvas : public CCanvas {
public:
    bool IsPrinting() override { return true; }
    void DrawRectangle(const Rect& r) override { add("rectangle", r); }
    void DrawEllipse(const Rect& r) override { add("ellipse", r); }
    void DrawArc(const Rect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2) override
    {
        add("arc", r, {{x1, y1}, {x2, y2}});
    }
    void DrawPie(const Rect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2) override
    {
        add("pie", r, {{x1, y1}, {x2, y2}});
    }
    void DrawChord(const Rect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2) override
    {
        add("chord", r, {{x1, y1}, {x2, y2}});
    }
    void DrawRoundRectangle(const Rect& r, int32_t w, int32_t h) override { add("roundRectangle", r, {{w, h}}); }
    // The points are copied out of the caller's array, so the record stays valid after that array
    // is gone.
    void DrawPolyline(const Java::Point* p, int32_t n) override { add("polyline", {}, {p, p + n}); }
    void DrawPolygon(const Java::Point* p, int32_t n) override { add("polygon", {}, {p, p + n}); }
    void DrawGrid(const Rect& r, int32_t dx, int32_t dy, int32_t color) override
    {
        add("grid", r, {{dx, dy}}, static_cast<uint32_t>(color));
    }
    void MoveTo(int32_t x, int32_t y) override { add("moveTo", {}, {{x, y}}); }
    void LineTo(int32_t x, int32_t y) override { add("lineTo", {}, {{x, y}}); }
    // The text becomes part of the name, so named() finds it only under the full "text:abc". The
    // length argument is ignored and the text is read up to its terminator.
    void DrawText(const char* text, int32_t, Rect& r, uint32_t flags) override { add("text:" + std::string(text), r, {}, flags); }
    void SetLineAttributes(const CanvasPen* pen) override
    {
        CCanvas::SetLineAttributes(pen);
        // The pen's width travels in rect.left: a pen of width 3 is recorded with the rectangle 3,
        // 0, 0, 0.
        add("pen", Rect{static_cast<int32_t>(pen->width), 0, 0, 0}, {}, pen->style, pen->color);
    }
    void SetFillColor(uint32_t color) override
    {
        CCanvas::SetFillColor(color);
        add("fillColor", {}, {}, color);
    }
    void SetFillStyle(uint32_t style) override
    {
        CCanvas::SetFillStyle(style);
        add("fillStyle", {}, {}, style);
    }
    void SetFillColorStyle(uint32_t color, uint32_t style) override
    {
        CCanvas::SetFillColorStyle(color, style);
        add("fillColorStyle", {}, {}, color, style);
    }
    void SetDrawMode(uint32_t mode) override
    {
        // The comparison has to come before the base call stores the mode. After it the two would
        // be equal and no change would be recorded.
        if (mode != GetDrawMode())
            add("drawMode", {}, {}, mode);
        CCanvas::SetDrawMode(mode);
    }

    // The calls of one name.
    std::vector<CanvasCall> named(const std::string& name) const
    {
        std::vector<CanvasCall> out;
        for (const CanvasCall& call : calls)
            if (call.name == name)
                out.push_back(call);
        return out;
    }
    // The shape calls only, in order.
    std::vector<std::string> shapes() const
    {
        std::vector<std::string> out;
        for (const CanvasCall& call : calls)
            if (call.name != "pen" && call.name != "fillColor" && call.name != "fillStyle" &&
                call.name != "fillColorStyle" && call.name != "drawMode")
                out.push_back(call.name);
        return out;
    }
    std::vector<CanvasCall> calls;

private:
    void add(const std::string& name, const Rect& r, std::vector<Java::Point> points = {}, uint32_t value = 0,
             uint32_t extra = 0)
    {
        calls.push_back(CanvasCall{name, r, std::move(points), value, extra});
    }
};

// A parameter list of floats (f), integers (i), texts (t) and binaries (b), kept alive with the builder.
class ParamList {
public:
    ParamList() : m_list(std::make_unique<DskParam>())
    {
        MakeParamListElement(m_list.get(), 0, nullptr);
        // The list starts empty, so that next() puts the first real element at index 0.
        m_list->body.list.count = 0;
    }
    ParamList& f(float value)
    {
        DskParam& p = next();
        p.header = {DSK_FMT_FLOAT, DSK_MODE_INPUT, 0};
        p.body.floatValue = value;
        return *this;
    }
    ParamList& i(uint32_t value)
    {
        MakeParamInteger(&next(), value);
        return *this;
    }
    ParamList& t(const char* text)
    {
        // The text is copied first and the value gets the address of the copy, so the caller's
        // buffer may go away.
        m_texts.emplace_back(text);
        MakeParamText(&next(), m_texts.back().data());
        return *this;
    }
    ParamList& b(const void* bytes, uint32_t length)
    {
        m_bytes.emplace_back(static_cast<const char*>(bytes), static_cast<const char*>(bytes) + length);
        MakeParamBinaryBlock(&next(), m_bytes.back().data(), length);
        return *this;
    }
    // A list's element left missing.
    ParamList& missing()
    {
        next();
        // next() has already counted the slot, so only its pointer is cleared: after
        // f(1).missing() the count is 2 and items[1] is null.
        m_list->body.list.items[m_list->body.list.count - 1] = nullptr;
        return *this;
    }
    DskParam* get() { return m_list.get(); }
    DskParam* element(uint32_t index) { return m_list->body.list.items[index]; }
    uint16_t count() const { return m_list->body.list.count; }

private:
    DskParam& next()
    {
        m_elements.emplace_back();
        DskParam& p = m_elements.back();
        m_list->body.list.items[m_list->body.list.count++] = &p;
        return p;
    }
    std::unique_ptr<DskParam> m_list;
    // Deques, because growing at the end leaves existing elements where they are. In a vector the
    // addresses already stored in the list would go stale.
    std::deque<DskParam> m_elements;
    std::deque<std::string> m_texts;
    std::deque<std::vector<char>> m_bytes;
};

// Single values, made in place.
struct IntegerValue : DskParam {
    explicit IntegerValue(uint32_t value) { MakeParamInteger(this, value); }
};

struct BooleanValue : DskParam {
    explicit BooleanValue(bool value) { MakeParamBoolean(this, value); }
};

struct RealValue : DskParam {
    explicit RealValue(double value)
    {
        header = {DSK_FMT_DOUBLE, DSK_MODE_INPUT, 0};
        body.doubleValue = value;
    }
};
