#pragma once

#include "media/picturefit.h"

#include <QString>

namespace cv {
class VideoCapture;
}

namespace velastra {

// (Re)opens capture on path with FFmpeg, whatever other back ends OpenCV has on the machine; false
// when it could not, OpenCV's exceptions included.
// With turn, the frames come as stored and turn says how to turn them upright.
bool open_video(cv::VideoCapture &capture, const QString &path, Orientation *turn = nullptr);

// Frames the container of a finished video file holds; -1 when it cannot be opened as a video.
int recorded_frame_count(const QString &path);

// An output name as the save dialog gives it, with ".mp4" where it has no extension: the video
// library picks the container from the extension and opens nothing without one.
QString with_video_extension(const QString &path);

// Why a video writer could not open path, in the window's language: the folder, the permissions or
// the container the extension asks for.
QString unwritable_reason(const QString &path);

// Keeps OpenCV from scanning USB for cameras each time a path does not open as a file: the programs
// open files only. Call before the first cv::VideoCapture; a value set in the environment wins.
void use_files_only_for_video();

} // namespace velastra
