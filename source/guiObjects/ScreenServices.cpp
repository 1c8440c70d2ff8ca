/*
 * Answers questions about the screen, keyboard, clipboard and disabled text colour from the Java
 * side and the settings. Monitor rectangles are held in process-wide arrays that the first query
 * fills through ensureMonitors; later queries use them until RefreshMonitorRects is called again.
 * The disabled text colour is likewise read once and kept until it is reset. Key and clipboard
 * requests are not cached, and the locking key and clipboard ones go to the calling thread's
 * application.
 */
#include "guiObjects/ScreenServices.h"

#include <atomic>

#include "applic/CApplication.h"
#include "drawkit/PGApplication.h"
#include "drawkit/PGRuntime.h"
#include "general/KeyState.h"
#include "general/ReportAssertion.h"
#include "general/SystemValues.h"
#include "guiObjects/RectOps.h"
#include "vomos/IniSettings.h"
#include "vrnprnt/PrintJob.h"

namespace {

constexpr int32_t SM_CYCAPTION = 4;
constexpr int32_t SM_CXDLGFRAME = 7;
constexpr int32_t SM_CYDLGFRAME = 8;
constexpr int32_t SM_CYMENU = 15;
constexpr int32_t SM_CXFULLSCREEN = 16;
constexpr int32_t SM_CYFULLSCREEN = 17;
constexpr int32_t SM_CXFRAME = 32;
constexpr int32_t SM_CYFRAME = 33;
constexpr uint32_t COLOR_GRAYTEXT_SYSTEM = 0x80000011;
// The setting until it is read.
constexpr uint64_t kUnread = 0xFFFFFFFFFFFFFFFFull;
// Wider than the 32-bit setting, so that kUnread can't collide with a real value.
std::atomic<uint64_t> g_disabledTextColor{kUnread};

// Written whole by whichever thread refreshes them, read by every event thread.
Rect g_monitors[MAX_MONITORS];
Rect g_workAreas[MAX_MONITORS];
// 0 means the arrays have not been filled yet; a refresh stores at least 1.
std::atomic<uint32_t> g_monitorCount{0};
std::atomic<uint32_t> g_primary{0};

Java::PGApplication* currentJavaApp()
{
    CApplication* application = CApplication::ApplicationFromThread();
    return application ? application->GetJavaApplication() : nullptr;
}

uint32_t ensureMonitors()
{
    const uint32_t count = g_monitorCount.load();
    return count != 0 ? count : RefreshMonitorRects();
}

uint32_t disabledTextSetting()
{
    uint64_t setting = g_disabledTextColor.load();
    if (setting == kUnread) {
        // The cast to 32 bits comes before widening: a setting of -1 becomes 0xFFFFFFFF, where
        // sign extension would give kUnread and cause a new read on every call.
        setting = static_cast<uint32_t>(getIniFileIntegerParam("Vorn", "disabledTextColor", 0));
        g_disabledTextColor.store(setting);
    }
    return static_cast<uint32_t>(setting);
}

int64_t overlapArea(const Rect& a, const Rect& b)
{
    Rect both{};
    if (!IntersectRect(both, a, b))
        return 0;
    // Multiplied in 64 bits, as 65536 * 65536 would already overflow 32.
    return static_cast<int64_t>(both.right - both.left) * (both.bottom - both.top);
}

} // namespace

uint32_t GetMonitorCount()
{
    // A compact application emulates one small screen.
    CApplication* application = CApplication::ApplicationFromThread();
    if (application && application->IsCompact())
        return 1;
    Java::PGRuntime* runtime = Java::PGRuntime::existing();
    uint32_t count = runtime ? runtime->getNumberOfMonitors() : 1;
    // The count bounds the indexes into the monitor arrays, so it is kept between 1 and
    // MAX_MONITORS.
    if (count > MAX_MONITORS)
        count = MAX_MONITORS;
    return count == 0 ? 1 : count;
}

uint32_t RefreshMonitorRects()
{
    Java::PGRuntime* runtime = Java::PGRuntime::existing();
    const uint32_t count = runtime ? GetMonitorCount() : 1;
    uint32_t primary = 0;
    for (uint32_t i = 0; runtime && i < count; ++i) {
        Rect bounds{};
        Rect work{};
        runtime->getMonitorBounds(static_cast<int32_t>(i), bounds);
        runtime->getMonitorWorkBounds(static_cast<int32_t>(i), work);
        g_monitors[i] = bounds;
        g_workAreas[i] = work;
        // The primary monitor has its top left corner at the origin of the desktop; if none does,
        // index 0 is taken.
        if (bounds.left == 0 && bounds.top == 0)
            primary = i;
    }
    if (count > 1) {
        // The count is stored last, because a nonzero count tells ensureMonitors that the
        // rectangles and the primary index are in place.
        g_primary.store(primary);
        g_monitorCount.store(count);
        return count;
    }
    // With a single monitor, or no runtime, the system metrics replace whatever the loop read, and
    // the work area equals the whole monitor.
    g_monitors[0] = Rect{0, 0, GetSystemMetric(SM_CXFULLSCREEN), GetSystemMetric(SM_CYFULLSCREEN)};
    g_workAreas[0] = g_monitors[0];
    g_primary.store(0);
    g_monitorCount.store(1);
    return 1;
}

// Picks the monitor that shares the largest area with the rectangle and returns its index: a
// window with 30 columns on monitor 0 and 70 on monitor 1 gets 1.
uint32_t GetScreenRect(const Rect& rect, Rect& out)
{
    const uint32_t count = ensureMonitors();
    uint32_t best = g_primary.load();
    int64_t bestArea = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const int64_t area = overlapArea(g_monitors[i], rect);
        // Strictly greater, so a tie goes to the lower index and a rectangle that touches no
        // monitor keeps the primary one.
        if (area > bestArea) {
            bestArea = area;
            best = i;
        }
    }
    out = g_monitors[best];
    return best;
}

uint32_t GetMonitorRectAtPoint(int32_t x, int32_t y, Rect& out)
{
    const uint32_t count = ensureMonitors();
    for (uint32_t i = 0; i < count; ++i) {
        if (PtInRect(g_monitors[i], x, y)) {
            out = g_monitors[i];
            return i;
        }
    }
    const uint32_t primary = g_primary.load();
    out = g_monitors[primary];
    return primary;
}

void GetPrimaryWorkArea(Rect& out)
{
    ensureMonitors();
    out = g_workAreas[g_primary.load()];
}

void GetWorkAreaRect(uint32_t monitor, Rect& out)
{
    const uint32_t count = ensureMonitors();
    // An index past the last monitor, such as one kept from before a monitor was removed, falls
    // back to the primary work area.
    out = g_workAreas[monitor < count ? monitor : g_primary.load()];
}

void RefreshScreenResolution()
{
    if (Java::PGRuntime* runtime = Java::PGRuntime::existing())
        SetScreenResolution(runtime->getScreenResolution());
    // The form DPI is set to 96 even when there is no runtime to give a resolution.
    SetFormDPI(96, 96);
}

// Grows a client rectangle in place to the outer window rectangle. Caption and menu extend only
// the top, the frame all four sides: a plain border turns (0, 0, 100, 50) into (-1, -1, 101, 51).
void AdjustRectForStyle(Rect& rect, uint32_t style, bool hasMenu, uint32_t exStyle)
{
    // Both bits must be set, since 0x800000 alone is just a border.
    const bool caption = (style & 0xC00000) == 0xC00000;
    if (caption)
        rect.top -= GetSystemMetric(SM_CYCAPTION);
    if (hasMenu)
        rect.top -= GetSystemMetric(SM_CYMENU);
    int32_t dx = 0;
    int32_t dy = 0;
    // At most one frame applies, and the dialog frame wins over the sizing frame.
    if (exStyle & 0x1) {
        dx = GetSystemMetric(SM_CXDLGFRAME);
        dy = GetSystemMetric(SM_CYDLGFRAME);
    } else if (style & 0x40000) {
        dx = GetSystemMetric(SM_CXFRAME);
        dy = GetSystemMetric(SM_CYFRAME);
    } else if (!caption && (style & 0x800000)) {
        dx = 1;
        dy = 1;
    }
    rect.left -= dx;
    rect.right += dx;
    rect.top -= dy;
    rect.bottom += dy;
}

// Maps a Windows virtual key to its bit in Java's extended modifier mask and returns 1 when it is
// down, else 0. Only Shift, Control, Alt and the three mouse buttons are known; another key is
// reported as an assertion and gives 0.
int32_t GetKeyStateFlag(uint32_t virtualKey)
{
    uint32_t bit = 0;
    switch (virtualKey) {
    case 16:
        bit = 0x40;
        break;
    case 17:
        bit = 0x80;
        break;
    case 18:
        bit = 0x200;
        break;
    case 1:
        bit = 0x400;
        break;
    // Java numbers the middle button 2 and the right one 3, so virtual key 4 takes the lower bit
    // and virtual key 2 the higher.
    case 4:
        bit = 0x800;
        break;
    case 2:
        bit = 0x1000;
        break;
    default:
        ReportAssertion("false", "guiObjects", __LINE__);
        return 0;
    }
    return (GetJavaModifierMask() & bit) ? 1 : 0;
}

bool GetLockingKeyState(int32_t virtualKey)
{
    Java::PGApplication* javaApp = currentJavaApp();
    return javaApp ? javaApp->getLockingKeyState(virtualKey) : false;
}

bool CopyStringToClipboard(const char* text)
{
    Java::PGApplication* javaApp = currentJavaApp();
    return javaApp && text ? javaApp->copyStringToClipboard(text) : false;
}

char* CopyStringFromClipboard()
{
    Java::PGApplication* javaApp = currentJavaApp();
    return javaApp ? javaApp->copyStringFromClipboard() : nullptr;
}

bool HasDisabledTextColor()
{
    return disabledTextSetting() != 0;
}

uint32_t GetDisabledTextColor()
{
    const uint32_t setting = disabledTextSetting();
    // A setting of 0 counts as not set. The system grey is resolved on each call and not stored,
    // so the cache holds only the setting itself.
    return setting != 0 ? setting : ResolveColor(COLOR_GRAYTEXT_SYSTEM);
}

void ResetDisabledTextColor()
{
    // The next query reads the settings file again.
    g_disabledTextColor.store(kUnread);
}
