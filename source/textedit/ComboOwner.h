#pragma once
// What the edit part of a combo box asks of its owner, which lies above the text box.
#include <cstdint>

class CWindow;

// The owning combo box's style, as it answers its style property; -1 when it does not.
int32_t OwnerComboStyle(CWindow* combo);
