#include "app/mainwindow.h"

#include "ui_mainwindow.h"

void MainWindow::video_out() {}

void MainWindow::on_btn_save_clicked() {}
