// Fuzz target: any bytes as an SVG drawing. The player must neither crash nor leave a transform or clip
// of its own behind on the surface.
#include "vomdraw/MetaFilePlayerSVG.h"

#include <cstdint>
#include <cstdlib>

namespace {

class BalanceSurface : public CSurface {
public:
    int transforms = 0;
    int clips = 0;
    void setTransform(const float values[6]) override
    {
        CSurface::setTransform(values);
        ++transforms;
    }
    void clearTransform() override
    {
        CSurface::clearTransform();
        --transforms;
    }
    void SetClipRect(const SurfaceRect* r) override { clips = r ? 1 : 0; }
    void drawPolygon(const SurfacePoint* points, int32_t count) override
    {
        // Every point handed over must be readable.
        volatile int32_t sum = 0;
        for (int32_t i = 0; i < count; ++i)
            sum = sum + points[i].x + points[i].y;
    }
    void drawTextBaseLine(int32_t, int32_t, uint32_t, const SurfaceRect*, const char* text, int32_t length) override
    {
        volatile char last = length > 0 ? text[length - 1] : 0;
        (void)last;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CMetaFilePlayerSVG player(reinterpret_cast<const char*>(data), static_cast<uint32_t>(size));
    BalanceSurface surface;
    player.play(&surface, {});
    if (surface.transforms != 0 || surface.clips != 0)
        std::abort();
    return 0;
}
