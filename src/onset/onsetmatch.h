#pragma once

#include "job/sync.h"
#include "onset/datarise.h"
#include "onset/flamefinder.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace velastra {

// From this confidence on, a match lines the data up without asking.
constexpr double kConfidentMatch = 0.6;
// How far an SBI's two flames may stand from 180 s apart.
constexpr double kSbiGapTolerance = 15;

// The flames in the video that stand for the data's onset, and how sure that is.
struct OnsetMatch {
    std::optional<FlameOnset> flames; // the onset matched to the data's
    std::optional<FlameOnset> first;  // an SBI's: the auxiliary burner's flames before it
    DataOnset data;
    double confidence = 0;
    bool confident() const { return flames && confidence >= kConfidentMatch; }
    Sync sync() const { return {data.time, flames ? flames->time : 0}; }
};

// The match of the video's onsets (in order) to the data's: an SBI's pair of flames 180 s apart,
// never its first flames alone; else the first flames, the first event of a cone or a room test.
OnsetMatch match_onsets(const std::vector<FlameOnset> &video, const DataOnset &data);

// Why a match is not used: no flames, no pair, too unsure; empty for a confident one.
// burning: flames burn from the video's start.
QString match_refusal(const OnsetMatch &match, const std::vector<FlameOnset> &video, bool burning = false);
// What was matched: "flames appear at 05:12.40 (confidence 0.93); HRR rises at 300 s".
QString match_text(const OnsetMatch &match);
// The data's onset in words: "HRR rises at 300 s", "the SBI's t0 at 300 s".
QString data_onset_text(const DataOnset &data);
// The video's onsets, one a line: "05:12.40 (frame 7810, confidence 0.93)".
QStringList onset_lines(const std::vector<FlameOnset> &video);
// A video time as players show it: 05:12.40, 1:05:12.40 from an hour on.
QString flame_clock(double seconds);

} // namespace velastra
