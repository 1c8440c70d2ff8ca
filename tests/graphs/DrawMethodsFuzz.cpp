// Fuzz target: any bytes become a run of draw properties and drawing methods with parameter lists of any
// length and element formats (floats, integers, doubles, texts, binaries, picture references, nested
// lists, missing elements), given to a window's graphics context with auto-redraw, and replayed now and
// then onto a canvas that records what it is asked to draw. Nothing may crash, leak or read past a list.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "GraphsTestSupport.h"
#include "cfont/CFont.h"

namespace {

// The numbers that reach a context: its properties, its methods and a few it does not know.
constexpr uint32_t kNumbers[] = {1,   10,  11,  12,  13,  14,  15,  16,  17,  18,  19,  20,  21,  22,
                                 23,  24,  46,  47,  48,  49,  50,  93,  94,  287, 288, 289, 290, 291,
                                 292, 293, 294, 295, 296, 297, 298, 299, 300, 301, 302, 303, 306, 307,
                                 308, 309, 314, 315, 304, 305, 310, 2};

class Reader {
public:
    Reader(const uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool more() const { return m_at < m_size; }
    uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    uint32_t word()
    {
        uint32_t v = 0;
        for (int k = 0; k < 4; ++k)
            v |= static_cast<uint32_t>(byte()) << (8 * k);
        return v;
    }
    std::string bytes(std::size_t n)
    {
        std::string out;
        while (n-- && more())
            out.push_back(static_cast<char>(byte()));
        return out;
    }

private:
    const uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// Records made for one call, kept until it returns.
struct Call {
    std::deque<DskParam> records;
    std::deque<std::string> texts;

    DskParam* record()
    {
        records.emplace_back();
        return &records.back();
    }

    DskParam* element(Reader& in)
    {
        const uint8_t kind = in.byte() % 8;
        if (kind == 6)
            return nullptr;
        DskParam* p = record();
        switch (kind) {
        case 0: {
            p->header = {DSK_FMT_FLOAT, DSK_MODE_INPUT, 0};
            const uint32_t bits = in.word();
            std::memcpy(&p->body.floatValue, &bits, sizeof(bits));
            break;
        }
        case 1:
            MakeParamInteger(p, in.word());
            break;
        case 2:
            texts.push_back(in.bytes(in.byte() % 40));
            MakeParamText(p, texts.back().data());
            break;
        case 3:
            texts.push_back(in.bytes(in.byte()));
            MakeParamBinaryBlock(p, texts.back().data(), static_cast<uint32_t>(texts.back().size()));
            break;
        case 4:
            MakeParamPictureRef(p, DskWordPair{in.word(), in.word()});
            break;
        case 5: {
            MakeParamListElement(p, 0, nullptr);
            p->body.list.count = 0;
            if (in.byte() & 1) {
                texts.push_back(in.bytes(in.byte()));
                DskParam* inner = record();
                MakeParamBinaryBlock(inner, texts.back().data(), static_cast<uint32_t>(texts.back().size()));
                p->body.list.items[0] = inner;
                p->body.list.count = 1;
            }
            break;
        }
        default: {
            p->header = {DSK_FMT_DOUBLE, DSK_MODE_INPUT, 0};
            const uint64_t low = in.word();
            const uint64_t bits = low | (static_cast<uint64_t>(in.word()) << 32);
            std::memcpy(&p->body.doubleValue, &bits, sizeof(bits));
            break;
        }
        }
        return p;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    Reader in(data, size);
    DrawTestWindow window;
    window.SetGeometry(0, 0, static_cast<int32_t>(in.byte()) * 2, static_cast<int32_t>(in.byte()) * 2);
    window.SetClientArea(0, 0, window.GetWidthField(), window.GetHeightField());
    auto context = std::make_unique<CGraphicsContext>(&window, nullptr);
    BooleanValue on(true);
    context->ReadMethodParams(GC_PROP_AUTO_REDRAW, &on, nullptr);
    Java::Shape region;
    for (int calls = 0; in.more() && calls < 200; ++calls) {
        const uint8_t op = in.byte();
        const uint32_t number = kNumbers[op % (sizeof(kNumbers) / sizeof(kNumbers[0]))];
        Call call;
        DskParam* list = call.record();
        MakeParamListElement(list, 0, nullptr);
        const uint32_t count = in.byte() % 70;  // beyond the list's 64 slots too
        uint32_t held = 0;
        for (; held < count && held < DSK_MAX_LIST_ITEMS; ++held)
            list->body.list.items[held] = call.element(in);
        list->body.list.count = static_cast<uint16_t>(count);
        // A property takes one value; a method its list, or now and then a single value.
        const bool single = number < GC_GET_POINT || (op & 0x40);
        DskParam* value = single ? (held ? list->body.list.items[0] : nullptr) : list;
        DskParam out;
        if (op & 0x80) {
            RecordingCanvas canvas;
            const Java::Point origin{static_cast<int32_t>(in.byte()), static_cast<int32_t>(in.byte())};
            window.SetPaintState(&canvas, &region, &origin);
            context->ReadMethodParams(number, value, &out);
            context->ReplayOnPaint();
            window.SetPaintState(nullptr, nullptr, nullptr);
        } else {
            context->ReadMethodParams(number, value, &out);
        }
    }
    context.reset();
    // The fonts the texts made go as at shutdown, so that each run starts from an empty font table.
    CFont::ClearCache();
    return 0;
}
