/*
 * Drives the engine from a test and plays the host on its other side. Call and the helpers above
 * it pass a request and a block of 64-bit slots to scintilla_VTECall; meanwhile the engine can
 * come back through Callback, which finds the host object by the control pointer and lets Serve
 * answer by service number. Serve leaves its record in the public members, which a test reads and
 * clears between steps. The constructor sends no VE_INIT, so a test sends it before other
 * requests.
 */
#pragma once
// A host for the engine without a window: fixed font metrics (8 pixels a byte, lines of 16), a client area
// of 400 x 320, a clipboard in memory, and a record of what the engine asked for.
#include "vomutil/DskParam.h"
#include "vrnedit/VrnEdit.h"
#include "vrnedit/VrnEditRequests.h"

#include <cstring>
#include <string>
#include <vector>

// One text the engine asked to have drawn. The text is copied, so it can be read after the
// callback has returned.
struct SDrawnText {
    std::string text;
    uint32_t fore;
    int32_t x;
    int32_t y;
};

class CEditTestHost {
public:
    CEditTestHost() { scintilla_Create(VRNEDIT_VERSION, this, &CEditTestHost::Callback, &m_handle); }
    ~CEditTestHost() { scintilla_Delete(m_handle, this, &CEditTestHost::Callback); }
    // The engine is given this object's address as its control pointer, and the destructor deletes
    // the handle, so a copy would delete the same handle a second time.
    CEditTestHost(const CEditTestHost&) = delete;
    CEditTestHost& operator=(const CEditTestHost&) = delete;

    void* Handle() const { return m_handle; }

    // Returns the engine's status; the answer itself arrives in 'result' or in the block.
    uint32_t Call(uint32_t request, uint32_t wParam, uint64_t* block = nullptr, int32_t* result = nullptr)
    {
        return scintilla_VTECall(m_handle, this, &CEditTestHost::Callback, request, wParam, block, result);
    }
    int32_t Value(uint32_t request, uint32_t wParam = 0)
    {
        // The status is dropped. A request that writes no answer reads as 0, so refusals have to
        // be checked through Call.
        int32_t result = 0;
        uint64_t block[VRNEDIT_BLOCK_SLOTS] = {};
        Call(request, wParam, block, &result);
        return result;
    }
    uint32_t CallText(uint32_t request, uint32_t wParam, const std::string& text, int32_t* result = nullptr)
    {
        uint64_t block[VRNEDIT_BLOCK_SLOTS] = {};
        // Slot 0 carries the address of the caller's string, which stays valid until the call
        // returns.
        block[0] = reinterpret_cast<uintptr_t>(text.c_str());
        return Call(request, wParam, block, result);
    }
    // A text answer in the two calls the engine expects.
    std::string Text(uint32_t request, uint32_t wParam = 0)
    {
        uint64_t block[VRNEDIT_BLOCK_SLOTS] = {};
        int32_t length = 0;
        Call(request, wParam, block, &length);
        // The first call, with empty slots, gives the length. For "mma" that is 3, so the buffer
        // has 7 bytes, with room for a terminator, and the string is then cut to the count the
        // second call reports.
        std::string text(static_cast<size_t>(length) + 4, '\0');
        block[0] = reinterpret_cast<uintptr_t>(text.data());
        block[1] = static_cast<uint64_t>(length + 4);
        int32_t copied = 0;
        Call(request, wParam, block, &copied);
        text.resize(static_cast<size_t>(copied));
        return text;
    }
    std::string DocumentText() { return Text(VE_GET_TEXT, static_cast<uint32_t>(Value(VE_GET_TEXT_LENGTH))); }
    uint32_t Key(uint32_t key, uint32_t modifiers = 0)
    {
        uint64_t block[VRNEDIT_BLOCK_SLOTS] = {modifiers};
        return Call(VE_KEY, key, block);
    }
    void Type(const std::string& text)
    {
        // One request for each byte. The cast keeps a byte above 127 from being sign-extended:
        // 0xE9 goes out as 233, not as 0xFFFFFFE9.
        for (char c : text)
            Call(VE_CHAR, static_cast<uint8_t>(c));
    }
    void Paint()
    {
        // Drops the earlier record, so m_drawn describes the latest paint alone.
        m_drawn.clear();
        uint64_t block[VRNEDIT_BLOCK_SLOTS] = {};
        // Four 32-bit numbers fill the first two slots of the block; they cover the same area that
        // service 27 reports.
        int32_t clip[4] = {0, 0, 400, 320};
        std::memcpy(block, clip, sizeof clip);
        Call(VE_PAINT, 0, block);
    }

    std::vector<SDrawnText> m_drawn;
    // Service numbers in the order they came, including those Serve has no case for.
    std::vector<uint32_t> m_services;
    std::string m_clipboard;
    int m_changes = 0;

private:
    static uint32_t Callback(void* handle, void* control, uint32_t service, DskParam* params, DskParam* result)
    {
        auto* host = static_cast<CEditTestHost*>(control);
        // While scintilla_Create runs, m_handle may still be null, so the handle is compared only
        // once it is set.
        if (!host || (host->m_handle && handle != host->m_handle))
            return 15604;
        return host->Serve(service, params, result);
    }

    static DskParam& Item(DskParam* params, int i) { return *params->body.list.items[i]; }

    uint32_t Serve(uint32_t service, DskParam* params, DskParam* result)
    {
        m_services.push_back(service);
        switch (service) {
        case 2: {
            char* buffer = Item(params, 0).body.cstring;
            int32_t size = static_cast<int32_t>(Item(params, 1).body.integer);
            // Without a buffer this only asks for the size. The result is the full length even
            // when the copy is cut, and strncpy writes no terminator on a cut, hence the line
            // after it.
            if (buffer && size > 0) {
                std::strncpy(buffer, m_clipboard.c_str(), static_cast<size_t>(size - 1));
                buffer[size - 1] = '\0';
            }
            result->body.integer = static_cast<uint32_t>(m_clipboard.size());
            return 0;
        }
        case 3:
            m_clipboard = Item(params, 0).body.cstring;
            return 0;
        case 12: {
            DskParam& point = Item(params, 1);
            m_drawn.push_back(SDrawnText{Item(params, 4).body.cstring, Item(params, 7).body.integer,
                                         static_cast<int32_t>(point.body.pair.first),
                                         static_cast<int32_t>(point.body.pair.second)});
            return 0;
        }
        case 19:
            ++m_changes;
            return 0;
        case 25: {
            int32_t length = static_cast<int32_t>(Item(params, 1).body.integer);
            int32_t* positions = nullptr;
            std::memcpy(&positions, Item(params, 2).body.raw, sizeof positions);
            // Each entry is the right edge of its byte, counted from the start of the text: three
            // bytes give 8, 16, 24. The closing 0 means the engine's array needs length + 1
            // entries.
            for (int32_t i = 0; i < length; ++i)
                positions[i] = 8 * (i + 1);
            positions[length] = 0;
            result->body.integer = 0;
            return 0;
        }
        case 27: {
            int32_t rect[4] = {0, 0, 400, 320};
            std::memcpy(result->body.raw, rect, sizeof rect);
            return 0;
        }
        case 30: {
            // These seven answers go back through the parameters themselves, not through 'result'.
            uint32_t metrics[7] = {8, 16, 12, 4, 0, 0, 8};
            for (int i = 0; i < 7; ++i)
                Item(params, i).body.integer = metrics[i];
            return 0;
        }
        case 33:
            result->body.integer = 1;
            return 0;
        default:
            return 0;
        }
    }

    void* m_handle = nullptr;
};
