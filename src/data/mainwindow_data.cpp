#include "app/mainwindow.h"

bool MainWindow::load_curve_data(const QString &)
{
    return true;
}

void MainWindow::on_btn_data_clicked() {}
