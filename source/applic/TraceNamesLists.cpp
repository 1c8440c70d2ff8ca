/*
 * Holds the number-to-name lists behind the trace text and hands each out as a TraceNameList, a
 * pointer to rows with their count. Three lists are constant arrays; the fourth is collected from
 * the request table the first time it is asked for. FindTraceName searches by halving, so the
 * constant arrays must stay in ascending order of number, though gaps are allowed and simply give
 * no name. The lists live as long as the program and are not changed once built, so callers may
 * keep the references and read them from several threads.
 */
#include "applic/TraceNames.h"

#include "general/protocol/RequestTable.h"

namespace {

// Window methods by option.
const TraceName kMethodNames[] = {
    {1, "createPicture"}, {2, "getDisplayString"}, {3, "getInterfaceOids"}, {4, "getCharacterFormat"},
    {5, "getLine"}, {6, "getParagraphFormat"}, {7, "getScrollRange"}, {8, "getUserName"}, {9, "GetWindowLong"},
    {10, "hasPropPage"}, {11, "isMySheetVisible"}, {12, "canHaveChildren"}, {13, "getLineFromCharIndex"},
    {14, "loadFonts"}, {15, "registerWindowMsg"}, {16, "setSharedData"}, {17, "sync shared data"}, {40, "addOcx"},
    {41, "float"}, {42, "openDialog"}, {43, "savePropData"}, {44, "sendString"}, {45, "setFocus"},
    {47, "showPropPage"}, {48, "find"}, {49, "insertObjectDialog"}, {50, "insertObjectFromFile"},
    {51, "menuCommand"}, {52, "objectPropertyDialog"}, {53, "print"}, {54, "readFile"}, {55, "redoUndoState"},
    {56, "replace"}, {57, "saveInFile"}, {58, "convertIndentWhitespace"}, {59, "findAgain"}, {60, "findMarkAll"},
    {61, "getBoundKeys"}, {62, "getClipBuffer"}, {63, "getCoordinates"}, {64, "getKeyActnamesNums"},
    {65, "doMarker"}, {66, "getLangName"}, {67, "getLineHeight"}, {68, "getLinemarkLines"},
    {69, "getLineStartPosition"}, {70, "getNamedAttribute"}, {71, "getStuffAsString"}, {72, "getTextRange"},
    {73, "getToggleKeyStates"}, {74, "getWordAt"}, {75, "keywordListGroup"}, {76, "moveCaret"},
    {77, "recordReply"}, {78, "replaceAll"}, {79, "sendScintillaWait"}, {80, "setClipBuffer"},
    {81, "shareDocument"}, {82, "getValue"}, {83, "addPaintedFormMenu"}, {84, "dotNet Invoke"},
    {85, "preWindowCreated"}, {86, "getSerialized"}, {87, "getDesignerVerbs"}, {88, "invokeDesignerVerb"},
    {89, "createPictureAsType"}, {90, "showForm"}, {91, "form close"}, {92, "refreshNow"}, {93, "getPoint"},
    {94, "drawSize"}, {97, "interlockDisplay"}, {99, "stopDrawingCapture"}, {102, "paintIfRequired"},
    {200, "addItem"}, {201, "addItemAt"}, {202, "captureMouse"}, {203, "clear"}, {209, "listCollection"},
    {210, "print"}, {211, "releaseMouse"}, {212, "removeItem"}, {214, "setScrollRange"}, {215, "showMySheet"},
    {219, "insertColumn"}, {223, "zorder"}, {224, "SetWindowLong"}, {225, "StartContextHelp"}, {226, "move"},
    {227, "addItemAt"}, {228, "setbackDrop"}, {229, "setEventMapping"}, {231, "create table child control"},
    {232, "loadCollectionEntries"}, {233, "displayCollection"}, {235, "registerKeys"}, {236, "enableEvent"},
    {238, "setFormAppFont"}, {241, "setEventMapping"}, {242, "play"}, {243, "stop"},
    {245, "drawDeskTopRectangle"}, {247, "Page n of m field"}, {248, "setSkin"}, {251, "load"},
    {252, "insertTable"}, {253, "setParaFormat"}, {254, "setCharFormat"}, {255, "append"}, {256, "pageMargins"},
    {258, "setStatuslineLabels"}, {259, "bindKeyToCommand"}, {260, "addText"}, {262, "changeKeywords"},
    {263, "bindKeyToText"}, {264, "setnamedAttribute"}, {265, "setStyleAttributes"},
    {266, "setLinemarkAttributes"}, {267, "bindKeyToNotification"}, {268, "setTextRangeToStyle"},
    {269, "setIndicatorAttributes"}, {270, "setLinemarkLines"}, {271, "setWordCharactersets"}, {272, "zorder"},
    {274, "xamlSetvalue"}, {275, "xamlCallMethod"}, {276, "setXamlEvent"}, {277, "moveMdiClient"},
    {284, "playFromTo"}, {285, "refresh"}, {286, "clearGraphics"}, {287, "drawArc"}, {288, "drawChord"},
    {289, "drawEllipse"}, {290, "drawFilledPolygon"}, {291, "drawFilledRectangle"}, {292, "drawFloodFill"},
    {293, "drawGrid"}, {294, "drawGridInRect"}, {295, "drawPictureAt"}, {296, "drawPictureIn"}, {297, "drawPie"},
    {298, "drawPolygon"}, {299, "drawRectangle"}, {300, "drawRoundRectangle"}, {301, "drawSolidRectangle"},
    {302, "drawTextAt"}, {303, "drawTextIn"}, {306, "drawLine"}, {307, "drawPoint"}, {308, "drawUndo"},
    {309, "clearGraphics"}, {311, "setEventMapping"}, {314, "beginBatchDrawing"}, {315, "endBatchDrawing"},
    {316, "startDrawingCapture"},
};

// The accessor passes the constant, not the array's own size, as the row count, so the two must
// agree: a larger constant would let a search read past the array, and a smaller one would hide
// the last rows. Adding a row therefore means changing the constant too. The order is not checked
// here: a row for 46 put after 316 would compile, yet a search for 46 turns left at the larger
// numbers in the middle and never reaches it.
static_assert(sizeof kMethodNames / sizeof kMethodNames[0] == kTraceMethodCount);

// Application commands by option.
const TraceName kAppSubCodeNames[] = {
    {1, "app.create"}, {2, "app.delete"}, {3, "app.disableEvents"}, {4, "app.enableEvents"}, {5, "showDialog"},
    {6, "getUserInput"}, {7, "clearTextWindow"}, {8, "closeOutputWindow"}, {9, "write"}, {10, "app.msgBox"},
    {11, "getUserName"}, {12, "getComputerName"}, {13, "getLocalTime"}, {14, "loadWaveFromFile"},
    {15, "isSoundPlayable"}, {16, "playSound"}, {17, "app.playSound"}, {18, "global.soundAlert"},
    {19, "getTempPath"}, {21, "app.getIniFileName"}, {22, "app.getProfileString"}, {23, "app.setProfileString"},
    {24, "app.getInstallDir"}, {25, "app.createExternalProcess"}, {31, "getUTCBias"},
    {36, "process.getCommandLine"}, {37, "filenode.getDirectorySeparator"}, {38, "process.getProgramDataDir"},
    {39, "process.getUserDataDir"}, {40, "process.getVornHomeDir"}, {41, "process.getVornWorkDir"},
    {42, "process.getProgramFilesDir"}, {50, "file.close"}, {51, "file.delete"}, {52, "file.commit"},
    {53, "file.delete"}, {54, "file.rename"}, {55, "folder.close"}, {56, "folder.findFirst"},
    {57, "folder.findNext"}, {58, "folder.isAvailable"}, {59, "folder.make"}, {60, "folder.purge"},
    {61, "file.archived"}, {62, "file.fileLength"}, {63, "file.offset"}, {64, "file.getFileTimes"},
    {65, "file.hidden"}, {66, "file.getLastError"}, {67, "file.getIOSize"}, {68, "file.readOnly"},
    {69, "file.system"}, {70, "file.isPathValid"}, {71, "file.open"}, {72, "file.purge"}, {73, "file.read"},
    {74, "file.readSequential"}, {75, "file.seek"}, {76, "file.archived(set)"}, {77, "file.hidden(set)"},
    {78, "file.readOnly(set)"}, {79, "file.system(set)"}, {80, "file.write"}, {81, "file.writeSequential"},
    {82, "folder.browse"}, {83, "file.readLine"}, {84, "file.isAvailable"}, {85, "file.initialize"},
    {86, "file.isEof"}, {87, "file.read"}, {88, "file.readSequentialNative"}, {89, "file.writeNative"},
    {90, "file.writeSequentialNative"}, {91, "file.seek"}, {92, "file.offset"}, {93, "file.fileLength"},
    {94, "file.setEndOfLineChar)"}, {95, "file.peek"}, {96, "file.setFileTimes"}, {97, "file.getFileOwnerGroup"},
    {98, "file.setFileOwner"}, {99, "file.setFileGroup"}, {201, "printer.abort"}, {202, "printer.close"},
    {203, "printer.getAllPrinters"}, {204, "printer.getPage"}, {205, "printer.setNewPrinter"},
    {206, "printer.setJobStatus"}, {207, "printer.startPage"}, {209, "printer.setMargins"},
    {210, "printer.printDirect"}, {211, "printer.getPrinterName"}, {212, "printer.paperSource"},
    {213, "printer.getAllPaperSources"}, {214, "printer.printUnformatted"}, {215, "printer.changePageInfo"},
    {216, "printer.getAllPrinterPaperSources"}, {217, "printer.getPage"}, {218, "printer.preview find string"},
    {219, "printer.start document"}, {222, "createPrinter"}, {241, "printer.printPageData"},
    {242, "printer.printPage"}, {243, "printer.duplex"}, {244, "printer.collate"}, {245, "printer.drawArc"},
    {246, "printer.drawChord"}, {247, "printer.drawEllipse"}, {248, "printer.drawFillColor"},
    {249, "printer.drawFilledRectangle"}, {250, "printer.drawFillStyle"}, {251, "printer.drawLine"},
    {252, "printer.drawPie"}, {253, "printer.drawRectangle"}, {254, "printer.drawRoundRectangle"},
    {255, "printer.drawSolidRectangle"}, {256, "printer.drawStyle"}, {257, "printer.drawTextAlign"},
    {258, "printer.drawTextAt"}, {259, "printer.drawTextCharRotation"}, {260, "printer.drawTextIn"},
    {261, "printer.drawTextRotation"}, {262, "printer.drawWidth"}, {264, "printer.setPrintFileName"},
    {265, "printer.closePrinterCacheFile"}, {266, "drawGrid"},
};

// Keeps the count passed by TraceAppSubCodeNames equal to the rows above. Numbers may be skipped,
// as between 99 and 201: option 100 finds no row, and appendAppCommandName then tries its ranges
// before writing the number as unknown. Names may repeat, since 73 and 87 both read "file.read",
// so a traced name does not always lead back to one option.
static_assert(sizeof kAppSubCodeNames / sizeof kAppSubCodeNames[0] == kTraceAppSubCodeCount);

// What the client sends, by command.
const TraceName kClientMessageNames[] = {
    {2, "Event: "}, {3, "Close db"}, {4, "Destroy window"}, {5, "Execute script"}, {6, "Call finalize"},
    {7, "Notification"}, {10, "Call displayEntry"}, {11, "Get property"}, {12, "Initialize app"},
    {13, "Interrupt menu command"}, {14, "New form request"}, {15, "Notify property change: "},
    {16, "Ocx check duplicate name"}, {17, "About request"}, {18, "Open db"}, {19, "Raise exception"},
    {20, "Run the app"}, {21, "Script ended"}, {22, "Set client system data"}, {23, "Set Vorn Address"},
    {24, "Set Locale"}, {25, "Set Ole Object Data"}, {26, "Set property"}, {27, "Set App Server Addresses"},
    {28, "Sign off db"}, {29, "Sign on db"}, {31, "Send queued requests"}, {32, "Terminate abort status"},
    {33, "Notify Window size/posn: "}, {38, "Dialog button"}, {41, "Process notifications/timers"},
    {44, "Check Software Version"}, {45, "Get Cached Picture"}, {48, "activeX, delete dispInterface"},
    {50, "application data sync"}, {51, "unload form "}, {52, "get thin client file download list"},
    {53, "get thin client download files"}, {54, "thin client download finished"}, {55, "get menu help"},
    {56, "get window help"}, {57, "activeX callback"}, {58, "reconnect"}, {59, "inactiveTimeout"},
    {60, "create floating form"}, {61, "unload form "}, {62, "force off user"}, {63, "positionCollection"},
    {67, "Thin client tcp or serial port handling"}, {68, "dotNetCallBack"}, {69, "createXamlVomObject"},
    {70, "setSilverLightCallBack"},
};

// Ties the count to the 52 rows above. A search for the absent number 30 probes 31, 17, 24, 27 and
// 29, in that order, and then has an empty range, so it gives null. Rows whose text ends in a
// space, such as "Event: ", repeat the openings that AppendMessageName writes in its own switch.
// The two copies are separate, so a change of wording has to be made in both places to keep them
// alike.
static_assert(sizeof kClientMessageNames / sizeof kClientMessageNames[0] == kTraceClientMessageCount);

} // namespace

// The list is built by the first call and reused by later ones; the language makes sure that only
// one thread runs the initializer while others wait for it. AppendRequestName does not go through
// this list: it takes the name straight from the row that FindServerRequest returns.
const TraceNameList& TraceRequestNames()
{
    // The request table's fixed names, in its order.
    static const TraceNameList list = [] {
        // Static because the returned list points into this array, which has to outlive the lambda
        // that fills it.
        static TraceName names[kTraceRequestCount];
        // Counts the rows really filled, which may be fewer than the array holds; the unused tail
        // stays outside the list.
        uint32_t count = 0;
        const RequestRows& requests = ServerRequests();
        for (uint32_t i = 0; i < requests.count; ++i) {
            const RequestInfo& each = requests.rows[i];
            // Rows with another naming are left out because their text depends on the option, and
            // a row without a name has nothing to show. The last test keeps the writes inside the
            // array: once it is full, further names are passed over.
            if (each.naming == RequestTraceName::Fixed && each.name != nullptr && count < kTraceRequestCount)
                names[count++] = {static_cast<uint16_t>(each.command), each.name};
        }
        // Rows keep the request table's order and are not sorted here, so a search by halving over
        // this list relies on that table ascending by command.
        return TraceNameList{names, count};
    }();
    return list;
}

// Names for the option of a window method request, read by appendMethodName. Option 45 gives
// "setFocus", while 46 has no row and is traced as "Unknown window command 46".
const TraceNameList& TraceMethodNames()
{
    static const TraceNameList list = {kMethodNames, kTraceMethodCount};
    return list;
}

// Names for the option of an application command. appendAppCommandName comes here only after it
// has dealt with external calls and locale information, whose text also depends on the parameters.
// Option 10, for one, gives "app.msgBox".
const TraceNameList& TraceAppSubCodeNames()
{
    static const TraceNameList list = {kAppSubCodeNames, kTraceAppSubCodeCount};
    return list;
}

// Names for the command of a client message rather than for an option. AppendMessageName uses them
// as its last step, so command 3 becomes "Close db" with no window path in front.
const TraceNameList& TraceClientMessageNames()
{
    static const TraceNameList list = {kClientMessageNames, kTraceClientMessageCount};
    return list;
}
