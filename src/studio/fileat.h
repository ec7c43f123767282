#pragma once

#include <cstdint>

namespace velastra {

// Reads and writes at an offset of an open file (a QFile's handle()) without a shared position,
// so that one thread writes while another reads: the bytes done, -1 on failure.
int64_t read_at(int fd, void *to, int64_t size, int64_t offset);
int64_t write_at(int fd, const void *from, int64_t size, int64_t offset);

} // namespace velastra
