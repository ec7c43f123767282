#include "app/mainwindow.h"

#include "ui_mainwindow.h"

#include <QTimer>

void MainWindow::setup_plot(QCustomPlot *, const QString &, const QString &, double) {}

void MainWindow::on_btn_plot_Set_clicked() {}

void MainWindow::bush_start()
{
    curve_timer->start(10);
}

void MainWindow::bush_time_out() {}
