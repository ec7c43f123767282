/*
 * Gives only the calling thread idle priority, not its whole process.
 */
#include "studio/lowpriority.h"

#include <windows.h>

namespace velastra {

void lower_this_thread_priority()
{
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_IDLE);
}

} // namespace velastra
