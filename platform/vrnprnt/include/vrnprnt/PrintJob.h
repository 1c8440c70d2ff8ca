#pragma once
// Print jobs: each job records its pages as surface operations on a surface of its own, which the client
// draws on through a printing canvas; the finished job goes to a printer or a file through the print
// service the embedding program registers.
#include "vomdraw/Surface.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One recorded surface operation: its kind, its numbers and its text. An image is drawn into the
// rectangle of the first four numbers, by its index (the fifth), its mode (the sixth: 1 stretched, 2 tiled,
// else as it is) and its offset inside the rectangle (the seventh and eighth).
struct PrintOperation {
    enum Kind : uint8_t { Line, Rectangle, FillRect, Ellipse, Text, Pen, Brush, Font, TextColor, Clip, Image };
    static constexpr int kValues = 8;
    Kind kind;
    int32_t values[kValues];
    std::string text;
};

// An image the job's pages draw by its index: the bytes of an image file as they were defined.
struct PrintImage {
    std::vector<uint8_t> bytes;
    int32_t width = 0;
    int32_t height = 0;
    int32_t type = 0;
};

// A surface that keeps every drawing operation of the current page.
class CPrintSurface : public CSurface {
public:
    int32_t getSurfaceKind() override { return kKind; }
    void drawText(const char* text, SurfaceRect& r, uint32_t flags) override;
    void TextOut(const char* text, SurfaceRect& r, uint32_t flags) override { drawText(text, r, flags); }
    bool DrawTextChunks(Array<CSurfaceTextChunk, 2>& chunks, SurfaceRect& r, uint32_t flags) override;
    void drawTextBaseLine(int32_t x, int32_t y, uint32_t options, const SurfaceRect* r, const char* text,
                          int32_t length) override;
    void drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void drawRectangle(const SurfaceRect& r) override;
    void drawFocusRect(const SurfaceRect& r) override { drawRectangle(r); }
    void drawSolidBorder(const SurfaceRect& r, uint32_t color) override;
    void fillRect(const SurfaceRect& r, uint32_t color) override;
    void drawEllipse(const SurfaceRect& r) override;
    void drawPolyline(const SurfacePoint* points, int32_t count) override;
    void drawPolygon(const SurfacePoint* points, int32_t count) override;
    void SetClipRect(const SurfaceRect* r) override;
    void setPen(const CSurfacePen& pen) override;
    void setBrush(const CSurfaceBrush& brush) override;
    void setFont(const CSurfaceFont& font) override;
    void setTextColor(uint32_t color) override;
    // An index is defined once; its image serves every page of the job.
    void defineImage(uint32_t index, const uint8_t* bytes, uint32_t length, int32_t width, int32_t height,
                     int32_t type) override;
    void drawImage(const SurfaceRect& r, uint32_t index, int32_t mode, int32_t x, int32_t y) override;

    // A surface that draws straight onto a device, not a recording of the platform's own (kind 1).
    static constexpr int32_t kKind = 2;

    const std::vector<std::vector<PrintOperation>>& pages() const { return m_pages; }
    // Ends the current page; the next operation starts a new one.
    void EndPage();
    std::vector<PrintOperation>& page();
    // The images defined on the job, by index.
    const std::map<uint32_t, PrintImage>& images() const { return m_images; }
    // Images of more bytes than this are not kept: a page is no place for them.
    static constexpr uint32_t kMaxImageBytes = 64u << 20;

private:
    void add(PrintOperation::Kind kind, std::initializer_list<int32_t> values, std::string text = {});
    std::vector<std::vector<PrintOperation>> m_pages;
    std::map<uint32_t, PrintImage> m_images;
    bool m_pageOpen = false;
    uint32_t m_textColor = 0;
};

// Where a finished job goes: answers 0 when printed, else the service's error. The destination is a
// printer's name, or a file path when toFile is set.
using PrintService = uint32_t (*)(const CPrintSurface& surface, const char* destination, bool toFile);
void SetPrintService(PrintService service);

// A new job printing to the destination with its page offsets; answers its id (from 1), 0 without memory.
uint32_t StartPrintJob(const char* destination, bool toFile, int32_t offsetX, int32_t offsetY);
// Ends the job's page.
bool NewPrintPage(uint32_t id);
// Prints the job through the registered service and forgets it; 14001 for an unknown job, 14010 when no
// service is registered.
uint32_t EndPrintJob(uint32_t id);
// Forgets the job without printing.
void AbortPrintJob(uint32_t id);

class CRectRgn;
// The surface of a job with its offsets and its region list (none: the jobs keep no region list); false
// for an unknown job.
bool GetSurfaceAndOffsets(uint32_t id, CSurface** surface, int32_t* x, int32_t* y, CRectRgn** regions);

// The resolution forms are laid out in when printed.
void SetFormDPI(int32_t x, int32_t y);
void GetFormDPI(int32_t* x, int32_t* y);
