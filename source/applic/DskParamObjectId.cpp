#include "applic/CBaseObject.h"

#include "general/DskParamOps.h"

VRESULT SetParamObjectId(DskParam* record, const CBaseObject* object)
{
    if (!record)
        return VOMUTIL_BAD_PARAMETER;
    // Writing the id over a held value object would lose it.
    if (vomutilHoldsValueObject(record))
        paramDeleteVornAny(record, 1);
    record->header.format = DSK_FMT_CONTROL_ID;
    record->header.reserved = 0;
    record->body.integer = object ? object->GetObjectId() : 0;
    return VR_OK;
}
