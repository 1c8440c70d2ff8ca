// The OLE and ActiveX shells answer the server's questions about such a control without failing: no
// user name, no display string, no property pages, the OLE requests and properties taken without effect,
// and everything else passed to the control base.
#include <cstring>

#include "ControlTestSupport.h"
#include "control/COleShells.h"

namespace {

// A caller's text buffer, as the server's out value of a text.
struct TextOut {
    // The buffer starts as "xyz" so that an empty string read back later proves the shell wrote
    // one; a shell that answers 0 and leaves the buffer alone would fail the checks.
    TextOut()
    {
        std::strcpy(buffer, "xyz");
        param.header = {DSK_FMT_CHAR_BLOCK, DSK_MODE_OUTPUT, 0};
        // The parameter points into this same object, so a copied TextOut would still have its
        // answers written to the original's buffer.
        param.body.charBlockPtr.buffer = buffer;
        // The length is the whole array, 16 bytes: the room for the answer, not the three letters
        // already there.
        param.body.charBlockPtr.length = sizeof buffer;
    }
    char buffer[16];
    DskParam param;
};

struct BooleanOut {
    // The caller picks the start value, normally the opposite of the expected answer, so an
    // untouched parameter is noticed.
    explicit BooleanOut(bool start)
    {
        MakeParamBoolean(&param, start, DSK_MODE_INOUT);
    }
    bool value() const { return param.body.boolean != 0; }
    DskParam param;
};

using OleShells = ControlTest;

TEST_F(OleShells, TheShellsKeepTheirTypesSizesAndBorders)
{
    COleOcx ocx;
    COleControl ole;
    CActiveXOCXControl activeX;
    EXPECT_EQ(ocx.GetType(), 12u);
    EXPECT_EQ(ocx.GetDefinitionSize(), 91u);
    EXPECT_FALSE(ocx.UsesCommonBorder());
    EXPECT_EQ(ole.GetType(), 13u);
    EXPECT_EQ(ole.GetDefinitionSize(), 95u);
    EXPECT_TRUE(ole.UsesCommonBorder());
    EXPECT_EQ(activeX.GetType(), 24u);
    EXPECT_EQ(activeX.GetDefinitionSize(), 91u);
    EXPECT_FALSE(activeX.UsesCommonBorder());
}

TEST_F(OleShells, NoUserNameNoDisplayStringNoPropertyPages)
{
    struct Case {
        const char* what;
        CControl* shell;
        uint32_t command;
        uint32_t option;
        // Picks which of the two out values is handed to the call and then checked; on a text row
        // the expected text is empty and the answer field only seeds the unused flag.
        bool booleanAnswer;  // else a text
        bool answer;
    };
    COleOcx ocx;
    COleControl ole;
    CActiveXOCXControl activeX;
    const Case cases[] = {
        {"ocx addOcx", &ocx, 18, 40, true, false},
        {"ocx getUserName", &ocx, 18, 8, false, false},
        {"ocx hasPropPage", &ocx, 65, 10, true, false},
        {"ocx showPropPage", &ocx, 18, 47, true, false},
        {"ole getUserName", &ole, 18, 8, false, false},
        {"activeX getUserName", &activeX, 18, 8, false, false},
        {"activeX hasPropPage", &activeX, 18, 10, true, false},
        {"activeX canHaveChildren", &activeX, 18, 12, true, true},
        {"a base method still answers: isMySheetVisible", &activeX, 18, 11, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // For canHaveChildren, whose answer is true, the flag starts false; for hasPropPage it
        // starts true. Either way the shell has to write it.
        BooleanOut flag(!c.answer);
        TextOut text;
        EXPECT_EQ(c.shell->ProcessRequest(c.command, c.option, nullptr, c.booleanAnswer ? &flag.param : &text.param),
                  0u);
        if (c.booleanAnswer)
            EXPECT_EQ(flag.value(), c.answer);
        else
            EXPECT_STREQ(text.buffer, "");
    }
}

TEST_F(OleShells, TheDisplayStringAndTheInterfaceIdsComeBackEmpty)
{
    for (bool activeX : {false, true}) {
        SCOPED_TRACE(activeX ? "activeX" : "ocx");
        COleOcx ocx;
        CActiveXOCXControl control;
        // The cast gives both arms the type CControl*, so either shell is called through the
        // base's virtual methods.
        CControl* shell = activeX ? static_cast<CControl*>(&control) : &ocx;
        DskParam first;
        MakeParamInteger(&first, 1);
        TextOut text;
        DskParam list;
        // The text is the second item of the list, so method 2 answers in two places: the text
        // inside the list and the boolean result.
        MakeParamList2(&list, &first, &text.param);
        BooleanOut found(true);
        EXPECT_EQ(shell->CallMethod(2, &list, &found.param), 0u);
        EXPECT_FALSE(found.value());
        EXPECT_STREQ(text.buffer, "");
    }
    CActiveXOCXControl control;
    DskParam a;
    // Both numbers start nonzero and no result parameter is given, so the zeros checked below can
    // only have been written through the list.
    MakeParamInteger(&a, 0xFFFFFFFF);
    DskParam b;
    MakeParamInteger(&b, 0x12345678);
    DskParam ids;
    MakeParamList2(&ids, &a, &b);
    EXPECT_EQ(control.CallMethod(3, &ids, nullptr), 0u);
    EXPECT_EQ(a.body.integer, 0u);
    EXPECT_EQ(b.body.integer, 0u);
}

TEST_F(OleShells, OleRequestsAndPropertiesAreTakenWithoutEffect)
{
    COleOcx ocx;
    COleControl ole;
    CActiveXOCXControl activeX;
    // One text serves for every number below, whatever type a real value would have; the result
    // must be 0 all the same.
    TestValue text = TextParam("ignored");
    for (uint32_t command : {11u, 12u, 57u, 58u})
        EXPECT_EQ(ocx.ProcessRequest(command, 1, &text.param, nullptr), 0u) << command;
    for (uint32_t command : {242u, 243u, 244u})
        EXPECT_EQ(activeX.ProcessRequest(command, 1, &text.param, nullptr), 0u) << command;
    for (uint32_t property : {1400u, 1401u})
        EXPECT_EQ(ocx.SetProperty(property, &text.param), 0u) << property;
    for (uint32_t property : {1300u, 1305u, 1311u, 1319u})
        EXPECT_EQ(ole.SetProperty(property, &text.param), 0u) << property;
    // The base's properties still refuse what they cannot take.
    EXPECT_EQ(ocx.SetProperty(32, &text.param), VR_WRONG_PARAM_TYPE);

    // The reads start from "xyz", true and 9, so the empty text, the false and the 0 must each be
    // written by GetProperty and not merely left over.
    TextOut name;
    EXPECT_EQ(ole.GetProperty(1303, &name.param), 0u);
    EXPECT_STREQ(name.buffer, "");
    BooleanOut open(true);
    EXPECT_EQ(ole.GetProperty(1315, &open.param), 0u);
    EXPECT_FALSE(open.value());
    DskParam type;
    MakeParamInteger(&type, 9, DSK_MODE_INOUT);
    EXPECT_EQ(ole.GetProperty(1318, &type), 0u);
    EXPECT_EQ(type.body.integer, 0u);
}

} // namespace
