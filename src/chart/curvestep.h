#pragma once

namespace velastra {

// Whether the curve advance plots a row: the frame pump has moved past the row plotted last, onto a
// row the loaded data holds.
constexpr bool row_is_due(int data_index, int shown_index, int rows)
{
    return data_index < rows && data_index > shown_index;
}

} // namespace velastra
