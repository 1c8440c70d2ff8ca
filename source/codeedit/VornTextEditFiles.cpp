// The code editor's files, loaded and saved by name through the OS library's file class with the
// line-end conversion, and its key bindings to texts and user events.
#include "codeedit/CVornTextEdit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "VornTextEditText.h"
#include "applic/ProgramLog.h"
#include "general/ResultCodes.h"
#include "vomos/SystemInfo.h"
#include "vomos/VOSBasicFile.h"
#include "vomos/VomLog.h"
#include "vomos/VornFile.h"
#include "vrnedit/VrnEditRequests.h"

namespace {

constexpr uint32_t NO_NAME = 15639;
constexpr uint32_t FILE_TOO_LARGE = 15638;
constexpr uint32_t FILE_IS_DIRECTORY = 5036;
constexpr uint32_t FILE_NOT_PLAIN = 5012;
// In bytes: 50 * 1024 * 1024.
constexpr uint64_t MAX_FILE = 52428800;
constexpr uint64_t MAX_CHUNK = 1000000;
constexpr uint32_t NOTICE_KEY_EVENT = 0x80001001;

// Every CR LF, lone CR and lone LF as the mode's line end (0 CR LF, 1 CR, 2 LF; another mode keeps them).
std::string ConvertLineEnds(const char* in, size_t length, uint32_t mode)
{
    std::string out;
    // An eighth more than the input leaves room for single line ends that grow to CR LF; the
    // string still grows by itself if that is too little.
    out.reserve(length + length / 8);
    for (size_t i = 0; i < length; ++i) {
        char c = in[i];
        if ((c == '\r' || c == '\n') && mode <= 2) {
            // The LF of a pair is skipped, so CR LF counts as one line end. In mode 2 the text "a
            // CR LF b CR" becomes "a LF b LF".
            if (c == '\r' && i + 1 < length && in[i + 1] == '\n')
                ++i;
            out += mode == 0 ? "\r\n" : mode == 1 ? "\r" : "\n";
        } else if (c == '\r' && i + 1 < length && in[i + 1] == '\n') {
            out += "\r\n";
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

uint64_t Address(const char* text)
{
    return reinterpret_cast<uintptr_t>(text);
}

} // namespace

// An empty or null text succeeds without a library call, but the mode is checked first and must be
// 1 to 4 even then.
uint32_t CVornTextEdit::PutText(uint32_t mode, const char* text)
{
    if (mode < 1 || mode > 4)
        return VR_VTE_OUT_OF_RANGE;
    if (!text || !*text)
        return VR_OK;
    uint64_t block[VRNEDIT_BLOCK_SLOTS] = {Address(text)};
    return LibraryCall(VE_ADD_TEXT, mode, block);
}

// Reads the file in chunks, converts each to the editor's line ends and appends it between
// VE_BEGIN_LOAD and VE_END_LOAD. Without a usable library the file is still read to its end, and
// nothing is added.
uint32_t CVornTextEdit::LoadFromFile(const char* name)
{
    if (!name || !*name)
        return NO_NAME;
    VornFile file;
    uint32_t answer = file.open(name, VOS_FILE_KIND_NATIVE, VOS_FILE_MODE_READ, VOS_FILE_SHARE_READERS, 0);
    if (answer != VR_OK)
        return answer;
    const uint32_t kind = file.kind();
    if (kind != VOS_FILE_IS_PLAIN_KIND) {
        file.close();
        return kind == VOS_FILE_IS_DIRECTORY_KIND ? FILE_IS_DIRECTORY : FILE_NOT_PLAIN;
    }
    uint64_t length = 0;
    file.getFileLength(length);
    uint64_t memory = vosGetMaxPhysicalMemory();
    // A file may take at most a tenth of the physical memory: with 200 MB the limit is 20 MB
    // instead of 50. A memory size of 0 counts as unknown and drops this second limit.
    if (length > MAX_FILE || (memory && length > memory / 10)) {
        file.close();
        return FILE_TOO_LARGE;
    }
    // The 60 bytes on top let a small file fit into one read: 1000 bytes give a chunk of 1060.
    // From 999940 bytes on, the chunk stays at 1000000.
    size_t chunk = static_cast<size_t>(std::min<uint64_t>(length + 60, MAX_CHUNK));
    std::vector<char> buffer;
    buffer.resize(chunk + 5);
    m_modifiedOverride = false;
    // While this is set, service 19 of the host callback does not report modifications, so the
    // loaded text raises none. Each way out below has to reset it.
    m_reportsSuppressed = true;
    int32_t loading = 0;
    if (IsLibraryUsable() && (answer = LibraryCall(VE_BEGIN_LOAD, 0, nullptr, &loading)) != VR_OK) {
        m_reportsSuppressed = false;
        file.close();
        return answer;
    }
    bool heldCr = false;
    bool loggedNul = false;
    while (answer == VR_OK && !file.isEof()) {
        std::fill(buffer.begin(), buffer.end(), 0);
        // A held CR takes the first byte and the read goes in behind it, one byte shorter, so the
        // chunk is not exceeded. With "ab CR" and then "LF cd", the first pass adds "ab" and the
        // second "CR LF cd".
        size_t start = heldCr ? 1 : 0;
        if (heldCr)
            buffer[0] = '\r';
        size_t done = 0;
        answer = file.readSequentialNative(buffer.data() + start, chunk - start, done);
        if (answer != VR_OK)
            break;
        size_t size = start + done;
        // An empty read ends the loop, unless a CR is still held; that one then goes through as
        // the last byte of the text.
        if (done == 0 && !heldCr)
            break;
        bool end = file.isEof() || done == 0;
        heldCr = false;
        // A CR at the chunk's end waits for the next chunk, so that a CR LF split between them stays one.
        if (!end && size > 0 && buffer[size - 1] == '\r') {
            heldCr = true;
            --size;
        }
        // A nul cannot pass in a text: it is left out, and the bytes behind it are kept.
        std::string bytes;
        bytes.reserve(size);
        for (size_t i = 0; i < size; ++i) {
            if (buffer[i] != '\0')
                bytes += buffer[i];
            else if (!loggedNul) {
                ProgramLog().log("readFile %s: nul bytes left out of the text", name);
                loggedNul = true;
            }
        }
        std::string converted = ConvertLineEnds(bytes.data(), bytes.size(), m_eolMode);
        // Nothing is sent for a chunk that became empty, for instance one that held only nul
        // bytes.
        if (IsLibraryUsable() && !converted.empty()) {
            uint64_t block[VRNEDIT_BLOCK_SLOTS] = {Address(converted.c_str())};
            answer = LibraryCall(VE_ADD_TEXT, 3, block);
        }
        if (end)
            break;
    }
    // This also runs after a failed read or add, so a load that the library began is closed. A
    // loading value of 0 means there is none to end.
    if (IsLibraryUsable() && loading != 0)
        LibraryCall(VE_END_LOAD, 0);
    m_reportsSuppressed = false;
    file.close();
    return answer;
}

uint32_t CVornTextEdit::SaveToFile(const char* name)
{
    if (!IsLibraryUsable())
        return m_libraryState;
    if (!name || !*name)
        return NO_NAME;
    int32_t utf8 = 0;
    uint32_t answer = LibraryCall(VE_GET_UTF8_MODE, 0, nullptr, &utf8);
    if (answer != VR_OK)
        return answer;
    VornFile file;
    // Opening truncates the file, so the checks above must come first: if one of them fails, an
    // existing file keeps its content.
    answer = file.open(name, VOS_FILE_KIND_TEXT, VOS_FILE_MODE_WRITE, VOS_FILE_SHARE_EXCLUSIVE,
                       VOS_FILE_CREATE | VOS_FILE_TRUNCATE | VOS_FILE_NORMAL);
    if (answer != VR_OK)
        return answer;
    int32_t lines = LibraryValue(VE_GET_LINE_COUNT);
    // One line is fetched and written at a time, so the whole text is not held in memory twice.
    // The first failure ends the loop, and the file is closed in either case.
    for (int32_t line = 0; line < lines && answer == VR_OK; ++line) {
        std::string text;
        answer = FetchLibraryText(
            [&](char* buffer, int32_t size, int32_t* result) {
                uint64_t block[VRNEDIT_BLOCK_SLOTS] = {Address(buffer), static_cast<uint64_t>(buffer ? size : 0)};
                return LibraryCall(VE_GET_LINE_TEXT, static_cast<uint32_t>(line), block, result);
            },
            text);
        if (answer != VR_OK)
            break;
        // Mode 0 writes CR LF whatever m_eolMode says. No line end is added here; only those
        // within the fetched text are written.
        std::string converted = ConvertLineEnds(text.data(), text.size(), 0);
        answer = file.writeSequentialNative(converted.data(), converted.size());
    }
    file.close();
    return answer;
}

// Key 0 removes all text bindings and a null text removes the one of this key. An empty text is
// different: the key stays bound but inserts nothing.
uint32_t CVornTextEdit::BindKeyToText(uint32_t key, const char* text)
{
    if (key == 0) {
        // The library has to be told first, since the keys are known only from the list that is
        // cleared next.
        for (const STextBinding& binding : m_textBindings)
            LibraryCall(VE_BIND_KEY_COMMAND, binding.key);
        m_textBindings.clear();
        return VR_OK;
    }
    auto it = std::find_if(m_textBindings.begin(), m_textBindings.end(),
                           [&](const STextBinding& binding) { return binding.key == key; });
    if (!text) {
        if (it != m_textBindings.end()) {
            LibraryCall(VE_BIND_KEY_COMMAND, key);
            m_textBindings.erase(it);
        }
        return VR_OK;
    }
    if (it == m_textBindings.end()) {
        m_textBindings.push_back(STextBinding{key, std::string(), false});
        // push_back may move the elements, so the iterator is taken again.
        it = m_textBindings.end() - 1;
    }
    LibraryCall(VE_BIND_KEY_TEXT, key);
    it->text = text;
    it->hasText = *text != '\0';
    return VR_OK;
}

// Works like BindKeyToText on its own list, with event 0 in the place of the null text as the sign
// to remove the key.
uint32_t CVornTextEdit::BindKeyToEvent(uint32_t key, uint32_t event)
{
    if (key == 0) {
        for (const SEventBinding& binding : m_eventBindings)
            LibraryCall(VE_BIND_KEY_COMMAND, binding.key);
        m_eventBindings.clear();
        return VR_OK;
    }
    auto it = std::find_if(m_eventBindings.begin(), m_eventBindings.end(),
                           [&](const SEventBinding& binding) { return binding.key == key; });
    if (event == 0) {
        if (it != m_eventBindings.end()) {
            LibraryCall(VE_BIND_KEY_COMMAND, key);
            m_eventBindings.erase(it);
        }
        return VR_OK;
    }
    if (it == m_eventBindings.end()) {
        m_eventBindings.push_back(SEventBinding{key, 0});
        it = m_eventBindings.end() - 1;
    }
    LibraryCall(VE_BIND_KEY_EVENT, key);
    it->event = event;
    return VR_OK;
}

// Inserts the text bound to a pressed key. The key counts as handled even when no binding matches
// or its text is empty.
uint32_t CVornTextEdit::InsertBoundText(uint32_t key, uint32_t modifiers)
{
    // The modifiers go above the low 16 bits, the form in which the bindings hold their keys:
    // modifiers 2 and key 65 give 131072 + 65 = 131137.
    uint32_t code = modifiers << 16 | key;
    for (const STextBinding& binding : m_textBindings)
        if (binding.key == code && binding.hasText && IsLibraryUsable()) {
            uint64_t block[VRNEDIT_BLOCK_SLOTS] = {Address(binding.text.c_str())};
            LibraryCall(VE_ADD_TEXT, 4, block);
        }
    return VR_VTE_HANDLED;
}

uint32_t CVornTextEdit::FireKeyEvent(uint32_t key, uint32_t modifiers)
{
    uint32_t code = modifiers << 16 | key;
    // Stays 0 if no binding has this key, and the notice is raised with 0 then.
    uint32_t event = 0;
    for (const SEventBinding& binding : m_eventBindings)
        if (binding.key == code)
            event = binding.event;
    RaiseEditorEvent(NOTICE_KEY_EVENT, static_cast<int32_t>(event));
    return VR_VTE_HANDLED;
}

// Builds one line for each bound key: the key number, "=", and then a quoted text, "#" with an
// event number, or a command's name. The texts and events come from the binding lists, as the
// library reports only the kind of binding.
std::string CVornTextEdit::GetKeyMapText()
{
    int32_t count = 0;
    // The first call has no block and only asks for the number of values; the second fills the
    // vector.
    LibraryCall(VE_LIST_KEYS, 0, nullptr, &count);
    if (count < 1)
        return {};
    std::vector<int32_t> values(static_cast<size_t>(count) + 2, 0);
    uint64_t block[VRNEDIT_BLOCK_SLOTS] = {reinterpret_cast<uintptr_t>(values.data())};
    LibraryCall(VE_LIST_KEYS, static_cast<uint32_t>(count + 2), block);
    std::string text;
    // The values are pairs of key and command. The bound amounts to i < count, so a count of 4
    // visits 0 and 2. The two spare elements keep values[i + 1] inside the vector even for an odd
    // count.
    for (size_t i = 0; i + 1 < static_cast<size_t>(count) + 1; i += 2) {
        uint32_t key = static_cast<uint32_t>(values[i]);
        int32_t command = values[i + 1];
        if (command == 0)
            continue;
        char number[32];
        std::snprintf(number, sizeof number, "%d=", static_cast<int32_t>(key));
        text += number;
        if (command == VEC_BOUND_TEXT) {
            text += '"';
            std::string bound;
            for (const STextBinding& binding : m_textBindings)
                if (binding.key == key)
                    bound = binding.text;
            size_t shown = 0;
            for (char c : bound) {
                const char* escape = c == '\t' ? "\\t" : c == '\n' ? "\\n" : c == '\r' ? "\\r" : c == '\\' ? "\\\\" : nullptr;
                size_t width = escape ? 2 : 1;
                // At most 45 characters are shown, and an escape counts as two and is not split:
                // after 44, a tab would make 46, so "..." takes its place.
                if (shown + width > 45) {
                    text += "...";
                    break;
                }
                if (escape)
                    text += escape;
                else
                    text += c;
                shown += width;
            }
        } else if (command == VEC_BOUND_EVENT) {
            uint32_t event = 0;
            for (const SEventBinding& binding : m_eventBindings)
                if (binding.key == key)
                    event = binding.event;
            std::snprintf(number, sizeof number, "#%d", static_cast<int32_t>(event));
            text += number;
        } else {
            char name[128] = {};
            uint64_t nameBlock[VRNEDIT_BLOCK_SLOTS] = {reinterpret_cast<uintptr_t>(name), sizeof name};
            int32_t length = 0;
            LibraryCall(VE_COMMAND_NAME, static_cast<uint32_t>(command), nameBlock, &length);
            // A command without a name is shown as "*" and its number, so its line still tells
            // which command it is.
            if (length > 0) {
                text += name;
            } else {
                std::snprintf(number, sizeof number, "*%d", command);
                text += number;
            }
        }
        text += '\n';
    }
    return text;
}
