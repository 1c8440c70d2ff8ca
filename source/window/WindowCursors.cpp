// The mouse cursor: a system cursor by id, a cursor of the program's resources, or a cursor picture,
// set on the peer of the window that shows it.
#include <atomic>

#include "applic/CApplication.h"
#include "drawkit/PGApplication.h"
#include "drawkit/PGDraw.h"
#include "guiObjects/ProgramResources.h"
#include "inusepic/CInUsePic.h"
#include "window/CWindow.h"
#include "window/FormServices.h"
#include "window/WindowGlobals.h"
#include "window/WindowPeers.h"

namespace {

// The last cursor handed to the drawing kit: an id, or a cursor picture's address.
std::atomic<int64_t> g_currentCursorKey{0};

// While the application-wide mouse pointer is set its window (the first visible form) shows the
// cursor; otherwise the window under the mouse does. The first window up the chain with a peer takes it.
CWindow* cursorWindow(CApplication* application)
{
    // TODO: the desktop overlay takes the cursor first while a drag outline is shown; the application
    // keeps no drag outline yet.
    CWindow* target = nullptr;
    if (application->GetMousePointer() != 0) {
        CFormServices& forms = FormServices();
        for (CWindow* form = forms.GetFirstForm(application); form && !target; form = forms.GetNextForm(form))
            target = form->IsVisible() ? form : nullptr;
    } else {
        CWindow* over = g_pMouseOverWindow.load();
        target = over && over->GetApplication() == application ? over : nullptr;
    }
    while (target && !target->GetPeer())
        target = target->GetParent();
    return target;
}

// The window to tell about a new cursor key and the kit to tell it with; none when the key is in force.
CWindow* takeCursorKey(int64_t key, Java::PGDraw*& kit)
{
    CApplication* application = CApplication::ApplicationFromThread();
    Java::PGApplication* javaApp = application ? application->GetJavaApplication() : nullptr;
    CWindow* window = application ? cursorWindow(application) : nullptr;
    kit = javaApp ? javaApp->getDrawKit() : nullptr;
    if (!window || !kit || (window->GetCursorKey() == key && g_currentCursorKey.load() == key))
        return nullptr;
    window->SetCursorKey(key);
    g_currentCursorKey.store(key);
    return window;
}

} // namespace

void SetCursorForWindow(int32_t id)
{
    Java::PGDraw* kit = nullptr;
    if (CWindow* window = takeCursorKey(id, kit))
        kit->setCursor(window->GetPeer(), id);
}

void SetCustomCursor(uint32_t resourceId)
{
    // The loader keeps the picture for the process, so its address stays the cursor's key.
    if (CInUsePic* picture = LoadCursorResource(resourceId))
        SetCustomCursorPicture(picture);
}

void SetCustomCursorPicture(CInUsePic* picture)
{
    if (!picture)
        return;
    Java::PGDraw* kit = nullptr;
    if (CWindow* window = takeCursorKey(static_cast<int64_t>(reinterpret_cast<intptr_t>(picture)), kit))
        kit->setCustomCursor(window->GetPeer(), picture->GetImage());
}
