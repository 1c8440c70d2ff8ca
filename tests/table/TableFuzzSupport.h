#pragma once
// The application the table's fuzz targets share, with the control classes and the table registered.
#include "applic/CApplication.h"
#include "control/ControlRegistration.h"
#include "table/TableRegistration.h"

inline CApplication* TableFuzzApplication()
{
    static CApplication* made = [] {
        auto* app = new CApplication("Fuzz", "Tables", 0);
        CApplication::SetThreadApplication(app);
        RegisterControls();
        RegisterTableControls();
        return app;
    }();
    return made;
}
