// Reads any bytes as a run of the server's requests to one table: each request is a command (a property
// set or read, an indexed one, or one of the table's own requests), a property number and a list of
// integers with an optional text, built from the bytes as they come.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "TableFuzzSupport.h"
#include "cfont/CFont.h"
#include "form/CForm.h"
#include "general/DskParamOps.h"
#include "general/protocol/Requests.h"
#include "general/protocol/WindowTypes.h"
#include "table/CTable.h"
#include "vomutil/DskParam.h"

namespace {

struct Reader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool more() const { return at < size; }
    uint8_t byte() { return at < size ? data[at++] : 0; }
    int32_t integer()
    {
        // Small numbers mostly, so that rows, columns and sheets are hit; now and then a wide one.
        const uint8_t kind = byte();
        if (kind & 0x80) {
            uint32_t wide = 0;
            for (int n = 0; n < 4; ++n)
                wide = wide << 8 | byte();
            return static_cast<int32_t>(wide);
        }
        return static_cast<int32_t>(kind) - 8;
    }
};

// The numbers the table answers, so that most requests reach a handler.
uint32_t Property(Reader& in)
{
    const uint8_t pick = in.byte();
    if (pick < 8)
        return 2 + (pick == 0 ? 0 : 24 + pick);  // backColor and the fonts and fore colour
    if (pick < 16)
        return 51 + (pick - 8) % 3;
    return 1793 + (pick - 16) % 110;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;
    CApplication* app = TableFuzzApplication();
    auto* form = new CForm(app);
    auto* table = static_cast<CTable*>(form->CreateControl(WindowType::Table, form));
    if (table && table->SetSheetCount(2) == VR_OK) {
        Reader in{data, size};
        while (in.more()) {
            const uint8_t command = in.byte() % 10;
            const uint32_t property = Property(in);
            const uint8_t count = in.byte() % 6;
            std::vector<std::unique_ptr<DskParam>> items;
            DskParam list;
            list.header = {DSKPARAMLIST, DSK_MODE_INPUT, 0};
            std::vector<std::unique_ptr<std::string>> texts;
            for (uint8_t n = 0; n < count; ++n) {
                auto item = std::make_unique<DskParam>();
                if (in.byte() % 4 == 0) {
                    auto text = std::make_unique<std::string>(in.byte() % 16, '\t');
                    for (auto& c : *text)
                        c = static_cast<char>(in.byte() % 3 == 0 ? '\t' : 'a' + in.byte() % 26);
                    MakeParamText(item.get(), text->data());
                    texts.push_back(std::move(text));
                } else {
                    MakeParamInteger(item.get(), static_cast<uint32_t>(in.integer()));
                }
                list.body.list.items[n] = item.get();
                list.body.list.count = static_cast<uint16_t>(n + 1);
                items.push_back(std::move(item));
            }
            DskParam* value = count == 1 ? items[0].get() : &list;
            DskParam out;
            DskParam index;
            MakeParamInteger(&index, static_cast<uint32_t>(in.integer()));
            switch (command) {
            case 0:
            case 1:
                table->SetProperty(property, value);
                break;
            case 2:
                MakeParamInteger(&out, 0, DSK_MODE_OUTPUT);
                table->GetProperty(property, &out);
                break;
            case 3:
                table->SetIndexedProperty(property, &index, value);
                break;
            case 4:
                MakeParamInteger(&out, 0, DSK_MODE_OUTPUT);
                table->GetIndexedProperty(property, &index, &out);
                break;
            default:
                table->ProcessRequest(ServerRequest::ColumnProperty + (command - 5) % 7, property, &list, &out);
                break;
            }
            DeleteDskParam(&out, 1);
        }
    }
    // Made without a record, the table never joined the form's tree.
    if (table && !table->GetParentBase())
        delete table;
    form->Destroy();
    CFont::ClearCache();
    return 0;
}
