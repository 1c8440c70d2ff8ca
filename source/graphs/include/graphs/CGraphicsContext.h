#pragma once
// The drawing state that the server gives a window (pen, fill, font, text alignment and rotation, raster
// mode, coordinate scale), the parameter record of one drawing operation, and the list of operations that
// a window with auto-redraw keeps so that each repaint draws them again.
#include <cstddef>
#include <cstdint>

#include "general/Rect.h"
#include "general/protocol/Methods.h"
#include "general/protocol/Properties.h"

class CCanvas;
class CFont;
class CInUsePic;
class CWindow;
struct DskParam;
struct MethodParams;
namespace Java {
struct Point;
} // namespace Java

// Property numbers the context keeps.
constexpr uint32_t GC_PROP_AUTO_REDRAW = WindowProperty::AutoRedraw;
constexpr uint32_t GC_PROP_FILL_COLOR = WindowProperty::DrawFillColor;
constexpr uint32_t GC_PROP_FILL_STYLE = WindowProperty::DrawFillStyle;
constexpr uint32_t GC_PROP_FONT_BOLD = WindowProperty::DrawFontBold;
constexpr uint32_t GC_PROP_FONT_ITALIC = WindowProperty::DrawFontItalic;
constexpr uint32_t GC_PROP_FONT_NAME = WindowProperty::DrawFontName;
constexpr uint32_t GC_PROP_FONT_SIZE = WindowProperty::DrawFontSize;
constexpr uint32_t GC_PROP_FONT_UNDERLINE = WindowProperty::DrawFontUnderline;
constexpr uint32_t GC_PROP_FONT_STRIKETHRU = WindowProperty::DrawFontStrikethru;
constexpr uint32_t GC_PROP_DRAW_MODE = WindowProperty::DrawMode;
constexpr uint32_t GC_PROP_DRAW_STYLE = WindowProperty::DrawStyle;
constexpr uint32_t GC_PROP_TEXT_ALIGN = WindowProperty::DrawTextAlign;
constexpr uint32_t GC_PROP_TEXT_ROTATION = WindowProperty::DrawTextRotation;
constexpr uint32_t GC_PROP_CHAR_ROTATION = WindowProperty::DrawTextCharRotation;
constexpr uint32_t GC_PROP_DRAW_WIDTH = WindowProperty::DrawWidth;
constexpr uint32_t GC_PROP_DRAW_WINDOW = WindowProperty::DrawWindow;
constexpr uint32_t GC_PROP_SCALE_LEFT = WindowProperty::ScaleLeft;
constexpr uint32_t GC_PROP_SCALE_HEIGHT = WindowProperty::ScaleHeight;
constexpr uint32_t GC_PROP_SCALE_MODE = WindowProperty::ScaleMode;
constexpr uint32_t GC_PROP_SCALE_TOP = WindowProperty::ScaleTop;
constexpr uint32_t GC_PROP_SCALE_WIDTH = WindowProperty::ScaleWidth;

// Method numbers.
constexpr uint32_t GC_GET_POINT = WindowMethod::GetPoint;
constexpr uint32_t GC_DRAW_SIZE = WindowMethod::DrawSize;
constexpr uint32_t GC_DRAW_ARC = WindowMethod::DrawArc;
constexpr uint32_t GC_DRAW_CHORD = WindowMethod::DrawChord;
constexpr uint32_t GC_DRAW_ELLIPSE = WindowMethod::DrawEllipse;
constexpr uint32_t GC_DRAW_FILLED_POLYGON = WindowMethod::DrawFilledPolygon;
constexpr uint32_t GC_DRAW_FILLED_RECTANGLE = WindowMethod::DrawFilledRectangle;
constexpr uint32_t GC_DRAW_FLOOD_FILL = WindowMethod::DrawFloodFill;
constexpr uint32_t GC_DRAW_GRID = WindowMethod::DrawGrid;
constexpr uint32_t GC_DRAW_GRID_IN_RECT = WindowMethod::DrawGridInRect;
constexpr uint32_t GC_DRAW_PICTURE_AT = WindowMethod::DrawPictureAt;
constexpr uint32_t GC_DRAW_PICTURE_IN = WindowMethod::DrawPictureIn;
constexpr uint32_t GC_DRAW_PIE = WindowMethod::DrawPie;
constexpr uint32_t GC_DRAW_POLYGON = WindowMethod::DrawPolygon;
constexpr uint32_t GC_DRAW_RECTANGLE = WindowMethod::DrawRectangle;
constexpr uint32_t GC_DRAW_ROUND_RECTANGLE = WindowMethod::DrawRoundRectangle;
constexpr uint32_t GC_DRAW_SOLID_RECTANGLE = WindowMethod::DrawSolidRectangle;
constexpr uint32_t GC_DRAW_TEXT_AT = WindowMethod::DrawTextAt;
constexpr uint32_t GC_DRAW_TEXT_IN = WindowMethod::DrawTextIn;
constexpr uint32_t GC_DRAW_LINE = WindowMethod::DrawLine;
constexpr uint32_t GC_DRAW_POINT = WindowMethod::DrawPoint;
constexpr uint32_t GC_DRAW_UNDO = WindowMethod::DrawUndo;
constexpr uint32_t GC_CLEAR_GRAPHICS = WindowMethod::ClearGraphics2;
constexpr uint32_t GC_REPLAY = 310;  // the context's own: the server's methods 310 to 313 are refused
constexpr uint32_t GC_BEGIN_BATCH = WindowMethod::BeginBatchDrawing;
constexpr uint32_t GC_END_BATCH = WindowMethod::EndBatchDrawing;

struct DrawPoint {
    float x;
    float y;
};

// The parameters of one drawing operation, in the server's unit.
struct DrawParams {
    uint32_t colour = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float x3 = 0, y3 = 0, x4 = 0, y4 = 0;            // arc, chord, pie
    float cornerWidth = 0, cornerHeight = 0;         // round rectangle
    int32_t pointCount = 0;                          // polygons
    DrawPoint* points = nullptr;
    uint32_t fillType = 0;                           // flood fill
    float yStep = 0, xStep = 0;                      // grids
    uint32_t gridStyle = 0;
    CInUsePic* pPicture = nullptr;                   // pictures
    char* text = nullptr;                            // texts, and their pixel extent when last drawn
    int32_t extentLeft = 0, extentTop = 0, extentRight = 0, extentBottom = 0;
};

// One recorded entry: a property change (10 to 24) or a drawing operation with its own copy of its params.
struct RecordedOperation {
    uint32_t number;
    union {
        uint32_t integer;
        float real;
        char* text;
    } value;
    DrawParams params;
};

// The drawing state the list started from.
struct InitialDrawState {
    uint8_t bold, italic, strikethru, underline;
    float fontSize, textRotation, charRotation;
    uint8_t drawMode, drawStyle, textAlign, drawWidth, drawWindow, fillStyle;
    uint32_t fillColor;
    char* fontName;
};

// The recorded list: one block of the header, the count and the slots.
struct OperationList {
    InitialDrawState initial;
    int32_t count;
    int32_t capacity;
    RecordedOperation* slots[1];
};

// The pen and brush selected during one drawing pass.
struct DrawCaches {
    struct CanvasPen* pen = nullptr;
    uint32_t penColor = 0;
    uint32_t penFlags = 0;
    uint8_t penWidth = 0;
    uint8_t penStyle = 0;
    uint32_t brushColor = 0x80000000;
    uint8_t brushStyle = 0;
};

class CGraphicsContext {
public:
    // The list grows by this many slots.
    static constexpr int32_t kSlotStep = 20;
    // The most entries a list holds; past it an operation is refused as when memory runs out, so that a
    // server that draws without end cannot make a repaint (or the client's memory) grow without end.
    static constexpr int32_t kMaxOperations = 50000;

    // For the window, with the face, size and bold of the font given (the application's default font).
    CGraphicsContext(CWindow* window, CFont* defaultFont);
    ~CGraphicsContext();
    CGraphicsContext(const CGraphicsContext&) = delete;
    CGraphicsContext& operator=(const CGraphicsContext&) = delete;

    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* block) noexcept;

    // A property's value or a method's parameters; out receives the result of 93 and 94.
    uint32_t ReadMethodParams(uint32_t number, DskParam* value, DskParam* out);
    uint32_t SetDrawProperty(uint32_t number, uint32_t value, float real, const char* text, bool replaying);
    uint32_t ExecuteMethod(uint32_t operation, DrawParams* params, bool replaying);
    // Kind 1 x, 2 y, 3 width, 4 height.
    int32_t ScaleToPixels(int32_t kind, float value) const;
    void EnsureUserScale();

    // The recorded list.
    uint32_t RecordOperation(uint32_t number, uint32_t value, float real, const char* text, const DrawParams* params);
    void PruneCoveredOperations(const DrawParams* params);
    void PruneDuplicateLine(const DrawParams* params);
    static void FreeOperation(RecordedOperation* entry);
    void TrimOperations(int32_t keep);
    void RestoreInitialState();
    void Undo(int32_t count);
    void ReplayOnPaint();

    // Drawing.
    uint32_t DrawOnCanvas(CCanvas* canvas, uint32_t operation, DrawParams* params, bool replaying,
                          const Rect* paintArea, const Java::Point& origin);
    uint32_t Replay(CCanvas* canvas, uint32_t operation, DrawParams* params, bool replaying, DrawCaches& caches,
                    const Rect* paintArea, const Java::Point& origin);
    uint32_t SelectOperationPen(CCanvas* canvas, DrawCaches& caches, uint32_t colour, uint32_t flags);
    void SelectFillBrush(CCanvas* canvas, DrawCaches& caches);
    void UpdateFont();
    bool IntersectsPaintArea(const Rect* paintArea, int32_t xa, int32_t ya, int32_t xb, int32_t yb) const;
    void DrawGridLines(CCanvas* canvas, uint32_t style, int32_t xStep, int32_t yStep, bool wholeArea, Rect area,
                       uint32_t colour);

    // What the window asks.
    bool HasOperations() const { return m_pOperations != nullptr && m_pOperations->count > 0; }
    int32_t GetOperationCount() const { return m_pOperations ? m_pOperations->count : 0; }
    const OperationList* GetOperations() const { return m_pOperations; }
    bool IsAutoRedraw() const { return m_autoRedraw != 0; }
    // The drawWindow value the list started with, else the current one.
    uint8_t GetReplayDrawWindow() const { return m_pOperations ? m_pOperations->initial.drawWindow : m_drawWindow; }
    CWindow* GetWindow() const { return m_pWindow; }

    // The fields, in order.
    OperationList* m_pOperations = nullptr;
    uint32_t m_fillColor = 0;
    char* m_fontName = nullptr;
    float m_textRotation = 0;
    float m_charRotation = 0;
    float m_fontSize = 0;
    CFont* m_pFont = nullptr;
    CWindow* m_pWindow = nullptr;
    float m_scaleLeft = 0;
    float m_scaleTop = 0;
    float m_scaleWidth = 0;
    float m_scaleHeight = 0;
    uint8_t m_drawMode = 13;
    uint8_t m_drawStyle = 0;
    uint8_t m_textAlign = 0;
    uint8_t m_drawWidth = 1;
    uint8_t m_drawWindow = 0;
    uint8_t m_fillStyle = 0;
    uint8_t m_scaleMode = 0;
    uint8_t m_autoRedraw = 0;
    uint8_t m_canPrune = 1;
    uint8_t m_fontBold = 0;
    uint8_t m_fontItalic = 0;
    uint8_t m_fontStrikethru = 0;
    uint8_t m_fontUnderline = 0;
    uint8_t m_batchDrawing = 0;
    uint8_t m_fontChanged = 1;
    // Whether the last operation drawn now went into the list.
    bool m_recordedLast = false;

private:
    uint32_t DrawNow(uint32_t operation, DrawParams* params);
    uint32_t DrawText(CCanvas* canvas, uint32_t operation, DrawParams* params, bool replaying, const Rect* paintArea,
                      const Java::Point& origin);
    uint32_t ReplayList(CCanvas* canvas, DrawCaches& caches, const Rect* paintArea, const Java::Point& origin);
    uint32_t GetPoint(DskParam* value, DskParam* out);
    uint32_t ReadDrawingMethod(uint32_t number, DskParam* value);
    uint32_t ReadPictureMethod(uint32_t number, DskParam* picture, const MethodParams& list);
    void NotifyDrawProperties();
    int32_t BoundsWidth() const;
    int32_t BoundsHeight() const;
};

// A value of the server's unit as whole pixels, truncated towards zero: a value that is not a number counts
// as 0 and one beyond +-2^28 as that bound, so that no conversion or sum of a few pixel values can overflow.
int32_t TruncateToPixels(float value);
// A double as a float, clamped to the float range.
float DoubleToFloat(double value);

// Makes the window code reach its graphics contexts through this component; the runtime calls it at
// start-up, tests before they draw.
void RegisterGraphicsContext();
