#pragma once

#include "app/defaults.h"

#include <QString>

#include <optional>

namespace velastra {

// The frame pump counts refresh_seconds * 25 frames per data row in an int.
constexpr int kMaxRefreshSeconds = kMaxInt / kSourceFps;

// Seconds of test time per curve row as typed: a base-10 integer from 1 to kMaxRefreshSeconds.
std::optional<int> parse_refresh_seconds(const QString &text);
// An axis length or maximum as typed: a finite number greater than 0 (the axes start at 0).
std::optional<double> parse_axis_maximum(const QString &text);
// The speed-up as typed: a base-10 integer of at least 1.
std::optional<int> parse_speed_factor(const QString &text);

} // namespace velastra
