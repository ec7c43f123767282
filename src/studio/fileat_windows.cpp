/*
 * Does the positional reads and writes through ReadFile and WriteFile, with the offset carried in
 * an OVERLAPPED structure.
 */
#include "studio/fileat.h"

#include <windows.h>

#include <io.h>

namespace velastra {

namespace {

OVERLAPPED at(int64_t offset)
{
    OVERLAPPED place{};
    // The 64-bit offset goes in as two halves: 4294967301 gives Offset 5 and OffsetHigh 1.
    place.Offset = static_cast<DWORD>(offset & 0xffffffff);
    place.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return place;
}

} // namespace

int64_t read_at(int fd, void *to, int64_t size, int64_t offset)
{
    OVERLAPPED place = at(offset);
    DWORD done = 0;
    // Reading at the end of the file counts as 0 bytes, as with pread, not as failure.
    if (!ReadFile(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), to, static_cast<DWORD>(size), &done, &place))
        return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
    return done;
}

int64_t write_at(int fd, const void *from, int64_t size, int64_t offset)
{
    OVERLAPPED place = at(offset);
    DWORD done = 0;
    if (!WriteFile(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), from, static_cast<DWORD>(size), &done,
                   &place))
        return -1;
    return done;
}

} // namespace velastra
