// What the bridge's animation thread calls in the program. Animated pictures come with the picture code;
// until then no animation thread is ever asked for, and these answer as for an empty animation.
#include "drawkit/JavaProgramCalls.h"

namespace JavaBridge {

const char* AnimationWindowName(void* /*animation*/)
{
    return "";
}

void PlayAnimation(void* /*animation*/)
{
}

} // namespace JavaBridge
