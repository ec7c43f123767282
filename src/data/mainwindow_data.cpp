#include "app/mainwindow.h"

#include "data/curvefile.h"
#include "ui_mainwindow.h"

#include <QFileDialog>

bool MainWindow::load_curve_data(const QString &path)
{
    const auto columns = velastra::read_curve_file(path);
    if (!columns)
        return false;
    hrr_data.append(columns->hrr);
    thr_data.append(columns->thr);
    return true;
}

void MainWindow::on_btn_data_clicked()
{
    const QString path =
        QFileDialog::getOpenFileName(nullptr, tr("Open File"), QStringLiteral("/"), tr("数据文件(*.csv)"));
    if (path.isEmpty())
        return;

    if (!load_data_file(path))
        warn(tr("无法打开曲线数据文件：%1").arg(path));
}

bool MainWindow::load_data_file(const QString &path)
{
    hrr_data.clear();
    thr_data.clear();
    plot_hrr.clear();
    plot_thr.clear();
    plot_keys.clear();
    ui->data_file->setText(path);
    return load_curve_data(path);
}
