// Once signed on, an error goes to the server as request 19 and the server's answer is the result.
#include "support/DialogueTestSupport.h"

#include <algorithm>
#include <string>

#include "applic/ReportError.h"

namespace {

bool contains(const Bytes& body, const std::string& text)
{
    return std::search(body.begin(), body.end(), text.begin(), text.end()) != body.end();
}

bool containsWord(const Bytes& body, uint32_t word)
{
    const uint8_t bytes[4] = {uint8_t(word), uint8_t(word >> 8), uint8_t(word >> 16), uint8_t(word >> 24)};
    return std::search(body.begin(), body.end(), bytes, bytes + 4) != body.end();
}

} // namespace

TEST_F(DialogueTest, ASignedOnErrorIsRaisedToTheServer)
{
    m_app->SetSignedOn(true);
    m_app->SetCountedRequestDepth(2);
    CApplication::SetThreadApplication(m_app);
    Script([this] {
        Bytes body;
        if (!ReceiveMessage(&body))
            return false;
        if (body.size() < 13 || body[0] != 19 || !contains(body, "what failed") || !contains(body, "where") ||
            !containsWord(body, 14110))
            return ScriptFails("unexpected raise " + ToHex(body));
        const uint8_t depth = body[8];
        return m_peer->SendBody(Bytes{0, depth, 77, 0, 0, 0, 0, 0});
    });
    const uint32_t result = ReportError(0xFFFFFFFF, 14110, "where", "what failed");
    EXPECT_TRUE(ScriptPassed());
    CApplication::SetThreadApplication(nullptr);
    EXPECT_EQ(result, 77u);
    EXPECT_EQ(m_app->GetCountedRequestDepth(), 2u);
    EXPECT_FALSE(m_app->IsRaisingError());
}

TEST_F(DialogueTest, ChangedSystemSettingsSendTheSystemDataBlock)
{
    // Not initialised yet: nothing goes.
    EXPECT_EQ(m_app->SendClientSystemData(), 0u);
    m_app->SetInitialized(true);
    m_app->SetState(APP_STATE_RUNNING);
    Script([this] {
        Bytes body;
        if (!ReceiveMessage(&body))
            return false;
        // The block begins after the record's header and the value's own; its dialog base units follow
        // the 113 colours and metrics.
        if (body.size() < 13 || body[0] != 22 || !containsWord(body, 0x00100008))
            return ScriptFails("unexpected request " + ToHex(body));
        return m_peer->SendBody(Bytes{0, body[8], 0, 0, 0, 0, 0, 0});
    });
    EXPECT_EQ(m_app->SendClientSystemData(), 0u);
    EXPECT_TRUE(ScriptPassed());
}
