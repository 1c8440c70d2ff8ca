#pragma once
// Cutting an animated GIF into single-image GIFs, one per frame, each with its delay, offset, disposal
// method and transparent colour. The bytes come from the server: every read stays inside the length, and a
// block that runs past the end refuses the whole file.
#include <cstdint>

// What one frame shows and for how long.
struct GifFrameInfo {
    int32_t delay;              // milliseconds, at least 100
    uint32_t disposal;          // the GIF disposal method: 2 restore to background, 3 restore to previous
    int32_t left;               // the frame's offset on the logical screen
    int32_t top;
    uint32_t transparentColor;  // COLORREF written into the transparent entry, 0x80000000 none
};

// Takes each frame as it is cut: the frame is the first image of the bytes, which stay valid only during
// the call. False refuses the frame and ends the split.
class CGifFrameSink {
public:
    virtual ~CGifFrameSink() = default;
    virtual bool TakeFrame(const GifFrameInfo& frame, const uint8_t* bytes, uint32_t length) = 0;
};

// Answers of SplitGifFrames.
constexpr int32_t GIF_SPLIT_ANIMATION = 0;  // two frames or more went to the sink
constexpr int32_t GIF_SPLIT_STILL = 1;      // a single image: no frame, or one, went to the sink
constexpr int32_t GIF_SPLIT_MALFORMED = 2;  // not a GIF, or a block runs past the end
constexpr int32_t GIF_SPLIT_REFUSED = 3;    // the sink refused a frame

struct GifSplitResult {
    int32_t result;
    uint32_t frames;      // the frames the sink took; for a still or malformed file the frames found
    const char* what;     // for a malformed file: the part that could not be read
};

// Reads the blocks of a writable GIF file; when they hold two frames or more, hands each frame to the sink
// and then cuts the frame's bytes out of the buffer (length shrinks), so that the next frame becomes the
// file's first image. A still picture or a file that cannot be read gives the sink nothing.
GifSplitResult SplitGifFrames(uint8_t* bytes, uint32_t& length, CGifFrameSink& sink);

// Delay of a graphic control extension's hundredths: 100 ms unless they make more.
int32_t GifFrameDelay(uint32_t hundredths);
