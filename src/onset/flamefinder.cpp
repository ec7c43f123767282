#include "onset/flamefinder.h"

#include <algorithm>
#include <cmath>

namespace velastra {

const QSize FlameFinder::kGrid(64, 36);

namespace {

constexpr int kCells = 64 * 36;
// Cells around one seen that still belong to its region, so that a flame growing stays one onset.
constexpr int kReach = 2;

double sane_fps(double fps)
{
    return std::isfinite(fps) && fps >= 1 && fps <= 240 ? fps : 25;
}

int frames_of(double seconds, double fps, int least)
{
    return std::max(least, static_cast<int>(std::lround(seconds * fps)));
}

float median(std::vector<float> values)
{
    if (values.empty())
        return 0;
    auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

} // namespace

FlameFinder::FlameFinder(double frame_rate) :
    fps(sane_fps(frame_rate)),
    flicker_frames(frames_of(0.4, fps, 4)),
    hold_frames(frames_of(2, fps, 10)),
    gap_frames(frames_of(0.5, fps, 3)),
    quiet_frames(frames_of(5, fps, 25)),
    first_frames(frames_of(1, fps, 5)),
    luma(kCells),
    warmth(kCells),
    previous_luma(kCells),
    previous_warmth(kCells),
    background_luma(kCells),
    background_warmth(kCells),
    steady(kCells),
    flicker_ring(static_cast<size_t>(flicker_frames), std::vector<float>(kCells)),
    flicker_sum(kCells)
{
}

void FlameFinder::add(const QImage &picture, double time)
{
    QImage grid = picture.convertToFormat(QImage::Format_RGB32)
                      .scaled(kGrid, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (grid.size() != kGrid)
        grid = QImage(kGrid, QImage::Format_RGB32);
    add_grid(grid.constBits(), grid.bytesPerLine(), time);
}

void FlameFinder::add_grid(const uint8_t *pixels, int stride, double time)
{
    ++frame;
    started = false;
    auto pixel = [&](int cell) {
        return pixels + (cell / kGrid.width()) * stride + (cell % kGrid.width()) * 4;
    };
    for (int c = 0; c < kCells; ++c) {
        const uint8_t *p = pixel(c);
        luma[c] = 0.114f * p[0] + 0.587f * p[1] + 0.299f * p[2];
        warmth[c] = float(p[2]) - float(p[0]);
    }
    // The whole picture's brightness, which exposure and the room's lights change.
    gain = std::max(4.0f, median(luma));
    const auto level = static_cast<float>(gain);
    scores.times.push_back(time);
    if (frame == 0) {
        for (int c = 0; c < kCells; ++c) {
            background_luma[c] = luma[c] / level;
            background_warmth[c] = warmth[c] / level;
        }
        previous_luma = luma;
        previous_warmth = warmth;
        previous_gain = gain;
        scores.scores.push_back(0);
        return;
    }

    // Changes from the frame before in brightness and warmth, that of the whole picture taken out.
    const auto step = static_cast<float>(gain / previous_gain);
    std::vector<float> &ring = flicker_ring[static_cast<size_t>(frame % flicker_frames)];
    std::vector<float> flicker(kCells);
    for (int c = 0; c < kCells; ++c) {
        const float change = std::abs(luma[c] - previous_luma[c] * step) +
                             0.5f * std::abs(warmth[c] - previous_warmth[c] * step);
        flicker_sum[c] += change - ring[c];
        ring[c] = change;
        flicker[c] = flicker_sum[c] / static_cast<float>(flicker_frames);
    }
    // Flicker well above the camera's own noise, which most of the picture shows.
    const float flickers = std::max(2.5f, 3 * median(flicker));
    // The scene before adapts in a few seconds where it looks as it did, far more slowly where it
    // changed, and not at all under flames.
    const auto rate = static_cast<float>(1 / (4 * fps));
    std::vector<int> flames;
    for (int c = 0; c < kCells; ++c) {
        const uint8_t *p = pixel(c);
        const float brighter = luma[c] - background_luma[c] * level;
        const float warmer = warmth[c] - background_warmth[c] * level;
        const bool warm = p[2] >= p[1] && p[1] + 8 >= p[0] && warmth[c] >= 40 && luma[c] >= 80;
        const bool fresh = warmer >= 40 || (brighter >= 25 && warmer >= 20);
        if (warm && fresh && flicker[c] >= flickers) {
            flames.push_back(c);
            continue;
        }
        const float adapt = std::abs(brighter) < 15 && std::abs(warmer) < 15 ? rate : rate / 10;
        background_luma[c] += adapt * (luma[c] / level - background_luma[c]);
        background_warmth[c] += adapt * (warmth[c] / level - background_warmth[c]);
    }
    previous_luma = luma;
    previous_warmth = warmth;
    previous_gain = gain;
    // The score counts the cells that look like flames most of the last half second, not those that
    // something warm passes.
    const auto settle_rate = static_cast<float>(1 / std::max(2.0, 0.5 * fps));
    std::vector<float> now(kCells, 0);
    for (int c : flames)
        now[static_cast<size_t>(c)] = 1;
    int steady_cells = 0;
    for (int c = 0; c < kCells; ++c) {
        steady[c] += settle_rate * (now[c] - steady[c]);
        steady_cells += steady[c] >= 0.5f;
    }
    scores.scores.push_back(static_cast<float>(steady_cells) / kCells);
    track(flames);
}

void FlameFinder::grow(Region &region, int cell) const
{
    const int x = cell % kGrid.width(), y = cell / kGrid.width();
    for (int dy = -kReach; dy <= kReach; ++dy) {
        for (int dx = -kReach; dx <= kReach; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < kGrid.width() && ny < kGrid.height())
                region.area[static_cast<size_t>(ny * kGrid.width() + nx)] = true;
        }
    }
}

void FlameFinder::track(const std::vector<int> &flames)
{
    std::vector<int> seen(regions.size(), 0);
    for (int c : flames) {
        size_t r = 0;
        while (r < regions.size() && !regions[r].area[static_cast<size_t>(c)])
            ++r;
        if (r == regions.size()) {
            Region region;
            region.area.assign(kCells, false);
            region.hits.assign(kCells, 0);
            region.start = frame;
            regions.push_back(std::move(region));
            started = true;
            seen.push_back(0);
        }
        grow(regions[r], c);
        ++regions[r].hits[static_cast<size_t>(c)];
        ++seen[r];
    }
    for (size_t r = 0; r < regions.size(); ++r) {
        if (seen[r] > 0) {
            regions[r].last_seen = frame;
            ++regions[r].frames_seen;
        }
        settle(regions[r], frame);
    }
    regions.erase(std::remove_if(regions.begin(), regions.end(),
                                 [this](const Region &region) {
                                     const long long unseen = frame - region.last_seen;
                                     return unseen >= (region.confirmed ? quiet_frames : gap_frames) ||
                                            region.start < 0;
                                 }),
                  regions.end());
}

void FlameFinder::settle(Region &region, long long now)
{
    if (region.confirmed || now - region.start + 1 < hold_frames)
        return;
    // Flames go on, and stay where they are: most frames of the first seconds show the region, and
    // some of its cells in most of them (something warm passing by shows each cell briefly).
    const double frames = static_cast<double>(now - region.start + 1);
    const double lasting = static_cast<double>(region.frames_seen) / frames;
    const auto core = static_cast<double>(
        std::count_if(region.hits.begin(), region.hits.end(), [&](int hits) { return hits >= frames / 2; }));
    if (lasting < 0.6 || core < 2) {
        region.start = -1; // dropped
        return;
    }
    region.confirmed = true;
    // Flames of the first second were there before the video started: no onset it shows.
    if (region.start < first_frames) {
        burning_from_start = true;
        return;
    }
    region.onset.frame = region.start;
    region.onset.time = scores.times[static_cast<size_t>(region.start)];
    region.onset.confidence = std::min(1.0, lasting * std::min(1.0, 0.5 + core / 8));
    onsets.push_back(region.onset);
}

FlameScores FlameFinder::result() const
{
    FlameScores out = scores;
    out.onsets = onsets;
    out.burning_from_start = burning_from_start;
    return out;
}

} // namespace velastra
