/*
 * Describes the requests a server can send in one constant table: whom a request addresses,
 * whether it must be the last in its message, whether it is answered, and how a trace names it.
 * Lookups by command halve the table, so its order matters, and two compile-time checks tie the
 * rows to that order and to fixed blocks of command numbers. RequestEndsMessage and
 * RequestGetsReply build on FindServerRequest and have an answer for unlisted commands too.
 * Nothing here changes at run time, so the functions need no locking and no set-up call.
 */
#include "general/protocol/RequestTable.h"

#include "general/protocol/Requests.h"

namespace {

using enum RequestTarget;
using enum RequestTraceName;

// The two bool columns of a row stand side by side, so values entered in the wrong order would
// still compile. These names keep the columns apart for the reader. A wrong value in the first
// column stops the build through the block check below; the target and trace columns have no such
// check.
constexpr bool kLast = true;   // must end its message
constexpr bool kMore = false;  // may have records after it
// No compile-time check covers this column, so a new row's value needs care. The rows marked as
// unanswered are Synchronize, SessionTimeout and ForcedOff, and all three also end their message.
// Synchronize2 shares its trace name with Synchronize but is answered, so the trace text does not
// tell whether a reply is due.
constexpr bool kReply = true;
constexpr bool kNoReply = false;  // the server sends it without waiting for an answer

// command, addressed to, ends its message, replied, how the trace names it, the trace's name
constexpr RequestInfo kRequests[] = {
    {ServerRequest::IndexedGetProperty,         Control,     kLast, kReply,   Property,        nullptr},
    {ServerRequest::GetProperty,                Window,      kLast, kReply,   Property,        nullptr},
    {ServerRequest::RequiredResynch,            Window,      kLast, kReply,   RequiredResynch, nullptr},
    {ServerRequest::DoWindowEvents,             Window,      kLast, kReply,   Fixed,           "doWindowEvents"},
    {ServerRequest::OcxMethod,                  Control,     kLast, kReply,   Fixed,           "ocxMethod"},
    {ServerRequest::OcxProperty,                Control,     kLast, kReply,   Fixed,           "ocxProperty"},
    {ServerRequest::PopupMenu,                  Form,        kLast, kReply,   Fixed,           "popupMenu"},
    {ServerRequest::Show,                       Form,        kLast, kReply,   Show,            nullptr},
    {ServerRequest::ShowHelp,                   Window,      kLast, kReply,   Fixed,           "showHelp"},
    {ServerRequest::MenuShowHelp,               Window,      kLast, kReply,   Fixed,           "menu.showHelp"},
    {ServerRequest::UnloadForm,                 Form,        kLast, kReply,   Fixed,           "unloadForm "},
    {ServerRequest::CallMethod,                 Window,      kLast, kReply,   Method,          nullptr},
    {ServerRequest::CreateControlNow,           Form,        kLast, kReply,   Fixed,           "createControlNow"},
    {ServerRequest::SetSkin,                    Form,        kLast, kReply,   Fixed,           "setSkin"},
    {ServerRequest::SetFormSkin,                Form,        kLast, kReply,   Fixed,           "setFormSkin"},
    {ServerRequest::SetApplicationSkin,         Form,        kLast, kReply,   Fixed,           "setApplicationSkin"},
    {ServerRequest::CreateControl,              Form,        kMore, kReply,   Fixed,           "createControl"},
    {ServerRequest::MenuDelete,                 Menu,        kMore, kReply,   Fixed,           "menu.delete"},
    {ServerRequest::Delete,                     Window,      kMore, kReply,   Fixed,           "delete"},
    {ServerRequest::LoadCalled,                 Form,        kMore, kReply,   Fixed,           "load called"},
    {ServerRequest::LoadMenu,                   Form,        kMore, kReply,   Fixed,           "loadMenu"},
    {ServerRequest::OcxMethod2,                 Control,     kMore, kReply,   Fixed,           "ocxMethod"},
    {ServerRequest::OcxProperty2,               Control,     kMore, kReply,   Fixed,           "ocxProperty"},
    {ServerRequest::IndexedSetProperty,         Control,     kMore, kReply,   Property,        nullptr},
    {ServerRequest::Menu,                       Menu,        kMore, kReply,   MenuState,       nullptr},
    {ServerRequest::SetProperty,                Window,      kMore, kReply,   Property,        nullptr},
    {ServerRequest::CallMethod2,                Window,      kMore, kReply,   Method,          nullptr},
    {ServerRequest::ColumnProperty,             Control,     kMore, kReply,   Property,        nullptr},
    {ServerRequest::RowProperty,                Control,     kMore, kReply,   Property,        nullptr},
    {ServerRequest::SheetMethod,                Control,     kMore, kReply,   Method,          nullptr},
    {ServerRequest::CellProperty,               Control,     kMore, kReply,   Property,        nullptr},
    {ServerRequest::ColumnPropertyAt,           Control,     kMore, kReply,   Property,        nullptr},
    {ServerRequest::RowPropertyAt,              Control,     kMore, kReply,   Property,        nullptr},
    {ServerRequest::SheetProperty,              Control,     kMore, kReply,   Property,        nullptr},
    {ServerRequest::DiscardPictureCache,        Application, kMore, kReply,   Fixed,           "discard picture cache"},
    {ServerRequest::ActiveXHelpDirectory,       Application, kLast, kReply,   Fixed,           "get activeX help directory"},
    {ServerRequest::ClsidString,                Application, kLast, kReply,   Fixed,           "clsidString"},
    {ServerRequest::PictureConvertPicture,      Application, kLast, kReply,   Fixed,           "picture.convertPicture"},
    {ServerRequest::AppCopyStringToClipboard,   Application, kLast, kReply,   Fixed,           "app.copyStringToClipboard"},
    {ServerRequest::AppCopyStringFromClipboard, Application, kLast, kReply,   Fixed,           "app.copyStringFromClipboard"},
    {ServerRequest::DeleteObject,               Application, kLast, kReply,   Fixed,           "deleteObject"},
    {ServerRequest::TextSize,                   Application, kLast, kReply,   Fixed,           "determine text size"},
    {ServerRequest::AppFlushThinClient,         Application, kLast, kReply,   Fixed,           "app.flushThinClient"},
    {ServerRequest::FontInfo,                   Application, kLast, kReply,   Fixed,           "get font info"},
    {ServerRequest::FontWidthData,              Application, kLast, kReply,   Fixed,           "get font width data"},
    {ServerRequest::AppGetMenuFont,             Application, kLast, kReply,   Fixed,           "app.getMenuFont"},
    {ServerRequest::AppGetMsgBoxFont,           Application, kLast, kReply,   Fixed,           "app.getMsgBoxFont"},
    {ServerRequest::AppGetStatusFont,           Application, kLast, kReply,   Fixed,           "app.getStatusFont"},
    {ServerRequest::AppIsAppRunning,            Application, kLast, kReply,   Fixed,           "app.isAppRunning"},
    {ServerRequest::SystemMetrics,              Application, kLast, kReply,   Fixed,           "systemMetrics"},
    {ServerRequest::AppActivateApp,             Application, kLast, kReply,   Fixed,           "app.activateApp"},
    {ServerRequest::MakeAutomationObject,       Application, kLast, kReply,   Fixed,           "construct ActiveX Automation object"},
    {ServerRequest::ActiveXCommand,             Application, kLast, kReply,   Fixed,           "perform some ActiveX command"},
    {ServerRequest::ColorDialog,                Application, kLast, kReply,   Fixed,           "CMDColor.open"},
    {ServerRequest::FileOpenDialog,             Application, kLast, kReply,   Fixed,           "CMDFileOpen.open"},
    {ServerRequest::FileSaveDialog,             Application, kLast, kReply,   Fixed,           "CMDFileSave.open"},
    {ServerRequest::FontDialog,                 Application, kLast, kReply,   Fixed,           "CMDFont.open"},
    {ServerRequest::PrintDialog,                Application, kLast, kReply,   Fixed,           "CMDPrint.open"},
    {ServerRequest::FormCreate,                 Application, kLast, kReply,   Fixed,           "form.create"},
    {ServerRequest::PictureConvertPicToFile,    Application, kLast, kReply,   Fixed,           "picture.convertPicToFile"},
    {ServerRequest::AppDebuggerEvent,           Application, kLast, kReply,   Fixed,           "app.debuggerEvent"},
    {ServerRequest::AppDebugGo,                 Application, kLast, kReply,   Fixed,           "app.debugGo"},
    {ServerRequest::AppDoWindowEvents,          Application, kLast, kReply,   Fixed,           "app.doWindowEvents"},
    {ServerRequest::Synchronize,                Application, kLast, kNoReply, Fixed,           "Synchronize notifications/timers"},
    {ServerRequest::ActiveXToolboxBitmap,       Application, kLast, kReply,   Fixed,           "get ActiveX control toolbox bitmap"},
    {ServerRequest::GetOcxBitmap,               Application, kLast, kReply,   Fixed,           "getOcxBitmap"},
    {ServerRequest::IsClassRegistered,          Application, kLast, kReply,   Fixed,           "isClassRegistered"},
    {ServerRequest::AppIsServerRegistered,      Application, kLast, kReply,   Fixed,           "app.isServerRegistered"},
    {ServerRequest::LoadOcxList,                Application, kLast, kReply,   Fixed,           "loadOcxList"},
    {ServerRequest::LoadOleList,                Application, kLast, kReply,   Fixed,           "loadOleList"},
    {ServerRequest::RegisterActiveX,            Application, kLast, kReply,   Fixed,           "register or unregister activeX"},
    {ServerRequest::RegisterOcx,                Application, kLast, kReply,   Fixed,           "registerOcx"},
    {ServerRequest::AppSetApplicationSkin,      Application, kLast, kReply,   Fixed,           "app.setApplicationSkin"},
    {ServerRequest::SetSkin2,                   Application, kLast, kReply,   Fixed,           "setSkin"},
    {ServerRequest::ScriptEnded,                Application, kLast, kReply,   Fixed,           "script ended"},
    {ServerRequest::ScriptStarted,              Application, kLast, kReply,   Fixed,           "script started"},
    {ServerRequest::AppStartApplication,        Application, kLast, kReply,   Fixed,           "app.startApplication"},
    {ServerRequest::AppTerminate,               Application, kLast, kReply,   Fixed,           "app.terminate"},
    {ServerRequest::AppCommand,                 Application, kLast, kReply,   AppCommand,      nullptr},
    {ServerRequest::SessionTimeout,             Application, kLast, kNoReply, Fixed,           "Thin client session timeout"},
    {ServerRequest::UnregisterOcx,              Application, kLast, kReply,   Fixed,           "unregisterOcx"},
    {ServerRequest::AppWinHelp,                 Application, kLast, kReply,   Fixed,           "app.winHelp"},
    {ServerRequest::DoVteKeywordListGroup,      Application, kLast, kReply,   Fixed,           "doVTEKeywordListGroup"},
    {ServerRequest::GetVteKeywordListGroup,     Application, kLast, kReply,   Fixed,           "getVTEKeywordListGroup"},
    {ServerRequest::GetVteGlobalSettings,       Application, kLast, kReply,   Fixed,           "getVTEGlobalSettings"},
    {ServerRequest::GetVteOneSetting,           Application, kLast, kReply,   Fixed,           "getVTEOneSetting"},
    {ServerRequest::UpdateVteAppSettings,       Application, kLast, kReply,   Fixed,           "updateVTEAppSettings"},
    {ServerRequest::XamlPageCreate,             Application, kLast, kReply,   Fixed,           "XamlPage.create"},
    {ServerRequest::ForcedOff,                  Application, kLast, kNoReply, Fixed,           "Forced off by monitor request"},
    {ServerRequest::AppFindApp,                 Application, kLast, kReply,   Fixed,           "app._findApp"},
    {ServerRequest::AppPaintIfRequired,         Application, kLast, kReply,   Fixed,           "app.paintIfRequired"},
    {ServerRequest::AppFontChanged,             Application, kMore, kReply,   Fixed,           "app.fontChanged"},
    {ServerRequest::AppIcon,                    Application, kMore, kReply,   Fixed,           "app.icon"},
    {ServerRequest::AppMousePointer,            Application, kMore, kReply,   Fixed,           "app.mousePointer"},
    {ServerRequest::AppShowBubbleHelp,          Application, kMore, kReply,   Fixed,           "app.showBubbleHelp"},
    {ServerRequest::AppAllowZeroForms,          Application, kMore, kReply,   Fixed,           "app.allowZeroForms"},
    {ServerRequest::AppDebuggerExit,            Application, kMore, kReply,   Fixed,           "app.debuggerExit"},
    {ServerRequest::AppInitialize,              Application, kMore, kReply,   Fixed,           "app.initializePart 1"},
    {ServerRequest::Synchronize2,               Application, kMore, kReply,   Fixed,           "Synchronize notifications/timers"},
    {ServerRequest::AppCommand2,                Application, kMore, kReply,   AppCommand,      nullptr},
    {ServerRequest::AppSetMouseMoveTime,        Application, kMore, kReply,   Fixed,           "app.setMouseMoveTime"},
    {ServerRequest::AppSetMdiCaption,           Application, kMore, kReply,   Fixed,           "app.setMdiCaption"},
    {ServerRequest::AppHelpFile,                Application, kMore, kReply,   Fixed,           "app.helpFile"},
    {ServerRequest::SetInactiveTimeoutPeriod,   Application, kMore, kReply,   Fixed,           "setInactiveTimeoutPeriod"},
    {ServerRequest::SetMsgBoxStrings,           Application, kMore, kReply,   Fixed,           "setMsgBoxStrings"},
    {ServerRequest::DestroyControl,             Control,     kLast, kReply,   Fixed,           "destroyControl"},
    {ServerRequest::ActiveXRequest,             Control,     kLast, kReply,   Fixed,           nullptr},  // unnamed in the trace
    {ServerRequest::ActiveXProperty,            Control,     kLast, kReply,   Fixed,           "activeX property"},
    {ServerRequest::CallActiveXMethod,          Control,     kLast, kReply,   Fixed,           "call activeX method"},
    {ServerRequest::SavePicture,                Control,     kLast, kReply,   Fixed,           "savePicture"},
    {ServerRequest::LoadPicture,                Control,     kLast, kReply,   Fixed,           "loadPicture"},
    {ServerRequest::CreatePicture,              Control,     kLast, kReply,   Fixed,           "createPicture"},
    {ServerRequest::BeginNotifyEvent,           Control,     kLast, kReply,   Fixed,           "beginNotifyEvent"},
    {ServerRequest::EndNotifyEvent,             Control,     kLast, kReply,   Fixed,           "endNotifyEvent"},
    {ServerRequest::GetInterface,               Control,     kLast, kReply,   Fixed,           "getInterface"},
};

// Taken from the array itself, so adding or removing a row adjusts the checks and the search along
// with it. A row whose trace kind is not Fixed carries a null name, and so does the Fixed row
// ActiveXRequest. Code that prints names must therefore allow for null even when the kind is
// Fixed.
constexpr uint32_t kRequestCount = sizeof kRequests / sizeof kRequests[0];

// Runs at compile time through the assertion below. It compares neighbours only, which is enough:
// if each command is greater than the one before it, the whole table is ascending and no command
// occurs twice.
constexpr bool sortedAndUnique()
{
    // Starts at 1 because each step looks back at row i - 1. The comparison is "greater or equal",
    // so two neighbouring rows with command 100 fail just as 101 before 100 does. With a
    // duplicate, the row found would depend on where the halving happened to land.
    for (uint32_t i = 1; i < kRequestCount; ++i)
        if (kRequests[i - 1].command >= kRequests[i].command)
            return false;
    // A table of a single row also ends here, since there is no pair to compare.
    return true;
}
// A new row must go in at the place its command number dictates, not at the end or beside a
// related request. Without this check a misplaced row would compile, and the search could miss it
// or its neighbours and treat them as unknown.
static_assert(sortedAndUnique(), "the request table is looked up by halving: keep it sorted by command");

// The blocks of commands that must end their message; the rule for the commands the table does not know.
constexpr bool inLastRecordBlock(uint32_t command)
{
    // Both ends of each block are included: 49 and 100 must end their message, while 50 and 99
    // need not. Likewise 251 is inside and 252 is outside. Command 0 lies in no block, so it may
    // have records after it.
    return (command >= 1 && command <= 49) || (command >= 100 && command <= 199) || (command >= 240 && command <= 251);
}

// Checks the hand-written column against the block rule in both directions: a row inside a block
// must say kLast and a row outside must say kMore. Since the rows are ascending, the column
// changes only where the numbers cross a block edge. CreateControl up to DiscardPictureCache lie
// between 50 and 99, and ActiveXHelpDirectory is the first listed command of the block that starts
// at 100.
constexpr bool rowsKeepTheBlocks()
{
    // The order of the rows plays no part here; each is judged by its command alone. A single
    // disagreement is enough to fail the build.
    for (const RequestInfo& each : kRequests)
        if (each.endsMessage != inLastRecordBlock(each.command))
            return false;
    return true;
}
// Choosing a number for a new request therefore also settles whether records may follow it. Moving
// a block edge has the same reach: each listed command that changes sides needs its column changed
// in the same edit. Some operations exist on both sides, such as CallMethod, which ends its
// message, and CallMethod2, which need not.
static_assert(rowsKeepTheBlocks(), "a request ends its message exactly when its command lies in one of the blocks");

} // namespace

// Gives callers the whole table for walking through it, in ascending command order. For a single
// command FindServerRequest is the shorter way.
const RequestRows& ServerRequests()
{
    // Holds just a pointer to the rows and their count, so the table is not copied. Being static,
    // it outlives the call, which the returned reference relies on; the rows themselves last as
    // long as the program.
    static const RequestRows rows = {kRequests, kRequestCount};
    return rows;
}

// Binary search over the ascending commands. The result points into the constant table, so the
// caller must not free it and may keep it for the life of the program. Null means that the command
// is not listed, which the two functions below treat as a normal case and not as an error.
const RequestInfo* FindServerRequest(uint32_t command)
{
    uint32_t low = 0;
    // The range still to be searched runs from low up to, but not including, high. It starts as
    // the whole table and is empty when both meet.
    uint32_t high = kRequestCount;
    while (low < high) {
        // Halving the distance and adding it to low avoids the sum of both ends, which could
        // overflow for large indexes. The result is always below high, so the row read next
        // exists.
        const uint32_t middle = low + (high - low) / 2;
        const uint32_t at = kRequests[middle].command;
        if (at == command)
            return &kRequests[middle];
        // The row just read is excluded on either side, so the range shrinks with each pass. With
        // five rows the first look is at index 2. If that command is too small, low becomes 3 and
        // index 4 is next; if that one is too large, high becomes 4 and index 3 is the last
        // candidate. Setting high to middle, not to middle - 1, also keeps the unsigned index from
        // wrapping at 0.
        if (at < command)
            low = middle + 1;
        else
            high = middle;
    }
    // The range ran empty: no row has this command.
    return nullptr;
}

// Answers for any number, listed or not, so a message can be judged even when it contains a
// command the table does not describe.
bool RequestEndsMessage(uint32_t command)
{
    const RequestInfo* row = FindServerRequest(command);
    // The compile-time block check makes both branches follow one rule: a listed command gets the
    // same answer here as the blocks would give. An unlisted 120 ends its message because it lies
    // between 100 and 199, while an unlisted 230 does not.
    return row != nullptr ? row->endsMessage : inLastRecordBlock(command);
}

// Tells whether the server waits for an answer to this command.
bool RequestGetsReply(uint32_t command)
{
    const RequestInfo* row = FindServerRequest(command);
    // An unlisted command counts as answered, so only a row that says kNoReply gives false. The
    // null test must come first, as it keeps the missing row from being read. Removing one of the
    // unanswered rows would thus silently turn its command into one that gets a reply.
    return row == nullptr || row->replied;
}
