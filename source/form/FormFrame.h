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

// The width of the plain border of a border style: 1, 4 and 3 for styles 1, 2 and 3.
int32_t PlainBorderWidth(uint8_t borderStyle);
