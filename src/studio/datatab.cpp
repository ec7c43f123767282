/*
 * Shows what was read from a data file beside the choices that steer the reading: three column
 * choosers, a test chooser and a plot of HRR and THR with a line at the current data time. Each
 * chooser keeps an automatic entry at index 0; the other entries carry their value as item data,
 * so getters and setters go by that and not by the translated label. A pick by the user leaves as
 * a signal, while a chooser set from code stays silent. The report pane is rebuilt from two kept
 * strings, the text read and the results.
 */
#include "studio/datatab.h"

#include "lab/labfile.h"
#include "studio/formparts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <qcustomplot.h>

namespace {

// Index 0 is the automatic entry and -1 an empty box, so both give no value. What comes back is
// the item data: for an entry shown as "HRR (2)" it is "HRR".
std::optional<QString> choice(const QComboBox *box)
{
    return box->currentIndex() <= 0 ? std::nullopt : std::optional<QString>(box->currentData().toString());
}

// No value leaves the box as it stands; going back to automatic is the work of forget_columns.
void choose(QComboBox *box, const std::optional<QString> &value)
{
    if (!value)
        return;
    int at = box->findData(*value);
    // A name not offered yet is appended with itself as data, so add_columns later finds it there
    // and does not add it twice.
    if (at < 0) {
        box->addItem(*value, *value);
        at = box->count() - 1;
    }
    box->setCurrentIndex(at);
}

} // namespace

DataTab::DataTab(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    report = new QTextBrowser(this);
    report->setObjectName(QStringLiteral("report"));
    report->setPlaceholderText(tr("打开数据文件（文件菜单，或拖放到窗口上）。"));
    layout->addWidget(report, 2);

    auto *columns = velastra::narrow_form();
    time_col = chooser("time_col");
    hrr_col = chooser("hrr_col");
    thr_col = chooser("thr_col");
    columns->addRow(tr("时间列"), time_col);
    columns->addRow(tr("HRR 列"), hrr_col);
    columns->addRow(tr("THR 列"), thr_col);
    test_kind = velastra::narrow_chooser(this);
    test_kind->setObjectName(QStringLiteral("test_kind"));
    test_kind->addItem(tr("自动（由文件推断）"));
    test_kind->addItem(tr("SBI（EN 13823）"), QStringLiteral("sbi"));
    test_kind->addItem(tr("锥形量热仪（ISO 5660-1）"), QStringLiteral("cone"));
    test_kind->addItem(tr("房间角落试验（ISO 9705）"), QStringLiteral("room"));
    test_kind->addItem(tr("无"), QStringLiteral("none"));
    // activated fires on the user's picks only, so choose_test does not set off test_chosen.
    connect(test_kind, qOverload<int>(&QComboBox::activated), this, &DataTab::test_chosen);
    card_preview = new QCheckBox(tr("预览结束卡片"), this);
    card_preview->setObjectName(QStringLiteral("card_preview"));
    card_preview->setToolTip(tr("预览中显示视频结尾停留的试验结果卡片"));
    connect(card_preview, &QCheckBox::toggled, this, &DataTab::card_preview_changed);
    auto *test_row = new QHBoxLayout;
    test_row->addWidget(test_kind, 1);
    test_row->addWidget(card_preview);
    columns->addRow(tr("试验"), test_row);
    layout->addLayout(columns);

    build_plot();
    layout->addWidget(plot, 1);
}

QComboBox *DataTab::chooser(const char *name)
{
    auto *box = velastra::narrow_chooser(this);
    box->setObjectName(QLatin1String(name));
    box->addItem(tr("自动"));
    connect(box, qOverload<int>(&QComboBox::activated), this, &DataTab::columns_chosen);
    return box;
}

// Graph 0 is HRR on the left axis and graph 1 THR on the right; show_read and show_failure address
// them by these indices.
void DataTab::build_plot()
{
    plot = new QCustomPlot(this);
    plot->setObjectName(QStringLiteral("data_plot"));
    plot->setMinimumHeight(150);
    plot->addGraph(plot->xAxis, plot->yAxis);
    plot->addGraph(plot->xAxis, plot->yAxis2);
    plot->graph(0)->setPen(QPen(Qt::red, 1.5));
    plot->graph(1)->setPen(QPen(QColor(0, 150, 0), 1.5));
    plot->graph(0)->setName(QStringLiteral("HRR"));
    plot->graph(1)->setName(QStringLiteral("THR"));
    plot->yAxis2->setVisible(true);
    plot->xAxis->setLabel(tr("数据时间 (s)"));
    plot->legend->setVisible(true);
    QFont small = plot->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    plot->legend->setFont(small);
    // The item draws an endless line through its two points; with the same x in both it is
    // vertical at whatever y range the plot has.
    marker = new QCPItemStraightLine(plot);
    marker->setPen(QPen(Qt::blue, 1, Qt::DashLine));
    marker->point1->setCoords(0, 0);
    marker->point2->setCoords(0, 1);
}

std::optional<QString> DataTab::time_column() const
{
    return choice(time_col);
}

std::optional<QString> DataTab::hrr_column() const
{
    return choice(hrr_col);
}

std::optional<QString> DataTab::thr_column() const
{
    return choice(thr_col);
}

void DataTab::choose_columns(const std::optional<QString> &time, const std::optional<QString> &hrr,
                             const std::optional<QString> &thr)
{
    choose(time_col, time);
    choose(hrr_col, hrr);
    choose(thr_col, thr);
}

// Entries go from index 1 until only the automatic one is left.
void DataTab::forget_columns()
{
    for (QComboBox *box : {time_col, hrr_col, thr_col}) {
        while (box->count() > 1)
            box->removeItem(1);
        box->setCurrentIndex(0);
    }
}

// A column named by its own position, such as "3" for the third, gets the translated "column 3"
// label; others show name and position. A name that occurs twice is offered once, with the first
// position.
void DataTab::add_columns(const QStringList &columns)
{
    for (QComboBox *box : {time_col, hrr_col, thr_col}) {
        for (int i = 0; i < columns.size(); ++i) {
            const QString &name = columns[i];
            if (box->findData(name) < 0)
                box->addItem(name == QString::number(i + 1) ? tr("第 %1 列").arg(i + 1)
                                                            : QStringLiteral("%1 (%2)").arg(name).arg(i + 1),
                             name);
        }
    }
}

void DataTab::show_read(const QString &report_text, const velastra::LabData &read)
{
    read_text = report_text;
    show_report();
    // true tells QCustomPlot that the times are already ascending, so it does not sort them.
    plot->graph(0)->setData(read.time, read.hrr, true);
    plot->graph(1)->setData(read.time, read.thr, true);
    plot->rescaleAxes();
    plot->replot();
}

void DataTab::show_failure(const QString &text)
{
    read_text = text;
    // Forgotten as well, so that the same results coming after a failure are not taken by
    // show_results as already shown.
    results_text.clear();
    report->setPlainText(text);
    plot->graph(0)->data()->clear();
    plot->graph(1)->data()->clear();
    plot->replot();
}

std::optional<QString> DataTab::test() const
{
    return choice(test_kind);
}

// Unlike choose, no value here means automatic, and so does a test the box does not list.
void DataTab::choose_test(const std::optional<QString> &test)
{
    const int at = test ? test_kind->findData(*test) : 0;
    test_kind->setCurrentIndex(at < 0 ? 0 : at);
}

void DataTab::show_results(const QStringList &lines)
{
    const QString text = lines.join(QLatin1Char('\n'));
    // Unchanged results leave the pane alone, as setting the text again would drop the user's
    // selection.
    if (text == results_text)
        return;
    results_text = text;
    show_report();
}

void DataTab::show_report()
{
    // setPlainText goes back to the top, so the scroll position is taken before it and put back
    // after; the bar limits it if the text got shorter.
    const int scrolled = report->verticalScrollBar()->value();
    report->setPlainText(results_text.isEmpty() ? read_text
                                                : read_text + QStringLiteral("\n\n") + results_text);
    report->verticalScrollBar()->setValue(scrolled);
}

bool DataTab::card_previewed() const
{
    return card_preview->isChecked();
}

void DataTab::mark_data_time(double data_time)
{
    marker->point1->setCoords(data_time, 0);
    marker->point2->setCoords(data_time, 1);
    // A queued replot joins several calls before the next event loop pass into one drawing.
    plot->replot(QCustomPlot::rpQueuedReplot);
}
