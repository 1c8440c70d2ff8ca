// The client procedure's command 1 over the wire: request 12 carries the caller's object identifier, and
// the start data the server sends back initialise an application not yet initialised; a failure ends it.
#include "support/DialogueTestSupport.h"

#include <algorithm>

#include "datastrm/CWriteDataStream.h"
#include "peer/ServerValues.h"
#include "peer/StartData.h"
#include "vomutil/DskParam.h"

namespace {

constexpr uint32_t kInitialize = 1;

using ClientInitializeTest = DialogueTest;

// The reply's values: the start data of an application registered under 9001 as a platform binary, as
// the client's empty binary asks, then none.
Bytes startDataReply()
{
    CWriteDataUniversal data(200);
    WriteStartData(data, 9001, 'G');
    const uint32_t length = data.GetDataLength();
    return Concat({{uint8_t(0xC0 | DSK_FMT_VORN_BINARY)}, Le32(length), Bytes(data.Data(), data.Data() + length), {0}});
}

// The first value of the command: its body holds the object identifier.
void identifier(DskParam& value, uint16_t part16, uint32_t part32)
{
    value.header = {DSK_FMT_OBJECT_ID, DSK_MODE_INPUT, 0};
    value.body.oid.id = {part16, part32};
}

TEST_F(ClientInitializeTest, RequestTwelveCarriesTheIdentifierAndItsStartDataInitialiseTheApplication)
{
    m_app->SetRunning();
    DskParam first{};
    identifier(first, 0x0102, 0x0A0B0C0D);
    Bytes received;
    ServeOneReply(&received, ServerReply(1, 0, startDataReply()));
    EXPECT_EQ(m_app->ClientCommand(kInitialize, &first, nullptr), 0u);
    ASSERT_TRUE(ScriptPassed());
    ASSERT_GE(received.size(), 19u);
    EXPECT_EQ(received[0], 12);
    EXPECT_NE(received[3] & 1, 0) << "the record carries an object identifier";
    EXPECT_EQ(Bytes(received.begin() + 13, received.begin() + 19), (Bytes{0x02, 0x01, 0x0D, 0x0C, 0x0B, 0x0A}));
    EXPECT_TRUE(m_app->IsInitialized());
    EXPECT_EQ(m_app->GetObjectId(), 9001u);
    EXPECT_EQ(m_app->GetState(), APP_STATE_RUNNING);
}

TEST_F(ClientInitializeTest, AFailureEndsTheApplication)
{
    struct Case {
        const char* what;
        Bytes reply;
        uint32_t result;
    } cases[] = {
        {"the server refuses", ServerReply(1, 14001, {}), 14001},
        {"no start data", ServerReply(1, 0, {0, 0}), 1205},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_app->SetRunning();
        DskParam first{};
        identifier(first, 1, 2);
        ServeOneReply(nullptr, c.reply);
        EXPECT_EQ(m_app->ClientCommand(kInitialize, &first, nullptr), c.result);
        ASSERT_TRUE(ScriptPassed());
        EXPECT_EQ(m_app->GetState(), APP_STATE_ENDING);
    }
}

} // namespace
