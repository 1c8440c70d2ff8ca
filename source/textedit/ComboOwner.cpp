/*
 * Reads a combo box's style through its generic property call, turning a null window, a refused
 * property or an unconvertible answer into -1.
 */
#include "ComboOwner.h"

#include "applic/RequestValues.h"
#include "general/DskParamOps.h"
#include "general/ResultCodes.h"
#include "general/protocol/Properties.h"
#include "vomutil/DskParam.h"
#include "window/CWindow.h"

int32_t OwnerComboStyle(CWindow* combo)
{
    DskParam out{};
    MakeParamInteger(&out, static_cast<uint32_t>(-1), DSK_MODE_INOUT);
    int32_t style = -1;
    // Order matters: the null test guards the call, and out is converted only after VR_OK.
    if (!combo || combo->GetProperty(ComboBoxProperty::Style, &out) != VR_OK ||
        CommandInteger(&out, 0, &style) != VR_OK)
        return -1;
    return style;
}
