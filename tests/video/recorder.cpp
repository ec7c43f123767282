// A window that records in its working directory until it is killed, for the tests of what a
// recording that is killed leaves behind: it prints "recording" once its output is open.
#include "common/probe.h"
#include "common/testsupport.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    MainWindow w;
    MainWindowProbe p(w);
    testsupport::pump(p, 20);
    if (w.recording_state() != velastra::RecordingState::Recording)
        return 1;
    std::puts("recording");
    std::fflush(stdout);
    return app.exec();
}
