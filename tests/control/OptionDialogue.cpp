// What the option buttons tell the server, every record checked whole as the server reads it: the user's
// choice is the notice of the new value, firstChange once per form, then change on the chosen option and on
// the one it cleared; the server's own value tells nothing back.
#include "support/FormDialogueTest.h"

#include "cfont/CFont.h"
#include "control/COption.h"
#include "general/DskParamOps.h"

namespace {

constexpr uint32_t kFormId = 7201;
constexpr uint32_t kFirstId = 7202;
constexpr uint32_t kSecondId = 7203;

Bytes event(uint16_t number, uint32_t target, const Bytes& values)
{
    return ClientRecordBytes(2, number, target, values);
}

Bytes controlRef(uint32_t id)
{
    return Concat({{0x40 | 62}, Le32(id)});
}

Bytes notice(uint16_t property, const Bytes& value, uint32_t target)
{
    return ClientRecordBytes(15, property, target, Concat({value, {0}}));
}

class OptionDialogueTest : public FormDialogueTest {
protected:
    void SetUp() override
    {
        SetUpForm(kFormId);
        first = place(kFirstId, 10, 0);
        second = place(kSecondId, 40, 1);
        DskParam on;
        MakeParamBoolean(&on, true);
        EXPECT_EQ(first->SetProperty(1502, &on), 0u);
    }
    void TearDown() override
    {
        TearDownForm();
        CFont::ClearCache();
        WindowDialogueTest::TearDown();
    }
    COption* place(uint32_t id, int32_t top, int32_t tabIndex)
    {
        auto* made = new COption;
        made->SetOwnerForm(form);
        made->SetObjectId(id);
        made->StoreTabIndex(tabIndex);
        made->LinkInFormList();
        EXPECT_EQ(made->Create(0, "", WS_VISIBLE | 0x44000000, 10, top, 100, 20, form), 0u);
        return made;
    }

    COption* first = nullptr;
    COption* second = nullptr;
};

TEST_F(OptionDialogueTest, TheServersChoiceIsNotToldBack)
{
    EXPECT_TRUE(first->GetValue());
    DskParam on;
    MakeParamBoolean(&on, true);
    EXPECT_EQ(second->SetProperty(1502, &on), 0u);
    EXPECT_FALSE(first->GetValue());
    EXPECT_EQ(FlushBody(), Bytes{});
}

TEST_F(OptionDialogueTest, AUsersChoiceIsToldWithFirstChangeAndAChangeOnBothOptions)
{
    std::vector<Bytes> sent = Serve(3, [&] { second->Select(); });
    EXPECT_TRUE(second->GetValue());
    EXPECT_FALSE(first->GetValue());
    EXPECT_EQ(sent, (std::vector<Bytes>{
                        Concat({notice(1502, BooleanValue(true), kSecondId),
                                event(23, kFormId, Concat({controlRef(kSecondId), {0}}))}),
                        event(6, kSecondId, Concat({controlRef(kSecondId), {0}})),
                        event(6, kFirstId, Concat({controlRef(kFirstId), {0}})),
                    }));
}

} // namespace
