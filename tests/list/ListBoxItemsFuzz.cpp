// Fuzz target: any bytes become a run of the server's list requests (adding, moving and removing items,
// the collection methods with their counts and entries, properties and indexed properties) with values of
// any format, mixed with the user's keys, clicks and scrolls, a server that answers the list's fetches with
// more of the same, and paints onto a canvas that draws nothing. Nothing may crash or read past the items.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>

#include "applic/CApplication.h"
#include "cfont/CFont.h"
#include "form/CForm.h"
#include "general/DskParamOps.h"
#include "guiObjects/CCanvas.h"
#include "list/CListBox.h"
#include "vomutil/DskParam.h"

namespace {

// An input byte modulo the table's size picks the entry here and in the three tables below, so
// adding or reordering entries changes what a stored input does.
constexpr uint32_t kMethods[] = {7, 16, 201, 203, 209, 212, 227, 232, 233};
constexpr uint32_t kProperties[] = {51, 1000, 1001, 1002, 1003, 1005, 1006, 1014, 1015, 1016, 1018, 1046, 1050, 1051};
constexpr uint32_t kIndexed[] = {1031, 1034, 1036, 1037, 1039, 1040, 1042};
constexpr uint64_t kKeys[] = {13, 32, 33, 34, 35, 36, 38, 40, 45, 67, 65};

// Keeps a pointer to the fuzzer's bytes, not a copy. Reads past the end give 0 or a shorter
// string, so callers can draw values without checking more() first.
class Reader {
public:
    Reader(const uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool more() const { return m_at < m_size; }
    uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    // Little-endian: 78 56 34 12 gives 0x12345678. The cast comes before the shift because a byte
    // of 0x80 or more, promoted to int and shifted by 24, would not fit.
    uint32_t word()
    {
        uint32_t v = 0;
        for (int k = 0; k < 4; ++k)
            v |= static_cast<uint32_t>(byte()) << (8 * k);
        return v;
    }
    // Small numbers mostly, so that the requests meet the items; now and then any word.
    int32_t number()
    {
        // 200 is five times 40, so each value from -2 to 37 is equally likely: kind 45 gives 5 - 2
        // = 3. Kinds from 200 up take four more bytes as a whole word.
        const uint8_t kind = byte();
        if (kind < 200)
            return static_cast<int32_t>(kind % 40) - 2;
        return static_cast<int32_t>(word());
    }
    std::string bytes(std::size_t n)
    {
        std::string out;
        // Ends early when the input runs out, so the string may be shorter than asked. It may also
        // hold zero bytes.
        while (n-- && more())
            out.push_back(static_cast<char>(byte()));
        return out;
    }

private:
    const uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// Owns what the parameters of one call point to, so it must outlive that call. Deques are needed
// because adding at the end leaves existing elements in place; a growing vector would move the
// records and short strings already pointed to.
struct Values {
    std::deque<DskParam> records;
    std::deque<std::string> texts;

    DskParam* element(Reader& in)
    {
        records.emplace_back();
        DskParam* p = &records.back();
        // With the input spent this is case 0 and number() reads a zero byte, so the element is
        // the integer -2.
        switch (in.byte() % 6) {
        case 0:
            MakeParamInteger(p, static_cast<uint32_t>(in.number()));
            break;
        case 1:
            texts.push_back(in.bytes(in.byte() % 24));
            MakeParamText(p, texts.back().data());
            break;
        case 2:
            MakeParamBoolean(p, in.byte() & 1);
            break;
        case 3: {
            MakeParamListElement(p, 0, nullptr);
            // At most five entries, each a text or an integer, so lists never nest. p stays valid
            // while the inner records are added behind it.
            const uint32_t count = in.byte() % 6;
            for (uint32_t i = 0; i < count; ++i) {
                records.emplace_back();
                DskParam* inner = &records.back();
                if (in.byte() & 1) {
                    texts.push_back(in.bytes(in.byte() % 16));
                    MakeParamText(inner, texts.back().data());
                } else {
                    MakeParamInteger(inner, static_cast<uint32_t>(in.number()));
                }
                p->body.list.items[i] = inner;
            }
            p->body.list.count = static_cast<uint16_t>(count);
            break;
        }
        case 4:
            MakeParamCallback(p, 0, in.byte() & 1 ? 0x12345678u : 0x9ABCDEF0u);
            break;
        default:
            texts.push_back(in.bytes(in.byte() % 32));
            // The length is passed explicitly, so zero bytes inside the block count. It runs from
            // 0 to 31.
            MakeParamBinaryBlock(p, texts.back().data(), static_cast<uint32_t>(texts.back().size()));
            break;
        }
        return p;
    }
};

class QuietCanvas : public CCanvas {
public:
    void FillRect(const Rect&, uint32_t) override {}
    void DrawText(const char*, int32_t, Rect&, uint32_t) override {}
    void DrawFocusRect(const Rect&) override {}
    void LineTo(int32_t, int32_t) override {}
    void DrawPicture(CInUsePic*, const Java::Point&, int32_t) override {}
};

// Plays the server from the same input: a request the list makes during a call is answered at once
// by further calls on the same list.
class FuzzList : public CListBox {
public:
    Reader* in = nullptr;
    int depth = 0;

protected:
    // The server adds a few entries and may report new counts, or refuses.
    uint32_t SendCollectionRequest(uint32_t, int32_t, uint8_t) override
    {
        // Requests made before the reader is attached, or from within an answer, get 0 and read no
        // input. Without the depth check, an answer's own calls could ask again and recurse.
        if (!in || depth > 0)
            return 0;
        ++depth;
        // The low three bits count the items added, 0x40 sends method 232 and 0x80 refuses. 0xC3
        // adds three items, sends 232 and still returns 14143, so a refusal can follow changes
        // already made.
        const uint8_t answer = in->byte();
        Values values;
        for (uint32_t n = answer % 8; n > 0; --n)
            CallMethod(201, values.element(*in), nullptr);
        if (answer & 0x40)
            CallMethod(232, values.element(*in), nullptr);
        --depth;
        return answer & 0x80 ? 14143 : 0;
    }
};

CApplication* application()
{
    // Made on the first input and kept for the whole process, since the fuzzer calls the target
    // many times.
    static CApplication* made = [] {
        auto* app = new CApplication("Fuzz", "Lists", 0);
        CApplication::SetThreadApplication(app);
        return app;
    }();
    return made;
}

} // namespace

// Form and list are made anew for each input, so that items, selection and scroll position do not
// carry over to the next one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    Reader in(data, size);
    auto* form = new CForm(application());
    auto* list = new FuzzList;
    list->SetOwnerForm(form);
    list->SetGeometry(0, 0, 40 + in.byte(), 10 + in.byte());
    // Leaves 2 pixels on each side: the narrowest list, 40 wide, gets a client width of 36.
    list->SetClientArea(2, 2, list->GetWidthField() - 4, list->GetHeightField() - 4);
    list->in = &in;
    QuietCanvas canvas;
    // Each round takes at least its op byte, so the loop ends with the input; the cap of 300
    // bounds the time a long input can take.
    for (int calls = 0; in.more() && calls < 300; ++calls) {
        const uint8_t op = in.byte();
        // Declared inside the loop so that the parameters live until the round's call has returned
        // and are then freed.
        Values values;
        DskParam out;
        switch (op % 8) {
        case 0:
        case 1:
            list->CallMethod(kMethods[in.byte() % std::size(kMethods)], values.element(in), values.element(in));
            break;
        case 2:
            list->SetProperty(kProperties[in.byte() % std::size(kProperties)], values.element(in));
            break;
        case 3: {
            DskParam* index = values.element(in);
            list->SetIndexedProperty(kIndexed[in.byte() % std::size(kIndexed)], index, values.element(in));
            break;
        }
        case 4: {
            uint64_t key = kKeys[in.byte() % std::size(kKeys)];
            list->OnKeyDown(&key);
            uint64_t typed = 'a' + in.byte() % 4;
            list->OnChar(&typed);
            break;
        }
        case 5: {
            const int32_t x = in.byte();
            // Runs from -256 to 254 in even steps, so clicks also land above the list and below
            // its last line.
            const int32_t y = static_cast<int8_t>(in.byte()) * 2;
            list->OnMouseMessage(513 + in.byte() % 3, in.byte() & 0xD, x, y);
            break;
        }
        case 6:
            // The remainder keeps its sign, so the last argument lies between -99 and 99.
            list->OnScroll(in.byte() & 1, in.byte() % 10, in.number(), in.number() % 100);
            break;
        default: {
            list->UpdateLayout();
            const Rect client = list->GetClientRect();
            list->Paint(&canvas, client, client, in.byte() % 3);
            break;
        }
        }
    }
    // The items stay within what the list says it holds.
    for (int32_t i = 1; i <= list->GetActualCount(); ++i)
        (void)list->GetItemText(i);
    // The list goes while its owner form still exists; the font cache is emptied last, so the next
    // input starts without cached fonts.
    delete list;
    form->Destroy();
    CFont::ClearCache();
    return 0;
}
