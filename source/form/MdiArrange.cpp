// The arrangements of an MDI frame's children that its standard menu commands ask for: the minimised
// children lined up along the client's bottom, cascade, and tiling across or down; and the standard
// commands themselves (new window, help, about, close all).
#include <cmath>

#include "applic/CApplication.h"
#include "form/CForm.h"
#include "form/CMdiClient.h"
#include "FormFrame.h"
#include "general/SystemValues.h"
#include "general/protocol/ClientMessages.h"
#include "window/CWindowScrollBar.h"

namespace {

constexpr int32_t kMetricVertScrollWidth = 2;
constexpr int32_t kMetricHorzScrollHeight = 3;
constexpr uint32_t kShowRestore = 9;
constexpr uint32_t kHelpIndex = 3;
constexpr uint32_t kHelpOnHelp = 4;
// Placing a child neither restacks nor activates it, so the loops below can call SetWindowPos
// while they walk the same sibling order.
constexpr uint32_t kPlaceFlags = SWP_NOZORDER | SWP_NOACTIVATE;

// These are the numbers that GetStandardCommandId takes, not menu ids. RunStandardMenuCommand
// tries 1 to 9, so its loop bound has to grow with this list.
enum StandardCommand : uint32_t {
    kArrangeIcons = 1,
    kCascade = 2,
    kNewWindow = 3,
    kTileHorizontally = 4,
    kTileVertically = 5,
    kHelpContents = 6,
    kHelpHelp = 7,
    kAbout = 8,
    kCloseAll = 9,
};

// Gives null both for a null window and for one that is not a form, so callers need a single test
// before they use the result.
CForm* childForm(CWindow* window)
{
    return window && window->IsForm() ? static_cast<CForm*>(window) : nullptr;
}

bool barShown(const CWindow* client, int32_t bar)
{
    const CWindowScrollBar* record = client->GetScrollBar(bar);
    return record && record->m_shown;
}

} // namespace

// Fills rows from left to right, starting at the client's bottom edge and going up; each child
// keeps its size. In a client 500 wide and 300 high, three children of 200 by 30 land at (0, 270),
// (200, 270) and, since 400 + 200 exceeds 500, at (0, 240).
void ArrangeMinimizedMdiChildren(CMdiClient* client)
{
    if (!client)
        return;
    int32_t bottom = client->GetClientHeight();
    if (bottom < 0)
        bottom = 0;
    int32_t x = 0;
    int32_t row = 0;
    bool placed = false;
    for (CWindow* w = client->GetTopChild(); w; w = w->GetNextLower()) {
        CForm* form = childForm(w);
        if (!form || !form->IsCreated() || form->GetWindowState() != FORM_STATE_MINIMISED)
            continue;
        Rect r{};
        form->GetRectInParent(r);
        const int32_t width = r.right - r.left;
        const int32_t height = r.bottom - r.top;
        // The finished row's height comes off bottom before the next row starts. The test on x
        // keeps a first child that is wider than the client in the bottom row.
        if (x > 0 && x + width > client->GetClientWidth()) {
            bottom -= row;
            x = 0;
        }
        // The row keeps the tallest child so far, also into the rows above.
        if (height > row)
            row = height;
        // The top edge is measured from the row's height so far, not from the child's own. After a
        // child of height 30, one of height 20 in the same row gets the same top edge.
        form->SetWindowPos(x, bottom - row, width, height, kPlaceFlags, 0);
        x += width;
        placed = true;
    }
    if (placed)
        client->Invalidate();
}

// Gives each child four fifths of the client's size and shifts it right and down from the one
// before. In a client of 1000 by 500 each becomes 800 by 400. The client must not be null;
// RunStandardMenuCommand tests it before calling.
void CForm::CascadeMdiChildren(CMdiClient* client)
{
    if (CForm* active = GetActiveMdiChild(); active && active->m_windowState == FORM_STATE_MAXIMISED)
        active->SetVisibleCommand(kShowRestore);
    const int32_t width = 4 * client->GetClientWidth() / 5;
    const int32_t height = 4 * client->GetClientHeight() / 5;
    int32_t offset = 0;
    // From the bottom of the order up, so that the active child ends on top of the stack.
    for (CWindow* w = client->GetBottomChild(); w; w = w->GetNextHigher()) {
        CForm* form = childForm(w);
        // A minimised child is left out when it is also of the compact kind; other minimised
        // children take their step in the cascade.
        if (!form || !form->IsVisible() ||
            (form->IsCompactKind() && form->GetWindowState() == FORM_STATE_MINIMISED))
            continue;
        form->SetWindowPos(offset, offset, width, height, kPlaceFlags, 0);
        // The shift is the step of the child just placed, so children with different steps are
        // spaced unevenly. With a step of 24 the corners are 0, 24, 48.
        offset += form->m_frame.GetCascadeStep();
    }
}

// Works in two passes: the first counts the children and restores maximised ones, the second
// places them. Both must pass over the same children, because the sizes and the index i depend on
// n. The client must not be null.
void CForm::TileMdiChildren(CMdiClient* client, bool horizontally)
{
    int32_t n = 0;
    for (CWindow* w = client->GetTopChild(); w; w = w->GetNextLower()) {
        CForm* form = childForm(w);
        if (!form || !form->IsVisible() || form->GetWindowState() == FORM_STATE_MINIMISED)
            continue;
        if (form->GetWindowState() == FORM_STATE_MAXIMISED)
            form->SetVisibleCommand(kShowRestore);
        ++n;
    }
    if (n == 0)
        return;
    // The room of shown scroll bars is counted as usable: the vertical bar (1) gives back width,
    // the horizontal bar (0) height. This is read after the restores above.
    const int32_t W = client->GetClientWidth() + (barShown(client, 1) ? GetSystemMetric(kMetricVertScrollWidth) : 0);
    const int32_t H = client->GetClientHeight() + (barShown(client, 0) ? GetSystemMetric(kMetricHorzScrollHeight) : 0);
    // Across: columns of windows; down: rows. The first windows share a line with fewer in it.
    const int32_t lines = n < 4 ? 1 : static_cast<int32_t>(std::sqrt(static_cast<double>(n)));
    // perLine is n / lines rounded up, and wide is how many children sit in the lines that hold
    // one fewer. Five children give 2 lines, perLine 3 and wide (6 - 5) * 2 = 2: one line of two,
    // then one of three. Ten give 3 lines, perLine 4 and wide 6: lines of three, three and four.
    const int32_t perLine = (n + lines - 1) / lines;
    const int32_t wide = (lines * perLine - n) * (perLine - 1);
    int32_t x = 0;
    int32_t y = 0;
    int32_t i = 0;
    for (CWindow* w = client->GetTopChild(); w; w = w->GetNextLower()) {
        CForm* form = childForm(w);
        if (!form || !form->IsVisible() || form->GetWindowState() == FORM_STATE_MINIMISED)
            continue;
        // perLine must be at least 2 here, as the sizes below divide by perLine - 1.
        const bool bigger = perLine >= 2 && i < wide;
        if (horizontally) {
            const int32_t width = W / lines;
            const int32_t height = bigger ? H / (perLine - 1) : H / perLine;
            // A line ends when the next child would cross the edge. With H 600 and five children,
            // the tops are 0 and 300 in the first column, then 0, 200 and 400 in the second.
            if (y > 0 && y + height > H) {
                x += width;
                y = 0;
            }
            form->SetWindowPos(x, y, width, height, kPlaceFlags, 0);
            y += height;
        } else {
            const int32_t width = bigger ? W / (perLine - 1) : W / perLine;
            const int32_t height = H / lines;
            if (x > 0 && x + width > W) {
                y += height;
                x = 0;
            }
            form->SetWindowPos(x, y, width, height, kPlaceFlags, 0);
            x += width;
        }
        ++i;
    }
}

// Translates a menu id back to its standard number and runs that command. The result tells whether
// the id was a standard one, not whether anything happened: it is true even when the command finds
// no client or application to work with.
bool CForm::RunStandardMenuCommand(uint32_t id)
{
    uint32_t number = 0;
    for (uint32_t n = 1; n <= 9 && id != 0; ++n) {
        if (GetStandardCommandId(n) == id) {
            number = n;
            break;
        }
    }
    if (number == 0)
        return false;
    // The command may arrive at a child or at the frame itself. The arranging and closing commands
    // act on the frame in both cases.
    CForm* frame = m_mdiFrame ? m_mdiFrame : this;
    CMdiClient* client = frame->GetMdiClient();
    CApplication* application = m_pApplication;
    switch (number) {
    case kArrangeIcons:
        if (client)
            ArrangeMinimizedMdiChildren(client);
        break;
    case kCascade:
        if (client)
            frame->CascadeMdiChildren(client);
        break;
    case kTileHorizontally:
    case kTileVertically:
        if (client)
            frame->TileMdiChildren(client, number == kTileHorizontally);
        break;
    case kNewWindow: {
        // A child asks for a new window of itself, a frame for one of its active child; with no
        // active child nothing is sent.
        CForm* target = m_mdiFrame ? this : GetActiveMdiChild();
        if (target && application)
            application->SendRequest(ClientMessage::NewFormRequest, 0, target, nullptr, nullptr, nullptr, nullptr,
                                     true);
        break;
    }
    case kHelpContents:
    case kHelpHelp:
        // TODO: each item with the id asks the server for its own help (client message 55) first.
        if (application)
            application->ShowHelp(nullptr, 0, number == kHelpContents ? kHelpIndex : kHelpOnHelp);
        break;
    case kAbout:
        if (application)
            application->SendRequest(ClientMessage::AboutRequest, 0, nullptr, nullptr, nullptr, nullptr, nullptr, true);
        break;
    case kCloseAll:
        // One child after another while each agrees to go.
        for (bool closed = true; closed && application;) {
            closed = false;
            for (CForm* form = application->GetFormChain(); form; form = form->GetNextForm()) {
                // Children that are hidden, disabled or not allowed to close are passed over and
                // do not stop the others from closing.
                if (form->m_mdiFrame != frame || !form->IsVisible() || !form->IsEffectivelyEnabled() ||
                    !form->m_allowFormClose)
                    continue;
                // After each request the walk starts again at the head of the chain, because the
                // closed form may no longer be there to step on from. A refusal leaves closed
                // false and ends the command with the remaining children open.
                closed = form->RequestClose();
                break;
            }
        }
        break;
    default:
        break;
    }
    return true;
}
