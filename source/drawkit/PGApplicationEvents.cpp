// Turning the Java side's events into the client's event record and routing them.
#include "drawkit/GuiEventRecord.h"
#include "general/KeyCodes.h"
#include "drawkit/JavaEvents.h"
#include "drawkit/JavaGeometry.h"
#include "drawkit/JavaProgramCalls.h"
#include "drawkit/PGApplication.h"
#include "vomos/ThreadManager.h"
#include "vomos/VomLog.h"
#include "win32/Thread.h"

namespace Java {

namespace {

// What setEventObject does once fill has read the event. FilterThenDispatcher lets the filter stop
// an event before it is dispatched, while Paint goes to the filter alone.
enum class Route { Dropped, Dispatcher, FilterThenDispatcher, Paint, Unknown };

// Bits of the AWT extended modifiers, as getModifiersEx returns them.
constexpr int32_t kShiftDown = 0x40;
constexpr int32_t kControlDown = 0x80;
constexpr int32_t kButton1Down = 0x400;

void readMouse(jobject event, GuiEventRecord& record)
{
    MouseEvent mouse(event);
    const int32_t modifiers = mouse.getModifiersEx();
    record.param1 = modifiers;
    record.param2 = mouse.getButton();
    record.x = mouse.getX();
    record.y = mouse.getY();
    // Only a press with a click count of exactly 2 becomes 508; a third quick press is an ordinary
    // 501 again. A drag (506) without the first button held is passed on as a plain move (503).
    if (record.id == 501 && mouse.getClickCount() == 2)
        record.id = 508;
    else if (record.id == 506 && (modifiers & kButton1Down) == 0)
        record.id = 503;
}

// Packs the wheel event in the Windows layout: signed distance in the high 16 bits, key flags in
// the low ones.
void readWheel(jobject event, GuiEventRecord& record)
{
    MouseWheelEvent wheel(event);
    const int32_t modifiers = wheel.getModifiersEx();
    // Control gives 8 and Shift 4, so both together give 12.
    const uint32_t low = ((modifiers & kControlDown) ? 8u : 0u) + ((modifiers & kShiftDown) ? 4u : 0u);
    // AWT counts rotation toward the user as positive and Windows as negative, hence the sign
    // change. One notch toward the user gives -120, or 0xFF88; with Control held the packed value
    // is 0xFF880008. Going through uint16_t stops the sign from spilling over the shifted bits.
    const uint32_t high = static_cast<uint16_t>(static_cast<int16_t>(wheel.getWheelRotation() * -120));
    record.param1 = static_cast<int32_t>((high << 16) | low);
    // Type 1 is AWT's block scroll, which has no unit count, so a marker value takes its place.
    record.param2 = wheel.getScrollType() == 1 ? int64_t{0xFFFFFFFF} : wheel.getScrollAmount();
    record.x = wheel.getX();
    record.y = wheel.getY();
}

// Fills the record by the event's id and answers where it goes.
Route fill(jobject event, GuiEventRecord& record)
{
    switch (record.id) {
    // These need nothing beyond the id and target that setEventObject has already set.
    case 100: case 101: case 204: case 205: case 1004: case 1005: case 2010: case 2011: case 2012:
        return Route::Dispatcher;
    case 102: case 103: case 200: case 202: case 203: case 207: case 208: case 500: case 504:
        return Route::Dropped;
    case 201: case 2013: case 2014: case 2015:
        return Route::FilterThenDispatcher;
    case 206:
        // The window of ours the activation goes to, none when it goes to no window of ours.
        record.param1 = static_cast<int64_t>(reinterpret_cast<intptr_t>(WindowEvent(event).getOppositeWindow()));
        return Route::Dispatcher;
    case 209:
        record.param1 = WindowEvent(event).getNewState();
        return Route::Dispatcher;
    case 400: {
        KeyEvent key(event);
        const uint16_t character = key.getKeyChar();
        // Delete and Escape also arrive as key presses and releases (401, 402), which still go
        // through; dropping the typed form avoids reporting them as characters.
        if (character == 127 || character == 27)
            return Route::Dropped;
        record.param1 = character;
        record.param2 = key.getModifiersEx();
        return Route::FilterThenDispatcher;
    }
    case 401: case 402: {
        KeyEvent key(event);
        record.param1 = MapJavaKeyCode(key.getKeyCode());
        record.param2 = key.getModifiersEx();
        return Route::FilterThenDispatcher;
    }
    case 501: case 502: case 503: case 505: case 506:
        readMouse(event, record);
        return Route::FilterThenDispatcher;
    case 507:
        readWheel(event, record);
        return Route::Dispatcher;
    // Nothing is read here because the graphics object and rectangle must live until the filter
    // returns, which setEventObject arranges.
    case 2000: case 2001:
        return Route::Paint;
    case 2009: {
        PGScrollEvent scroll(event);
        record.param1 = scroll.getOrientation();
        record.param2 = scroll.getValue();
        return Route::FilterThenDispatcher;
    }
    default:
        return Route::Unknown;
    }
}

// The filter's answer survives only if the dispatcher returns 1; with no application or another
// result it becomes 0. Callers that pass 0 therefore get 0 in any case.
int dispatch(GuiEventRecord& record, int filterResult)
{
    CApplication* application = JavaBridge::CurrentApplication();
    if (!application)
        return 0;
    return JavaBridge::DispatchEvent(application, &record) == 1 ? filterResult : 0;
}

} // namespace

// Entry point for a Java event. An answer of 0 covers events that were dropped, stopped by the
// filter or received on the wrong thread.
int PGApplication::setEventObject(jobject event, int32_t id)
{
    if (!m_pThread || !event)
        return 0;
    // Only the thread recorded by bindThread may go on, so the dispatcher and filter are not
    // entered from other threads.
    if (ThreadManager::currentThread() != m_pThread) {
        // The mouse leaving a window is routine on other threads and not worth a line.
        if (id != 505)
            ::vomLog("Event %u received on wrong thread %u", static_cast<unsigned>(id),
                     static_cast<unsigned>(GetCurrentThreadId()));
        return 0;
    }
    AWTEvent awt(event);
    GuiEventRecord record{};
    record.id = static_cast<uint32_t>(id);

    // Internal events carry their own id and window id, so they skip the source lookup and the
    // filter, and the dispatcher's result is ignored.
    if (id == 2016) {
        PGInternalEvent internal(event);
        record.id = static_cast<uint32_t>(internal.getInternalId());
        record.target = internal.getWindowId();
        record.param1 = internal.getData1();
        record.param2 = internal.getData2();
        if (CApplication* application = JavaBridge::CurrentApplication())
            JavaBridge::DispatchEvent(application, &record);
        return 0;
    }

    Object* source = awt.getSource();
    if (!source)
        return 0;
    // Here the target is the address of the source's wrapper, whereas internal events put a window
    // id in the same field.
    record.target = static_cast<int64_t>(reinterpret_cast<intptr_t>(source));

    switch (fill(event, record)) {
    case Route::Dropped:
        return 0;
    case Route::Unknown:
        ::vomLog("PGApplication::setEventObject, unknown id=%u", static_cast<unsigned>(id));
        return 0;
    case Route::Dispatcher:
        return dispatch(record, 0);
    case Route::FilterThenDispatcher: {
        // Saved first because the filter and the dispatcher both receive the record by pointer and
        // may change param1.
        const int64_t character = record.param1;
        const int filtered = JavaBridge::FilterJavaEvent(&record);
        if (filtered == 2)
            return 0;
        const int answer = dispatch(record, filtered);
        // A typed key the program let through with another character reaches the peer with that one.
        if (id == 400 && answer == 1 && record.param1 != character && record.param1 > 0 && record.param1 <= 0xFFFF)
            KeyEvent(event).setKeyChar(static_cast<uint16_t>(record.param1));
        return answer;
    }
    case Route::Paint: {
        PGPaintEvent paint(event);
        // The record points at this local rectangle and at a graphics object deleted right after
        // the filter, so the filter must not keep either.
        Rect update{0, 0, 0, 0};
        paint.getRectangle(update);
        Graphics* graphics = paint.getGraphics();
        record.param1 = static_cast<int64_t>(reinterpret_cast<intptr_t>(graphics));
        record.param2 = static_cast<int64_t>(reinterpret_cast<intptr_t>(&update));
        const int filtered = JavaBridge::FilterJavaEvent(&record);
        delete graphics;
        return filtered == 2 ? 0 : filtered;
    }
    }
    return 0;
}

} // namespace Java
