#include "app/mainwindow.h"

#include "app/defaults.h"
#include "chart/curvestep.h"
#include "chart/decimalticker.h"
#include "chart/outline.h"
#include "chart/readout.h"
#include "chart/settings.h"
#include "ui_mainwindow.h"

#include <QTimer>

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

#include <qcustomplot.h>

namespace {

constexpr int kTimeTicks = 17; // the window's ticks on the time axis

} // namespace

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

    for (QCPAxis *axis : {plot->xAxis, plot->yAxis, plot->yAxis2})
        axis->setTicker(QSharedPointer<velastra::DecimalTicker>::create());
    plot->xAxis->ticker()->setTickCount(kTimeTicks);
    plot->yAxis->ticker()->setTickCount(10);

    plot->xAxis->setTickLengthIn(10);
    plot->yAxis->setTickLengthIn(10);
    plot->xAxis->setSubTickLength(6, 0);
    plot->yAxis->setSubTickLength(6, 0);

    auto paint = [](QCPAxis *axis, Qt::GlobalColor colour) {
        const QPen pen(colour, 1);
        axis->setTickPen(pen);
        axis->setSubTickPen(pen);
        axis->setBasePen(pen);
        axis->setTickLabelColor(colour);
        axis->setLabelColor(colour);
    };
    paint(plot->xAxis, Qt::red);
    paint(plot->yAxis, Qt::red);

    plot->yAxis2->setVisible(true);
    plot->yAxis2->setRange(0, 70);
    plot->yAxis2->setLabel(tr(velastra::kDefaultThrName));
    paint(plot->yAxis2, Qt::green);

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
    // The legend starts with the default names, whatever left_label says.
    plot->graph(0)->setName(tr(velastra::kDefaultHrrName));
    plot->graph(1)->setName(tr(velastra::kDefaultThrName));

    plot->legend->setBorderPen(QPen(Qt::white, 1));
    plot->legend->setTextColor(Qt::white);
}

void MainWindow::on_btn_plot_Set_clicked()
{
    const QStringList refused = apply_settings(
        {ui->SS_X_Range->text(), ui->SS_YL_Range->text(), ui->SS_YL_Name->text(), ui->SS_YR_Range->text(),
         ui->SS_YR_Name->text(), ui->SS_HZ->text(), ui->SS_SAVE_HZ->text()});
    // A refused field shows the value kept.
    for (const auto &[edit, axis] : {std::pair{ui->SS_X_Range, ui->plot->xAxis},
                                     {ui->SS_YL_Range, ui->plot->yAxis},
                                     {ui->SS_YR_Range, ui->plot->yAxis2}}) {
        if (!edit->text().isEmpty() && !velastra::parse_axis_maximum(edit->text()))
            edit->setText(QString::number(axis->range().upper));
    }
    if (!ui->SS_HZ->text().isEmpty() && !velastra::parse_refresh_seconds(ui->SS_HZ->text()))
        ui->SS_HZ->setText(QString::number(refresh_seconds));
    if (!ui->SS_SAVE_HZ->text().isEmpty() && !velastra::parse_speed_factor(ui->SS_SAVE_HZ->text()))
        ui->SS_SAVE_HZ->setText(QString::number(speed_factor));
    if (!refused.isEmpty())
        warn(refused.join(QLatin1Char('\n')));
}

QStringList MainWindow::apply_settings(const velastra::ChartSettings &settings)
{
    QCustomPlot *plot = ui->plot;
    QStringList refused;
    // An axis runs from 0 to its maximum: anything but a number above 0 would hide or flip it.
    const std::tuple<const QString &, QCPAxis *, const char *> ranges[] = {
        {settings.x_range, plot->xAxis,
         QT_TR_NOOP("时间轴长度必须是大于 0 的数，输入的“%1”未被采用，仍为 %2。")},
        {settings.hrr_max, plot->yAxis,
         QT_TR_NOOP("左Y轴最大范围必须是大于 0 的数，输入的“%1”未被采用，仍为 %2。")},
        {settings.thr_max, plot->yAxis2,
         QT_TR_NOOP("右Y轴最大范围必须是大于 0 的数，输入的“%1”未被采用，仍为 %2。")}};
    for (const auto &[text, axis, refusal] : ranges) {
        if (text.isEmpty())
            continue;
        if (const auto upper = velastra::parse_axis_maximum(text))
            axis->setRange(0, *upper);
        else
            refused << tr(refusal).arg(text).arg(axis->range().upper);
    }
    // The readouts take the new names too, so that they never contradict their axes.
    if (!settings.hrr_name.isEmpty()) {
        hrr_name = settings.hrr_name;
        plot->yAxis->setLabel(settings.hrr_name);
        plot->graph(0)->setName(settings.hrr_name);
    }
    if (!settings.thr_name.isEmpty()) {
        thr_name = settings.thr_name;
        plot->yAxis2->setLabel(settings.thr_name);
        plot->graph(1)->setName(settings.thr_name);
    }

    if (!settings.hrr_name.isEmpty())
        show_readout(ui->label_HRR, hrr_name, std::nullopt);
    if (!settings.thr_name.isEmpty())
        show_readout(ui->label_THR, thr_name, std::nullopt);

    // The frame pump divides by both settings, so a value below 1 (or one whose frame count
    // overflows) is refused and the setting keeps its value.
    if (!settings.refresh.isEmpty()) {
        if (const auto seconds = velastra::parse_refresh_seconds(settings.refresh))
            refresh_seconds = *seconds;
        else
            refused << tr("每行秒数必须是 1 到 %1 之间的整数，输入的“%2”未被采用，仍为 %3。")
                           .arg(velastra::kMaxRefreshSeconds)
                           .arg(settings.refresh)
                           .arg(refresh_seconds);
    }
    if (!settings.speed.isEmpty()) {
        if (const auto factor = velastra::parse_speed_factor(settings.speed))
            speed_factor = *factor;
        else
            refused << tr("加速倍数必须是不小于 1 的整数，输入的“%1”未被采用，仍为 %2。")
                           .arg(settings.speed)
                           .arg(speed_factor);
    }

    plot->replot(QCustomPlot::rpRefreshHint);
    plot->show();
    return refused;
}

void MainWindow::plot_rows(const QVector<double> &keys, const QVector<double> &hrr,
                           const QVector<double> &thr, int count)
{
    if (count < rows_plotted) {
        ui->plot->graph(0)->data()->clear();
        ui->plot->graph(1)->data()->clear();
        rows_plotted = 0;
    }
    if (count > rows_plotted) {
        // Only the new points are added, so a long file costs each frame no more than its news.
        const QVector<double> new_keys = keys.mid(rows_plotted, count - rows_plotted);
        ui->plot->graph(0)->addData(new_keys, hrr.mid(rows_plotted, count - rows_plotted), true);
        ui->plot->graph(1)->addData(new_keys, thr.mid(rows_plotted, count - rows_plotted), true);
        rows_plotted = count;
        ui->plot->replot(QCustomPlot::rpRefreshHint);
    }
    show_readout(ui->label_HRR, hrr_name, count > 0 ? std::optional(hrr[count - 1]) : std::nullopt);
    show_readout(ui->label_THR, thr_name, count > 0 ? std::optional(thr[count - 1]) : std::nullopt);
}

void MainWindow::set_outlined(bool outlined)
{
    for (QWidget *overlay : {static_cast<QWidget *>(ui->plot), static_cast<QWidget *>(ui->label_HRR),
                             static_cast<QWidget *>(ui->label_THR)}) {
        if (outlined != (overlay->graphicsEffect() != nullptr))
            overlay->setGraphicsEffect(outlined ? new velastra::OutlineEffect(overlay) : nullptr);
    }
}

void MainWindow::space_time_labels()
{
    QCustomPlot *plot = ui->plot;
    QCPAxis *axis = plot->xAxis;
    // Laid out as a replot lays it out, for the axes' labels as they are now, without drawing.
    for (const auto phase :
         {QCPLayoutElement::upPreparation, QCPLayoutElement::upMargins, QCPLayoutElement::upLayout})
        plot->plotLayout()->update(phase);
    const double width = axis->axisRect()->width();
    const QFontMetrics metrics(axis->tickLabelFont());
    for (int count = kTimeTicks; count > 2; --count) {
        axis->ticker()->setTickCount(count);
        QVector<double> ticks;
        QVector<QString> labels;
        // As the axis asks its ticker for them.
        axis->ticker()->generate(axis->range(), plot->locale(),
                                 axis->numberFormat().isEmpty() ? QLatin1Char('g')
                                                                : axis->numberFormat().at(0),
                                 axis->numberPrecision(), ticks, nullptr, &labels);
        if (ticks.size() < 2)
            return;
        int widest = 0;
        for (const QString &label : labels)
            widest = std::max(widest, metrics.horizontalAdvance(label));
        const double apart = width * (ticks[1] - ticks[0]) / axis->range().size();
        if (apart >= widest + metrics.horizontalAdvance(QLatin1Char('0')))
            return;
    }
}

void MainWindow::bush_start()
{
    curve_timer->start(velastra::kTickMs);
}

void MainWindow::bush_time_out()
{
    // Each row stands at its own test time, refresh_seconds after the row before it (row 0 at 0),
    // and every row the frame pump has passed is drawn, however late the tick: the video must show
    // the curves as measured, also after a Start that follows a Stop.
    const bool fresh = plot_keys.isEmpty();
    const velastra::DueRows due = velastra::due_rows(data_index, shown_index, hrr_data.size(), fresh);
    if (!due.any())
        return;
    qint64 key = fresh ? 0 : elapsed_seconds;
    for (int row = due.first; row <= due.last; ++row) {
        plot_hrr.append(hrr_data[row]);
        plot_thr.append(thr_data[row]);
        plot_keys.append(static_cast<double>(key));
        key = std::min<qint64>(key + refresh_seconds, velastra::kMaxInt);
    }
    ui->plot->graph(0)->setData(plot_keys, plot_hrr, false);
    ui->plot->graph(1)->setData(plot_keys, plot_thr, false);
    ui->plot->replot(QCustomPlot::rpRefreshHint);
    ui->plot->show();
    elapsed_seconds = static_cast<int>(key);
    show_readout(ui->label_HRR, hrr_name, hrr_data[due.last]);
    show_readout(ui->label_THR, thr_name, thr_data[due.last]);
    shown_index = data_index;
}

void MainWindow::show_readout(QLabel *label, const QString &name, std::optional<double> value)
{
    label->setText(
        velastra::fitted_readout_text(name, value, label->fontMetrics(), label->contentsRect().width()));
}
