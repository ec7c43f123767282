#include "app/mainwindow.h"

#include "chart/readout.h"
#include "chart/settings.h"
#include "ui_mainwindow.h"

#include <QTimer>

#include <qcustomplot.h>

void MainWindow::setup_plot(QCustomPlot *plot, const QString &left_label, const QString &bottom_label,
                            double left_upper)
{
    plot->legend->setVisible(true);
    plot->legend->setBrush(QBrush(QColor(255, 255, 255, 0)));
    plot->setBackground(QBrush(Qt::transparent));
    plot->setStyleSheet(QStringLiteral("background: transparent;"));
    // QCustomPlot claims to paint every pixel itself, which makes its whole rectangle opaque in a
    // grab of the composed picture; the video must show through wherever the chart draws nothing.
    plot->setAttribute(Qt::WA_OpaquePaintEvent, false);

    plot->yAxis->setLabel(left_label);
    plot->xAxis->setLabel(bottom_label);

    plot->xAxis->ticker()->setTickCount(17);
    plot->yAxis->ticker()->setTickCount(10);

    plot->xAxis->setTickLengthIn(10);
    plot->yAxis->setTickLengthIn(10);
    plot->xAxis->setSubTickLength(6, 0);
    plot->yAxis->setSubTickLength(6, 0);

    const QPen red(Qt::red, 1);
    for (QCPAxis *axis : {plot->xAxis, plot->yAxis})
        axis->setTickPen(red);
    for (QCPAxis *axis : {plot->xAxis, plot->yAxis})
        axis->setSubTickPen(red);
    for (QCPAxis *axis : {plot->xAxis, plot->yAxis})
        axis->setBasePen(red);
    for (QCPAxis *axis : {plot->xAxis, plot->yAxis})
        axis->setTickLabelColor(Qt::red);
    for (QCPAxis *axis : {plot->xAxis, plot->yAxis})
        axis->setLabelColor(Qt::red);

    const QPen green(Qt::green, 1);
    plot->yAxis2->setVisible(true);
    plot->yAxis2->setRange(0, 70);
    plot->yAxis2->setLabel(tr("THR总热释放(MJ)"));
    plot->yAxis2->setTickPen(green);
    plot->yAxis2->setSubTickPen(green);
    plot->yAxis2->setBasePen(green);
    plot->yAxis2->setTickLabelColor(Qt::green);
    plot->yAxis2->setLabelColor(Qt::green);

    QFont label_font;
    label_font.setPixelSize(30);
    for (QCPAxis *axis : {plot->xAxis, plot->yAxis, plot->yAxis2})
        axis->setLabelFont(label_font);
    QFont tick_font;
    tick_font.setPixelSize(25);
    for (QCPAxis *axis : {plot->xAxis, plot->yAxis, plot->yAxis2})
        axis->setTickLabelFont(tick_font);

    plot->xAxis->setRange(0, 1600);
    plot->yAxis->setRange(0, left_upper);

    plot->addGraph(plot->xAxis, plot->yAxis);
    plot->addGraph(plot->xAxis, plot->yAxis2);
    plot->graph(0)->setPen(QPen(QBrush(Qt::red), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    plot->graph(1)->setPen(QPen(QBrush(Qt::green), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    plot->graph(0)->setName(tr("产品HRR实时热释放(kW)"));
    plot->graph(1)->setName(tr("THR总热释放(MJ)"));

    plot->legend->setBorderPen(QPen(Qt::white, 1));
    plot->legend->setTextColor(Qt::white);
}

void MainWindow::on_btn_plot_Set_clicked()
{
    QCustomPlot *plot = ui->plot;
    if (!ui->SS_X_Range->text().isEmpty())
        plot->xAxis->setRange(0, ui->SS_X_Range->text().toDouble());
    if (!ui->SS_YL_Range->text().isEmpty())
        plot->yAxis->setRange(0, ui->SS_YL_Range->text().toDouble());
    if (!ui->SS_YR_Range->text().isEmpty())
        plot->yAxis2->setRange(0, ui->SS_YR_Range->text().toDouble());
    if (!ui->SS_YL_Name->text().isEmpty()) {
        const QString name = ui->SS_YL_Name->text();
        plot->yAxis->setLabel(name);
        plot->graph(0)->setName(name);
        ui->label_HRR->setText(name);
    }
    if (!ui->SS_YR_Name->text().isEmpty()) {
        const QString name = ui->SS_YR_Name->text();
        plot->yAxis2->setLabel(name);
        plot->graph(1)->setName(name);
        ui->label_THR->setText(name);
    }

    // The frame pump divides by both settings, so a value below 1 (or one whose frame count
    // overflows) is refused: the setting keeps its value and the field shows it again.
    QStringList refused;
    if (!ui->SS_HZ->text().isEmpty()) {
        if (const auto seconds = velastra::parse_refresh_seconds(ui->SS_HZ->text())) {
            refresh_seconds = *seconds;
        } else {
            refused << tr("每行秒数必须是 1 到 %1 之间的整数，输入的“%2”未被采用，仍为 %3。")
                           .arg(velastra::kMaxRefreshSeconds)
                           .arg(ui->SS_HZ->text())
                           .arg(refresh_seconds);
            ui->SS_HZ->setText(QString::number(refresh_seconds));
        }
    }
    if (!ui->SS_SAVE_HZ->text().isEmpty()) {
        if (const auto factor = velastra::parse_speed_factor(ui->SS_SAVE_HZ->text())) {
            speed_factor = *factor;
        } else {
            refused << tr("加速倍数必须是不小于 1 的整数，输入的“%1”未被采用，仍为 %2。")
                           .arg(ui->SS_SAVE_HZ->text())
                           .arg(speed_factor);
            ui->SS_SAVE_HZ->setText(QString::number(speed_factor));
        }
    }

    plot->replot(QCustomPlot::rpRefreshHint);
    plot->show();
    if (!refused.isEmpty())
        warn(refused.join(QLatin1Char('\n')));
}

void MainWindow::bush_start()
{
    curve_timer->start(10);
}

void MainWindow::bush_time_out()
{
    if (data_index >= hrr_data.size() || data_index <= shown_index)
        return;
    const double hrr = hrr_data[data_index];
    const double thr = thr_data[data_index];
    plot_hrr.append(hrr);
    plot_thr.append(thr);
    plot_keys.append(static_cast<double>(elapsed_seconds));
    ui->plot->graph(0)->setData(plot_keys, plot_hrr, false);
    ui->plot->graph(1)->setData(plot_keys, plot_thr, false);
    ui->plot->replot(QCustomPlot::rpRefreshHint);
    ui->plot->show();
    elapsed_seconds += refresh_seconds;
    ui->label_HRR->setText(readout_text(hrr_name, hrr));
    ui->label_THR->setText(readout_text(thr_name, thr));
    shown_index = data_index;
}
