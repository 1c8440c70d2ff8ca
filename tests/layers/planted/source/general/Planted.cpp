// A general helper that reaches up into the application layer: the layer check must refuse it.
#include "applic/CApplication.h"
#include "general/Rect.h"
