#pragma once

#include <QImage>
#include <QSize>

#include <cstdint>
#include <vector>

namespace velastra {

// Where flames appear in a video: the frame, its video time and how sure the finder is (0 to 1).
struct FlameOnset {
    long long frame = 0;
    double time = 0;
    double confidence = 0;
};

// What the finder saw: per frame, the share of the picture that has looked like flames for the
// last half second (0 to 1), and the onsets it found, in order.
struct FlameScores {
    std::vector<double> times;
    std::vector<float> scores;
    std::vector<FlameOnset> onsets;
    // Where asked for, a small picture of each onset's frame.
    std::vector<QImage> pictures;
    // Flames burn from the first second on: the video starts after their onset, which it cannot show.
    bool burning_from_start = false;
};

// Finds flames appearing in a video, frame by frame, on pictures of any size (the studio's small
// pictures, or frames scaled down). Each picture is reduced to a grid of cells; a cell looks like
// flames where it is brighter and warmer than the scene was there before, and flickers. The scene
// before adapts slowly and follows the whole picture's brightness, so that camera noise, a slow
// exposure drift or a light switched on do not count; a region of such cells is an onset only
// where it lasts, so that a person walking through or a lamp coming on does not either. Regions
// apart from each other are onsets of their own: an SBI's auxiliary burner, then the main one.
class FlameFinder {
public:
    static const QSize kGrid;

    explicit FlameFinder(double fps);

    // The next frame, at video time time.
    void add(const QImage &picture, double time);
    // The next frame as a picture of kGrid's size, 32-bit blue, green, red and a fourth byte.
    void add_grid(const uint8_t *pixels, int stride, double time);
    // The scores so far and the onsets confirmed; at the end of the video, every onset.
    FlameScores result() const;
    // The onsets confirmed so far.
    size_t onsets_found() const { return onsets.size(); }
    const FlameOnset &onset(size_t index) const { return onsets[index]; }
    // Whether flames appeared where there were none in the frame added last: an onset may start there.
    bool region_started() const { return started; }

private:
    struct Region {
        std::vector<bool> area; // the cells that belong to it, grown around those seen
        std::vector<int> hits;  // frames each cell looked like flames
        long long start = 0;    // its first frame
        long long last_seen = 0;
        long long frames_seen = 0;
        bool confirmed = false;
        FlameOnset onset;
    };
    void track(const std::vector<int> &flames);
    void grow(Region &region, int cell) const;
    void settle(Region &region, long long now);

    const double fps;
    const int flicker_frames, hold_frames, gap_frames, quiet_frames, first_frames;
    long long frame = -1;
    bool started = false;
    std::vector<float> luma, warmth, previous_luma, previous_warmth;
    double gain = 0, previous_gain = 0;
    // The scene before, per cell, as a share of the whole picture's brightness.
    std::vector<float> background_luma, background_warmth;
    std::vector<float> steady;                    // how much of late each cell looked like flames
    std::vector<std::vector<float>> flicker_ring; // the last frames' changes, per cell
    std::vector<float> flicker_sum;
    std::vector<Region> regions;
    std::vector<FlameOnset> onsets;
    bool burning_from_start = false;
    FlameScores scores;
};

} // namespace velastra
