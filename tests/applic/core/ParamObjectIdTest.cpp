// A parameter that takes an object's server id.
#include "applic/CBaseObject.h"
#include "general/DskParamOps.h"

#include <gtest/gtest.h>

namespace {

// The least a CBaseObject needs here: a server id handed over at construction, with 0 standing for
// an object that has none.
class ServerObject : public CBaseObject {
public:
    explicit ServerObject(uint32_t id) { SetObjectId(id); }
    uint32_t GetObjectKind() const override { return OBJECT_KIND_WINDOW; }
};

} // namespace

TEST(SetParamObjectId, TheValueBecomesTheServerId)
{
    ServerObject object(4711);
    ServerObject unregistered(0);
    struct Case {
        const char* name;
        uint16_t format;
        uint8_t mode;
        const CBaseObject* object;
        uint32_t id;
    };
    // The rows start from different formats and modes, so that the result can be seen to depend on
    // the object alone. A missing object and one without a server id both give 0.
    const Case cases[] = {
        {"an empty record", DSK_FMT_NONE, DSK_MODE_INPUT, &object, 4711},
        {"an integer", DSK_FMT_INTEGER, DSK_MODE_OUTPUT, &object, 4711},
        {"an object without a server id", DSK_FMT_INTEGER, DSK_MODE_INOUT, &unregistered, 0},
        {"no object", DSK_FMT_NONE, DSK_MODE_INPUT, nullptr, 0},
    };
    for (const Case& c : cases) {
        DskParam record{};
        record.header = {c.format, c.mode, 0};
        // 99 is none of the expected ids, so a call that left the old value in place would fail
        // even in the rows that expect 0.
        record.body.integer = 99;
        EXPECT_EQ(SetParamObjectId(&record, c.object), VR_OK) << c.name;
        EXPECT_EQ(record.header.format, DSK_FMT_CONTROL_ID) << c.name;
        EXPECT_EQ(record.header.mode, c.mode) << c.name;
        EXPECT_EQ(record.body.integer, c.id) << c.name;
    }
    // Without a record there is nowhere to write, which is answered with an error code even though
    // the object is valid.
    EXPECT_EQ(SetParamObjectId(nullptr, &object), VOMUTIL_BAD_PARAMETER);
}

TEST(SetParamObjectId, AHeldStringIsReleased)
{
    // The sanitizer reports the text as a leak otherwise.
    ServerObject object(12);
    DskParam record{};
    // The record now owns a text of 8 characters. Writing the id over it without releasing it
    // first would lose the last pointer to it.
    ASSERT_EQ(paramCreateVornString(&record, "old text", 8, DSK_NO_MAXIMUM, DSK_CREATE_FLAGS), 0u);
    EXPECT_EQ(SetParamObjectId(&record, &object), VR_OK);
    EXPECT_EQ(record.header.format, DSK_FMT_CONTROL_ID);
    EXPECT_EQ(record.body.integer, 12u);
}
