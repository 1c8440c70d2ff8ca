// The server's command 216 over the wire: its list of eleven texts becomes the application's table of
// message-box captions, a null value takes the table away, and a request cut anywhere in its values is
// refused with the record's cut code while the table stays as it was.
#include "support/DialogueTestSupport.h"

#include <string>
#include <vector>

#include "general/ResultCodes.h"
#include "peer/ServerRecords.h"
#include "peer/ServerValues.h"

namespace {

constexpr uint32_t kApplicationId = 9003;

const std::vector<std::string> kGerman = {"OK",     "Abbrechen", "&Beenden", "&Wiederholen", "&Ignorieren", "&Ja",
                                          "&Nein", "",          "",         "&Nochmal",     "&Weiter"};
const std::vector<std::string> kFrench = {"OK",  "Annuler", "&Abandonner", "&Recommencer", "&Ignorer", "&Oui",
                                          "&Non", "",        "",            "&Réessayer",   "&Continuer"};

// The command's values: the list of texts, then an empty second value.
Bytes tableValues(const std::vector<std::string>& texts)
{
    Bytes values = {30, uint8_t(texts.size())};
    for (const std::string& text : texts)
        values = Concat({values, TextValue(text)});
    return Concat({values, {0}});
}

class MsgBoxStringsTest : public DialogueTest {
protected:
    void SetUp() override
    {
        DialogueTest::SetUp();
        m_app->SetObjectId(kApplicationId);
        m_app->RegisterObject(m_app);
    }
    void TearDown() override
    {
        if (m_app)
            m_app->UnregisterObject(m_app);
        DialogueTest::TearDown();
    }
    // The server sends command 216 with the values: the reply.
    Bytes Send(const Bytes& values)
    {
        EXPECT_TRUE(m_peer->SendBody(ScriptedPeer::RequestRecord(216, 0, 1, kApplicationId, values))) << m_peer->Error();
        ProcessNext();
        Bytes reply;
        bool keepAlive = false;
        EXPECT_TRUE(m_peer->Receive(&reply, &keepAlive)) << m_peer->Error();
        return reply;
    }
    std::vector<std::string> Table()
    {
        std::vector<std::string> table;
        for (uint32_t i = 0; i < 11; ++i) {
            const char* text = m_app->GetMsgBoxString(i);
            if (!text)
                return {};
            table.push_back(text);
        }
        return table;
    }
};

} // namespace

TEST_F(MsgBoxStringsTest, TheServersTextsBecomeTheTableAndANullValueTakesItAway)
{
    EXPECT_TRUE(Table().empty());
    EXPECT_EQ(Send(tableValues(kGerman)), Concat({ServerReply(1, 0, {}), {0, 0}}));
    EXPECT_EQ(Table(), kGerman);
    EXPECT_EQ(Send(tableValues(kFrench)), Concat({ServerReply(1, 0, {}), {0, 0}}));
    EXPECT_EQ(Table(), kFrench);
    EXPECT_EQ(Send({0, 0}), Concat({ServerReply(1, 0, {}), {0, 0}}));
    EXPECT_TRUE(Table().empty());
}

TEST_F(MsgBoxStringsTest, ACutAnywhereInTheValuesIsRefusedAndTheTableStays)
{
    ASSERT_EQ(Send(tableValues(kGerman)), Concat({ServerReply(1, 0, {}), {0, 0}}));
    const Bytes whole = tableValues(kFrench);
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const Bytes cut(whole.begin(), whole.begin() + std::ptrdiff_t(length));
        EXPECT_EQ(Send(cut), ServerReply(1, VR_SERVER_RECORD_CUT, {})) << "cut at " << length;
        EXPECT_EQ(Table(), kGerman) << "cut at " << length;
    }
}
