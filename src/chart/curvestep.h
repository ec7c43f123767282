#pragma once

#include <algorithm>

namespace velastra {

// The rows one curve tick plots, first to last; none when first > last.
struct DueRows {
    int first = 0;
    int last = -1;
    constexpr bool any() const { return first <= last; }
};

// Once the frame pump has moved past the row plotted last, every row not plotted yet up to the
// current one (from row 0 when nothing is plotted), as far as the loaded rows go: a late curve tick
// skips no row.
constexpr DueRows due_rows(int data_index, int shown_index, int rows, bool nothing_plotted)
{
    if (data_index <= shown_index)
        return {};
    return {nothing_plotted ? 0 : shown_index + 1, std::min(data_index, rows - 1)};
}

} // namespace velastra
