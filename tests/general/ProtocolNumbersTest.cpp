/*
 * Guards the numbers shared through the protocol headers against gaps, clashes and values out of
 * range. The window types are compared with their position in a list, which settles order and
 * uniqueness at once. Events and client messages have no order to keep here, so they go through
 * allDistinct, and the events are also held below the table's size. The lists are written out by
 * hand, so a constant added to a header is not checked until it is added here as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "general/protocol/ClientMessages.h"
#include "general/protocol/Events.h"
#include "general/protocol/WindowTypes.h"

namespace {

// Takes the numbers by value because it sorts them: equal numbers then stand side by side, where
// adjacent_find meets them. For 5, 3, 5 the sorted 3, 5, 5 has such a pair and the answer is
// false. An empty list counts as distinct.
template <typename T>
bool allDistinct(std::vector<T> numbers)
{
    std::sort(numbers.begin(), numbers.end());
    return std::adjacent_find(numbers.begin(), numbers.end()) == numbers.end();
}

// The control types are the indices of the control-type table: one name each, without gaps.
TEST(ProtocolNumbers, WindowTypesNumberTheControlListWithoutGaps)
{
    // The order of this list is what is being tested: the entry at index i must have the number
    // FirstControl + i, so Button, at index 2, must be FirstControl + 2. Sorting the names or
    // dropping one would make the entries after it fail. A control given a number in the middle
    // has to be inserted at the same place here.
    const uint32_t types[] = {
        WindowType::BaseControl, WindowType::Browse, WindowType::Button, WindowType::CheckBox,
        WindowType::ComboBox, WindowType::Folder, WindowType::Frame, WindowType::GroupBox,
        WindowType::HorzScrollBar, WindowType::Label, WindowType::ListBox, WindowType::OleContainer,
        WindowType::OleControl, WindowType::OptionButton, WindowType::Picture, WindowType::Sheet,
        WindowType::StatusLine, WindowType::Table, WindowType::TextBox, WindowType::VertScrollBar,
        WindowType::MultiMedia, WindowType::ProgressBar, WindowType::MaskedPictureButton, WindowType::ActiveX,
        WindowType::EditMask, WindowType::DockBar, WindowType::DockContainer, WindowType::RichText,
        WindowType::Menu, WindowType::CodeEditor, WindowType::XamlHost, WindowType::DotNetHost,
        WindowType::Unsupported, WindowType::Form,
    };
    // Consecutive numbers cannot repeat, so no separate check for duplicates is needed.
    for (uint32_t i = 0; i < sizeof types / sizeof types[0]; ++i)
        EXPECT_EQ(types[i], WindowType::FirstControl + i) << i;
    // Ties the end of the list to LastControl. Form is the one entry past it: it follows the
    // controls directly without being counted as one of them, so a new last control must move both
    // LastControl and Form.
    EXPECT_EQ(WindowType::LastControl, WindowType::Unsupported);
    EXPECT_EQ(WindowType::Form, WindowType::LastControl + 1);
}

// The events the table names go by their index; the user event lies outside it.
TEST(ProtocolNumbers, EventsAreDistinctAndInsideTheTable)
{
    // The order carries no meaning here, and the test does not ask that each index below Count be
    // in use.
    const std::vector<uint32_t> events = {
        EventNumber::Activate, EventNumber::QuerySheetChg, EventNumber::Validate, EventNumber::CellInputReady,
        EventNumber::Click, EventNumber::Closeup, EventNumber::Change, EventNumber::DblClick,
        EventNumber::Deactivate, EventNumber::DragOver, EventNumber::DropDown, EventNumber::FormMove,
        EventNumber::GotFocus, EventNumber::KeyDown, EventNumber::KeyPress, EventNumber::KeyUp,
        EventNumber::QueryRowColChg, EventNumber::LostFocus, EventNumber::MouseDown, EventNumber::MouseEnter,
        EventNumber::MouseLeave, EventNumber::MouseMove, EventNumber::MouseUp, EventNumber::FirstChange,
        EventNumber::Paint, EventNumber::ContextMenu, EventNumber::QueryDock, EventNumber::Scrolled,
        EventNumber::Resize, EventNumber::Select, EventNumber::RowColumnChg, EventNumber::SheetChg,
        EventNumber::UserNotify, EventNumber::MenuClick, EventNumber::DisplayEntry, EventNumber::Updated,
        EventNumber::DragDrop, EventNumber::NotifyMedia, EventNumber::NotifyMode, EventNumber::NotifyPosition,
        EventNumber::WindowCreated, EventNumber::ResizeColumn, EventNumber::ResizeRow, EventNumber::SysNotify,
        EventNumber::Unload, EventNumber::Browse, EventNumber::QueryColumnMove, EventNumber::QueryRowMove,
        EventNumber::Load, EventNumber::DisplayRow, EventNumber::Openup, EventNumber::PictureDblClick,
        EventNumber::QueryUnload, EventNumber::PictureClick, EventNumber::Docked, EventNumber::Floated,
        EventNumber::TrayIconClicked, EventNumber::UserResize, EventNumber::LinkClicked, EventNumber::SelChanged,
        EventNumber::Protected, EventNumber::DynamicTextBuilder, EventNumber::PainterDblClick,
        EventNumber::PainterMouseDown, EventNumber::PainterMouseMove, EventNumber::PainterMouseUp,
        EventNumber::PainterClick, EventNumber::PainterSheetChg,
    };
    EXPECT_TRUE(allDistinct(events));
    // Count is the first number outside the table, so an event equal to it would already index
    // past the end.
    for (const uint32_t each : events)
        EXPECT_LT(each, EventNumber::Count) << each;
    // Equal to Count is allowed, since that is already outside the table. A user event below it
    // would be taken for a table entry.
    EXPECT_GE(EventNumber::User, EventNumber::Count);
}

TEST(ProtocolNumbers, ClientMessagesAreDistinct)
{
    // Uniqueness is all that is asked: two messages with one number could not be told apart by the
    // receiver. Gaps and order are left open, so a message can be added with a free number without
    // touching the others.
    EXPECT_TRUE(allDistinct(std::vector<uint32_t>{
        ClientMessage::Event, ClientMessage::CloseDb, ClientMessage::DestroyWindow, ClientMessage::ExecuteScript,
        ClientMessage::CallFinalize, ClientMessage::Notification, ClientMessage::CallDisplayEntry,
        ClientMessage::GetProperty, ClientMessage::InitializeApp, ClientMessage::InterruptMenuCommand,
        ClientMessage::NewFormRequest, ClientMessage::PropertyChange, ClientMessage::OcxCheckDuplicateName,
        ClientMessage::AboutRequest, ClientMessage::OpenDb, ClientMessage::RaiseException,
        ClientMessage::RunTheApp, ClientMessage::ScriptEnded, ClientMessage::SetClientSystemData,
        ClientMessage::SetVornAddress, ClientMessage::SetLocale, ClientMessage::SetOleObjectData,
        ClientMessage::SetProperty, ClientMessage::SetAppServerAddresses, ClientMessage::SignOff,
        ClientMessage::SignOn, ClientMessage::SendQueuedRequests, ClientMessage::TerminateAbortStatus,
        ClientMessage::WindowPosition, ClientMessage::DialogButton, ClientMessage::ProcessNotifications,
        ClientMessage::CheckSoftwareVersion, ClientMessage::GetCachedPicture,
        ClientMessage::ActiveXDeleteDispInterface, ClientMessage::ApplicationDataSync, ClientMessage::UnloadForm,
        ClientMessage::DownloadList, ClientMessage::DownloadFiles, ClientMessage::DownloadFinished,
        ClientMessage::GetMenuHelp, ClientMessage::GetWindowHelp, ClientMessage::ActiveXCallback,
        ClientMessage::Reconnect, ClientMessage::InactiveTimeout, ClientMessage::CreateFloatingForm,
        ClientMessage::UnloadForm2, ClientMessage::ForceOffUser, ClientMessage::PositionCollection,
        ClientMessage::ThinClientPort, ClientMessage::DotNetCallback, ClientMessage::CreateXamlObject,
        ClientMessage::SetSilverlightCallback,
    }));
}

} // namespace
