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
    curve_doubts = velastra::curve_file_doubts(*columns);
    return true;
}

QString MainWindow::curve_doubt_text(const QString &path) const
{
    if (curve_doubts.isEmpty())
        return QString();
    QStringList why;
    for (const velastra::CurveDoubt doubt : curve_doubts) {
        switch (doubt) {
        case velastra::CurveDoubt::NoNumberPair:
            why << tr("没有一行含有两个数字");
            break;
        case velastra::CurveDoubt::OtherDelimiter:
            why << tr("数据用分号或制表符分隔，而不是逗号");
            break;
        case velastra::CurveDoubt::TimeLikeFirstField:
            why << tr("第一列像时间列一样按固定步长增加，却被读作 HRR");
            break;
        }
    }
    return tr("曲线数据文件可能不是本程序读取的格式：\n%1\n%2\n实验室软件导出的文件请先用 velastra-import "
              "转换。")
        .arg(path, why.join(QLatin1Char('\n')));
}

void MainWindow::load_curve_rows(const QString &path, const QVector<double> &hrr, const QVector<double> &thr)
{
    clear_curves(path);
    hrr_data = hrr;
    thr_data = thr;
}

void MainWindow::clear_curves(const QString &path)
{
    // As a reload does: the loaded and plotted series go, the counters stay.
    curve_doubts.clear();
    hrr_data.clear();
    thr_data.clear();
    plot_hrr.clear();
    plot_thr.clear();
    plot_keys.clear();
    ui->data_file->setText(path);
}

void MainWindow::on_btn_data_clicked()
{
    const QString path =
        QFileDialog::getOpenFileName(nullptr, tr("Open File"), QStringLiteral("/"), tr("数据文件(*.csv)"));
    if (path.isEmpty())
        return;

    if (!load_data_file(path))
        warn(tr("无法打开曲线数据文件：%1").arg(path));
    else if (const QString doubt = curve_doubt_text(path); !doubt.isEmpty())
        warn(doubt);
}

bool MainWindow::load_data_file(const QString &path)
{
    clear_curves(path);
    return load_curve_data(path);
}
