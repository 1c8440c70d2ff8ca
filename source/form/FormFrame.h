#pragma once
// What the form's frame code shares between its files: the system metrics it reads, and the one plain
// frame skin that the frames drawn by the client fall back on.
#include <cstdint>

class CSkinForm;

constexpr int32_t kMetricCaptionHeight = 4;
constexpr int32_t kMetricDialogFrameWidth = 7;
constexpr int32_t kMetricDialogFrameHeight = 8;
constexpr int32_t kMetricMenuHeight = 15;
constexpr int32_t kMetricSizingFrameWidth = 32;
constexpr int32_t kMetricSizingFrameHeight = 33;
constexpr int32_t kMetricMenuCheckWidth = 71;

// The shared default frame skin, made on first use and never freed; none until skins exist.
CSkinForm* SharedDefaultFrameSkin();

class CForm;

// What the hit test, the drag and the painting need of the frame a form draws itself: with a frame skin
// its caption and border, without one the plain frame of the border style.
struct FrameMetrics {
    bool ownFrame = false;      // the form draws its frame itself
    bool plain = true;          // the plain look: system colours and glyphs
    int32_t borderOffset = 0;   // the caption bar's top
    int32_t captionHeight = 0;  // 0 without a caption bar
    int32_t topLeftWidth = 0;   // the picture widths of a skin; 0 for the plain frame
    int32_t closeWidth = 0;
    int32_t restoreWidth = 0;
    int32_t minimizeWidth = 0;
    bool hasRestorePicture = false;
    bool hasDisabledRestore = false;
};
FrameMetrics GetFrameMetrics(CForm* form);

// The caption height a cascade steps by: the frame skin's caption and border offset, else the system's.
int32_t FrameCaptionHeight(CForm* form);

// The width of the plain border of a border style: 1, 4 and 3 for styles 1, 2 and 3.
int32_t PlainBorderWidth(uint8_t borderStyle);
