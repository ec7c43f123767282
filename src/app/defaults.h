#pragma once

#include <QtGlobal>

#include <limits>

// The window's pacing and defaults, in one place, so that the renderer and the tests derive their
// numbers from the window's instead of copying them.
namespace velastra {

// Both timers tick every 10 ms.
constexpr int kTickMs = 10;
// Start schedules the curve timer this long after the click.
constexpr int kCurveDelayMs = 5000;
// The same delay counted in ticks, for driving the window without its timers.
constexpr int kCurveDelayTicks = kCurveDelayMs / kTickMs;
// Frames of the source counted as one second of test time.
constexpr int kSourceFps = 25;
// Frame rate of the recorded video.
constexpr double kOutputFps = 25.0;
constexpr int kMaxInt = std::numeric_limits<int>::max();
// The video picture of the composed area.
constexpr int kPictureWidth = 1920;
constexpr int kPictureHeight = 1080;

// The two curve names at start-up, under the window's translation context.
constexpr const char *kDefaultHrrName = QT_TRANSLATE_NOOP("MainWindow", "产品HRR实时热释放(kW)");
constexpr const char *kDefaultThrName = QT_TRANSLATE_NOOP("MainWindow", "THR总热释放(MJ)");
constexpr const char *kDefaultTimeName = QT_TRANSLATE_NOOP("MainWindow", "时间/s");

} // namespace velastra
