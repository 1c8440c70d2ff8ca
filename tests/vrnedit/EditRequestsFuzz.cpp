// Random request sequences against one instance. A model string follows every edit the sequence asks for;
// after each step the engine's text and line count must equal the model's, and requests that do not edit
// (raw messages of every number, settings, moves, scrolls, paints) must leave the text alone.
#include "EditTestHost.h"

#include "vrnedit/VrnEditRequests.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Whitelisted raw messages that change the text, driven below with a model of their own or left out.
bool EditsText(uint32_t message)
{
    switch (message) {
    case VE_CUT:
    case VE_PASTE:
    case VE_UNDO:
    case VE_REDO:
    case VE_CONVERT_EOLS:
    case VE_CONVERT_INDENT:
        return true;
    default:
        return false;
    }
}

class CReader {
public:
    CReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool More() const { return m_at < m_size; }
    uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    uint32_t Word()
    {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = value << 8 | Byte();
        return value;
    }
    std::string Text()
    {
        size_t length = Byte() % 12;
        std::string text;
        for (size_t i = 0; i < length; ++i) {
            uint8_t c = Byte();
            // Texts travel nul-terminated.
            text += static_cast<char>(c == 0 ? '\n' : c);
        }
        return text;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

size_t ModelLines(const std::string& text)
{
    size_t lines = 1;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++lines;
    return lines;
}

void Check(CEditTestHost& host, const std::string& model)
{
    if (host.DocumentText() != model || static_cast<size_t>(host.Value(VE_GET_LINE_COUNT)) != ModelLines(model))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CEditTestHost host;
    host.Call(VE_INIT, 0);
    host.Call(VE_SET_LANGUAGE, 1);
    CReader in(data, size);
    std::string model;
    while (in.More()) {
        uint8_t op = in.Byte() % 8;
        int32_t selStart = host.Value(VE_GET_SEL_START);
        int32_t selEnd = selStart + host.Value(VE_GET_SEL_LENGTH);
        bool readOnly = host.Value(VE_GET_READ_ONLY) != 0;
        switch (op) {
        case 0: {
            uint32_t message = in.Word() % 10000;
            int64_t wParam = static_cast<int32_t>(in.Word());
            int64_t lParam = static_cast<int32_t>(in.Word());
            if (EditsText(message) || message == VE_SET_READ_ONLY)
                break;
            int64_t result = 0;
            scintilla_DirectCall(host.Handle(), &host, nullptr, message, wParam, lParam, &result);
            break;
        }
        case 1: {
            int32_t length = static_cast<int32_t>(model.size()) + 1;
            host.Call(VE_SET_SEL_START, static_cast<uint32_t>(in.Word() % static_cast<uint32_t>(length)));
            host.Call(VE_SET_SEL_LENGTH, static_cast<uint32_t>(in.Word() % static_cast<uint32_t>(length)));
            break;
        }
        case 2: {
            std::string text = in.Text();
            if (host.CallText(VE_REPLACE_SEL, 0, text) == VRNEDIT_OK)
                model.replace(static_cast<size_t>(selStart), static_cast<size_t>(selEnd - selStart), text);
            break;
        }
        case 3: {
            uint8_t c = static_cast<uint8_t>(32 + in.Byte() % 224);
            if (host.Call(VE_CHAR, c) == VRNEDIT_OK) {
                // A typed character replaces the selection.
                model.replace(static_cast<size_t>(selStart), static_cast<size_t>(selEnd - selStart), 1,
                              static_cast<char>(c));
            }
            break;
        }
        case 4: {
            // Backspace, with its pair rule for CR LF.
            host.Key(8);
            if (readOnly)
                break;
            if (selEnd > selStart) {
                model.erase(static_cast<size_t>(selStart), static_cast<size_t>(selEnd - selStart));
            } else if (selStart > 0) {
                size_t from = static_cast<size_t>(selStart) - 1;
                if (from > 0 && model[from] == '\n' && model[from - 1] == '\r')
                    --from;
                model.erase(from, static_cast<size_t>(selStart) - from);
            }
            break;
        }
        case 5: {
            // Undo and redo again come back to the same text.
            host.Call(VE_UNDO, 0);
            host.Call(VE_REDO, 0);
            break;
        }
        case 6: {
            std::string find = in.Text();
            std::string replacement = in.Text();
            uint64_t block[VRNEDIT_BLOCK_SLOTS] = {reinterpret_cast<uintptr_t>(find.c_str()),
                                                   reinterpret_cast<uintptr_t>(replacement.c_str())};
            int32_t matchCase = 1;
            std::memcpy(reinterpret_cast<char*>(block) + 16, &matchCase, 4);
            if (!replacement.empty() && replacement[0] == '~') {
                // The find text as a regular expression: a search leaves the text as it was.
                int32_t pattern = 5;
                std::memcpy(reinterpret_cast<char*>(block) + 16, &pattern, 4);
                host.Call(VE_FIND, 0, block);
                break;
            }
            if (host.Call(VE_REPLACE_ALL, 0, block) != VRNEDIT_OK || find.empty())
                break;
            for (size_t p = model.find(find); p != std::string::npos; p = model.find(find, p + replacement.size()))
                model.replace(p, find.size(), replacement);
            break;
        }
        default:
            host.Call(VE_SET_READ_ONLY, in.Byte() % 2);
            host.Paint();
            break;
        }
        Check(host, model);
    }
    return 0;
}
