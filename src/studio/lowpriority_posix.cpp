/*
 * Gives the calling thread, named by its kernel id, nice 19, the lowest.
 */
#include "studio/lowpriority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace velastra {

void lower_this_thread_priority()
{
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
}

} // namespace velastra
