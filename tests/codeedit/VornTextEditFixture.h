/*
 * Puts code editors on a test form and drives them through the parameter format their properties,
 * methods and host callback use. SetUp prepares the form, the library name and the control types;
 * `load` then turns a list of fields into a definition record and the record into an editor. Tests
 * that call methods store that editor in `editor`, fill a CMethodValues and hand it to `call` or,
 * for the callback, to `serve`. Both read `editor` without a check, so it has to be set first.
 * Results that carry text are copied before their parameter is deleted.
 */
#pragma once
// The code editor on a form of the server's, made from its whole record, with the helpers that set and
// read its properties and call its methods.
#include "support/FormDialogueTest.h"

#include <cstdio>
#include <cstring>
#include <vector>
#include <functional>
#include <string>

#include "applic/RequestValues.h"
#include "cfont/CFont.h"
#include "codeedit/CVornTextEdit.h"
#include "codeedit/CodeEditRegistration.h"
#include "codeedit/VornTextEditLibrary.h"
#include "general/DskParamOps.h"
#include "general/ResultCodes.h"
#include "general/protocol/Properties.h"
#include "peer/FormRecords.h"
#include "vomutil/DskParam.h"

namespace P = CodeEditorProperty;
constexpr uint32_t kFormId = 7301;
constexpr uint32_t kEditorId = 7302;

class VornTextEditDialogueTest : public FormDialogueTest {
protected:
    void SetUp() override
    {
        SetUpForm(kFormId);
        // The library's name and the control types have to be in place before `load` asks the form
        // for an editor.
        SetScintillaLibraryName("vrnedit");
        RegisterCodeEditControls();
    }
    void TearDown() override
    {
        // The editor posts its change reports, which reach no event thread here.
        FreeUntakenPosted();
        TearDownForm();
        // The font cache is static and would otherwise carry fonts over into the next test of the
        // process.
        CFont::ClearCache();
        WindowDialogueTest::TearDown();
    }
    // Returns null when the form makes no control, so tests check the pointer before using it.
    // Each further editor on the form needs an id of its own.
    CVornTextEdit* load(std::vector<FormField> fields, uint32_t objectId = kEditorId)
    {
        ControlSpec spec;
        spec.type = ControlSpec::kCodeEditor;
        spec.objectId = objectId;
        spec.left = 10;
        spec.top = 10;
        spec.width = 200;
        spec.height = 120;
        spec.fields = std::move(fields);
        records.push_back(ControlRecord(spec));
        // The reference holds only until `records` grows again, so it is used up within this call.
        Bytes& record = records.back();
        CControl* made = form->CreateControl(ControlSpec::kCodeEditor, form);
        EXPECT_NE(made, nullptr);
        if (!made)
            return nullptr;
        // A failed load is reported as a test failure, but the control is still returned.
        EXPECT_EQ(made->LoadFromDefinition(record.data(), static_cast<uint32_t>(record.size()), form, 0), 0u);
        // The cast is unchecked and relies on the form making a CVornTextEdit for this control
        // type.
        return static_cast<CVornTextEdit*>(made);
    }
    uint32_t setInteger(CVornTextEdit* editor, uint32_t property, int32_t value)
    {
        DskParam param;
        // The parameter holds an unsigned number, so a negative value travels as its bit pattern:
        // -20 goes as 0xFFFFFFEC and `getInteger` reads it back as -20.
        MakeParamInteger(&param, static_cast<uint32_t>(value));
        return editor->SetProperty(property, &param);
    }
    uint32_t setText(CVornTextEdit* editor, uint32_t property, const char* text)
    {
        // The parameter wants a writable pointer, so it gets a copy that lives until SetProperty
        // has returned.
        std::string copy = text;
        DskParam param;
        MakeParamText(&param, copy.data());
        return editor->SetProperty(property, &param);
    }
    int32_t getInteger(CVornTextEdit* editor, uint32_t property)
    {
        DskParam out;
        out.header = {DSK_FMT_INTEGER, DSK_MODE_OUTPUT, 0};
        EXPECT_EQ(editor->GetProperty(property, &out), 0u) << property;
        int32_t value = -1;
        CommandInteger(&out, 0, &value);
        return value;
    }
    std::string getText(CVornTextEdit* editor, uint32_t property)
    {
        DskParam out;
        out.header = {DSK_FMT_NONE, DSK_MODE_OUTPUT, 0};
        editor->GetProperty(property, &out);
        const char* text = CommandText(&out, 0);
        // The copy has to be made before the delete below, since `text` points into the result. A
        // result without text gives an empty string.
        std::string copy = text ? text : "";
        DeleteDskParam(&out, 1);
        return copy;
    }

    // Keeps every record's bytes until the test object goes, well past the load that reads them.
    std::vector<Bytes> records;
};

// A method's items.
class CMethodValues {
public:
    // Each adder returns the object itself, so items are chained in the order the method expects
    // them.
    CMethodValues& Int(int32_t value)
    {
        MakeParamInteger(&Next(), static_cast<uint32_t>(value));
        return *this;
    }
    CMethodValues& Bool(bool value)
    {
        MakeParamBoolean(&Next(), value);
        return *this;
    }
    CMethodValues& Text(const std::string& text)
    {
        // The text is stored under the index its item is about to get, before Next raises the
        // count. The item points at this copy, so a temporary string may be passed.
        std::string& kept = m_texts[m_count];
        kept = text;
        MakeParamText(&Next(), kept.data());
        return *this;
    }
    CMethodValues& Float(float value)
    {
        DskParam& item = Next();
        item.header = {DSK_FMT_FLOAT, DSK_MODE_INPUT, 0};
        item.body.floatValue = value;
        return *this;
    }
    // A raw pointer (X) or a binary block (K) of the host services.
    CMethodValues& Pointer(void* pointer)
    {
        DskParam& item = Next();
        item.header = {26, DSK_MODE_INPUT, 0};
        // The pointer's own bytes go into the body; what it points to stays the caller's and must
        // outlive the call.
        std::memcpy(item.body.raw, &pointer, sizeof pointer);
        return *this;
    }
    CMethodValues& Block(void* buffer, uint32_t size)
    {
        DskParam& item = Next();
        item.header = {DSKBINARYBLOCKPOINTER, DSK_MODE_INPUT, 0};
        // The item refers to the caller's buffer, so what a service writes shows up there. The
        // last member is the room it has.
        item.body.binaryBlockPtr = {buffer, 0, 0, size};
        return *this;
    }
    CMethodValues& Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom)
    {
        DskParam& item = Next();
        item.header = {40, DSK_MODE_INPUT, 0};
        const int32_t v[4] = {left, top, right, bottom};
        std::memcpy(item.body.raw, v, sizeof v);
        return *this;
    }
    DskParam* List() { return &m_list; }
    // Lets a test change an item before the call, or read what a service wrote into it afterwards.
    DskParam* Item(uint32_t i) { return &m_items[i]; }

private:
    // Claims the next slot and links it into the list. For the third item the slot is index 2 and
    // the list's count becomes 3. The list's header is set here, so it is a list only once an item
    // has been added.
    DskParam& Next()
    {
        DskParam& item = m_items[m_count];
        m_list.header = {DSKPARAMLIST, DSK_MODE_INPUT, 0};
        m_list.body.list.items[m_count] = &item;
        m_list.body.list.count = static_cast<uint16_t>(++m_count);
        return item;
    }

    DskParam m_list;
    // The list holds addresses of these items, and items hold addresses of the texts, so the
    // arrays are fixed and an object should not be copied. There is room for 20 items.
    DskParam m_items[20];
    std::string m_texts[20];
    uint16_t m_count = 0;
};

class VornTextEditMethodsTest : public VornTextEditDialogueTest {
protected:
    uint32_t call(uint32_t method, CMethodValues& values, std::string* text = nullptr, int32_t* integer = nullptr)
    {
        DskParam out;
        out.header = {DSK_FMT_NONE, DSK_MODE_OUTPUT, 0};
        uint32_t answer = editor->CallMethod(method, values.List(), &out);
        if (text) {
            const char* t = CommandText(&out, 0);
            *text = t ? t : "";
        }
        bool boolean = false;
        // Some methods answer with a boolean instead of an integer; it is then given as 1 or 0.
        // With neither, the caller's value is not set from here.
        if (integer && CommandInteger(&out, 0, integer) != 0 && CommandBoolean(&out, 0, &boolean) == 0)
            *integer = boolean ? 1 : 0;
        DeleteDskParam(&out, 1);
        return answer;
    }
    // A host service as the library calls it: the answer, and the result's integer.
    uint32_t serve(uint32_t service, CMethodValues& values, int32_t* integer = nullptr)
    {
        DskParam result;
        result.header = {DSK_FMT_NONE, DSK_MODE_OUTPUT, 0};
        // Passing the editor with its own handle gets the call past the callback's first checks
        // and on to the service itself. The integer is then read without looking at the result's
        // format, so it means something only for services that answer with one.
        uint32_t answer = CVornTextEdit::ScintillaCallback(editor->GetHandle(), editor, service, values.List(), &result);
        if (integer)
            *integer = static_cast<int32_t>(result.body.integer);
        return answer;
    }
    std::string path(const char* name) { return ::testing::TempDir() + name; }
    // ASSERT_NE leaves the function with a plain return, so this has to return void. The binary
    // mode keeps CR and LF bytes as given.
    void write(const std::string& file, const std::string& bytes)
    {
        FILE* f = std::fopen(file.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    std::string read(const std::string& file)
    {
        std::string bytes;
        FILE* f = std::fopen(file.c_str(), "rb");
        // A file that cannot be opened reads as empty.
        if (!f)
            return bytes;
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            bytes.append(buffer, n);
        std::fclose(f);
        return bytes;
    }
    std::string loaded(const std::string& bytes, int32_t eolMode)
    {
        // The mode comes before the load because the load turns the line ends into those of the
        // mode. It stays set afterwards.
        setInteger(editor, P::EolMode, eolMode);
        std::string file = path("codeedit-load.txt");
        write(file, bytes);
        EXPECT_EQ(editor->LoadFromFile(file.c_str()), 0u);
        return getText(editor, P::Text);
    }

    // The editor that `call`, `serve` and `loaded` work on; null until a test sets it.
    CVornTextEdit* editor = nullptr;
};

