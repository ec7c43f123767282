#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace velastra {

// The result of one render: the exit code velastra-render ends with and what to tell the user.
struct RenderResult {
    int exit_code = 0;
    QString message;
    int frames_read = 0;
    int frames_written = 0;
    int source_frames = 0;
    long long undecoded = 0; // source frames left out because they could not be decoded
    double seconds = 0;
    QStringList warnings; // the run went on
    QString summary;      // what the test's clock did: speed-up and data time shown
    QString axes;         // the axes drawn, and which were fitted
    QJsonObject results;  // the test's results (results_json), empty where the test has none
    // The file that holds what was rendered: the output, or the name it was kept under where the
    // output's name was taken meanwhile; empty where nothing was written.
    QString written_to;
};

} // namespace velastra
