// The stop hook's part of an application: its threads are told to leave their loops and its connection
// is closed, so that the application ends on its own threads.
#include "applic/CApplication.h"
#include "applic/InternalEvents.h"
#include "drawkit/PGApplication.h"

void CApplication::WakeForStop()
{
    // The Java application object is made and let go under the same mutex. The box's work holds the
    // event thread from before the box shows, so the wake is handled within the box's modal run.
    if (m_pJavaApp && !m_stopWakePending.exchange(true))
        m_pJavaApp->postInternalEvent(IE_STOP_SIGNALLED, 0, 0, 0);
}
