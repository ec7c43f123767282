/*
 * Maps the two calls straight onto pread and pwrite, which leave the descriptor's own file
 * position where it was.
 */
#include "studio/fileat.h"

#include <unistd.h>

namespace velastra {

int64_t read_at(int fd, void *to, int64_t size, int64_t offset)
{
    return ::pread(fd, to, static_cast<size_t>(size), static_cast<off_t>(offset));
}

int64_t write_at(int fd, const void *from, int64_t size, int64_t offset)
{
    return ::pwrite(fd, from, static_cast<size_t>(size), static_cast<off_t>(offset));
}

} // namespace velastra
