#include "app/language.h"
#include "app/shippedfonts.h"
#include "app/mainwindow.h"
#include "app/quitonsignal.h"
#include "video/videofile.h"

#include <QApplication>

#include <opencv2/core/utils/logger.hpp>

int main(int argc, char *argv[])
{
    // The video back ends log every probe they make of a file; the window reports failures itself.
    cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_ERROR);
    velastra::use_files_only_for_video();
    QApplication app(argc, argv);
    velastra::use_shipped_fonts();
    const auto language = velastra::install_language(app);
    velastra::quit_event_loop_on_signals();
    MainWindow window;
    window.show();
    window.show_start_up_warnings();
    return app.exec();
}
