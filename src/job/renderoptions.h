#pragma once

#include "app/defaults.h"
#include "job/encodersettings.h"
#include "job/sync.h"
#include "results/testresults.h"

#include <QCoreApplication>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace velastra {

// What velastra-render was asked to do. The settings stay text, as typed into the window's fields;
// hrr_max and thr_max may be "auto".
struct RenderOptions {
    QString video = QStringLiteral("./test.mp4");
    QString data = QStringLiteral("./data.csv");
    QString out = QStringLiteral("./out.mp4");
    QString x_range = QStringLiteral("1800");
    QString hrr_max = QStringLiteral("400");
    QString hrr_name = QCoreApplication::translate("MainWindow", kDefaultHrrName);
    // Whether the names were given; the default ones carry the file's units.
    bool hrr_name_given = false, thr_name_given = false;
    QString thr_max = QStringLiteral("70");
    // Whether the axes were given: on the renderer's own clock the others are fitted to the data
    // shown; --as-window keeps the window's defaults, as the window does.
    bool x_range_given = false, hrr_max_given = false, thr_max_given = false;
    QString thr_name = QCoreApplication::translate("MainWindow", kDefaultThrName);
    QString refresh = QStringLiteral("3");
    // Columns of a lab export; empty: found from the header.
    QString time_col, hrr_col, thr_col;
    // Its delimiter and decimal mark; null: found from the file.
    QChar delimiter, decimal;
    QString speed = QStringLiteral("10");
    // The test's clock: data time sync.data is video time sync.video; x counts from x_origin;
    // only video times from start to end are rendered, at fps frames a second.
    Sync sync;
    // --sync auto: the sync found from flames appearing in the video and the data's onset.
    bool sync_auto = false;
    double x_origin = 0;
    std::optional<double> start, end;
    double fps = kOutputFps;
    // How the output is encoded; its container follows its extension.
    EncoderSettings encoder;
    // Each curve and readout over a thin dark outline, readable over flames.
    bool outline = false;
    // The test's results on the picture (a line under the readouts) and the closing card's seconds;
    // --as-window leaves them out.
    ResultsOptions results;
    double card = 5;
    // The window's own timing and picture instead.
    bool as_window = false;
    // A JSON line on stdout every progress output frames, for a parent process; 0: none.
    int progress = 0;
    bool quiet = false;
    bool overwrite = false;
    // The report figure instead of the video: its file (PNG, SVG or PDF), the video time of the
    // frame under it (on white without one), its size in pixels and whether it shows the results.
    QString still;
    std::optional<double> still_at;
    QSize still_size{kPictureWidth, kPictureHeight};
    bool still_results = true;
    // The --job file the options came from; empty without one. The output must not be it.
    QString job;
};

struct ParsedRenderOptions {
    // Unreadable: the --job file could not be read.
    enum class Action { Render, Help, Version, BadUsage, Unreadable };
    Action action = Action::Render;
    RenderOptions options;
    QString text;         // the help or version text, or what was wrong
    QStringList warnings; // what of a --job file was ignored
};

// arguments include the program name, as QCoreApplication::arguments() gives them. With --job FILE
// the job's arguments come first, so that the command line's options override them.
ParsedRenderOptions parse_render_options(const QStringList &arguments);

} // namespace velastra
