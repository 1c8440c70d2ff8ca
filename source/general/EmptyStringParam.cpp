#include "general/EmptyStringParam.h"

#include "vomutil/DskParam.h"
#include "vomutil/ParamValues.h"

uint32_t SetEmptyStringParam(DskParam* record)
{
    if (!record)
        return VOMUTIL_BAD_PARAMETER;
    // Creating over a held value object would lose it.
    if (vomutilHoldsValueObject(record))
        paramDeleteVornAny(record, 1);
    const uint32_t result = paramCreateVornString(record, "", 0, DSK_NO_MAXIMUM, DSK_CREATE_FLAGS);
    record->header.mode = DSK_MODE_OUTPUT;
    return result;
}
