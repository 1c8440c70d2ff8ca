/*
 * Counts XKB bell events on an X connection of its own, taking in whatever has arrived each time
 * count() is called; if the constructor fails, m_display stays null and the count stays 0.
 */
#include "BellCounter.h"

#include <X11/XKBlib.h>

BellCounter::BellCounter(const std::string& display)
{
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    int error = 0;
    int reason = 0;
    Display* connection = XkbOpenDisplay(display.c_str(), &m_xkbEvent, &error, &major, &minor, &reason);
    if (!connection)
        return;
    if (!XkbSelectEvents(connection, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask)) {
        XCloseDisplay(connection);
        return;
    }
    // Waits until the server has handled the selection, so bells rung from here on are announced.
    XSync(connection, False);
    m_display = connection;
}

BellCounter::~BellCounter()
{
    if (m_display)
        XCloseDisplay(static_cast<Display*>(m_display));
}

uint32_t BellCounter::count()
{
    Display* connection = static_cast<Display*>(m_display);
    if (!connection)
        return m_count;
    XSync(connection, False);
    while (XPending(connection) > 0) {
        XEvent event;
        XNextEvent(connection, &event);
        if (event.type == m_xkbEvent && reinterpret_cast<XkbEvent*>(&event)->any.xkb_type == XkbBellNotify)
            ++m_count;
    }
    return m_count;
}
