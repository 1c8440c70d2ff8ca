// Letting the application's events run for a while, as the server's "doWindowEvents" asks.
#include "applic/CApplication.h"
#include "drawkit/PGApplication.h"
#include "vomos/Thread.h"
#include "vomos/ThreadManager.h"
#include "win32/Time.h"
#include "window/CWindow.h"

void CWindow::PumpMessages(int32_t milliseconds)
{
    CApplication* application = m_pApplication;
    if (!application)
        return;
    const uint32_t start = GetTickCount();
    Thread* thread = ThreadManager::currentThread();
    for (;;) {
        if (Java::PGApplication* javaApp = application->GetJavaApplication())
            javaApp->processAllEvents();
        if (milliseconds <= 0 || application->IsEnding())
            return;
        if (thread)
            thread->waitMessage(nullptr, 1);
        // An unsigned difference stays right across the tick count's wrap.
        if (static_cast<uint32_t>(GetTickCount() - start) >= static_cast<uint32_t>(milliseconds))
            return;
    }
}
