// The application layer may use the layers below it.
#include "drawkit/PGApplication.h"
#include "general/Rect.h"
#include "thintcp/ThinTcpConnection.h"
