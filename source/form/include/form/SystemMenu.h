#pragma once
// The system menu of MDI children: one table of eight items for the process, its entries enabled for the
// form that shows it.
#include <cstdint>

#include "drawkit/JavaObject.h"
#include "form/MenuItem.h"

class CForm;
class CWindow;

constexpr uint32_t SYSTEM_MENU_ITEMS = 8;
// System commands of the entries.
constexpr uint32_t SC_MINIMIZE = 0xF020;
constexpr uint32_t SC_MAXIMIZE = 0xF030;
constexpr uint32_t SC_NEXTWINDOW = 0xF040;
constexpr uint32_t SC_CLOSE = 0xF060;
constexpr uint32_t SC_RESTORE = 0xF120;

// The table, made on first use; the window's outermost peer is asked for captions in other languages.
MenuItem* GetMdiSystemMenuItems(CWindow* window);
// Enables the table's entries for the form.
void CreateMdiSystemMenu(CForm* form);
// Sets or clears the enabled flag of the first entry with the id; its index, or -1 without one.
int32_t EnableSystemMenuItem(uint32_t id, bool enable);
// The entries a system menu shows: 6 for the form's; the MDI child's adds the separator and Next in an
// English thread locale.
uint32_t GetSystemMenuItemCount(uint32_t kind);
// The close entry's shortcut text after its tab.
void SetSystemMenuCloseShortcut(const char* shortcut);
// Shows the system menu of the form at the point; the chosen command, or 0.
uint32_t CreatePopupMenuFor(CForm* form, const Java::Point& point);
