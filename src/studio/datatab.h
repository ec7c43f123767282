#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QCustomPlot;
class QCPItemStraightLine;
class QTextBrowser;

namespace velastra {
struct LabData;
}

// The data tab: what the lab reader read, the columns it took (or those chosen), and the curves
// with the data time of the frame shown.
class DataTab : public QWidget {
    Q_OBJECT

public:
    explicit DataTab(QWidget *parent);

    // The columns chosen by their names in the file; none where the chooser says automatic.
    std::optional<QString> time_column() const;
    std::optional<QString> hrr_column() const;
    std::optional<QString> thr_column() const;
    // Chooses the columns a job names, each added where the file's columns do not hold it.
    void choose_columns(const std::optional<QString> &time, const std::optional<QString> &hrr,
                        const std::optional<QString> &thr);
    // Another file: each chooser is back to automatic, with no columns.
    void forget_columns();
    // The file's columns, by their names in the file, offered in every chooser.
    void add_columns(const QStringList &columns);

    // What the reader said, with the curves read or, where it failed, none.
    void show_read(const QString &report_text, const velastra::LabData &read);
    void show_failure(const QString &text);
    // The data time of the frame shown, marked on the curves.
    void mark_data_time(double data_time);

    // The test whose results are shown: sbi, cone, room, none; unset where it is guessed.
    std::optional<QString> test() const;
    void choose_test(const std::optional<QString> &test);
    // The test's results as velastra-render draws and reports them, line by line, after the report.
    void show_results(const QStringList &lines);
    // Whether the preview shows the closing card over the frame.
    bool card_previewed() const;

signals:
    void columns_chosen();
    void test_chosen();
    void card_preview_changed();

private:
    QComboBox *chooser(const char *name);
    void build_plot();

    QTextBrowser *report = nullptr;
    QComboBox *time_col = nullptr, *hrr_col = nullptr, *thr_col = nullptr;
    QComboBox *test_kind = nullptr;
    QCheckBox *card_preview = nullptr;
    // The report holds what was read, then the results.
    QString read_text, results_text;
    void show_report();
    QCustomPlot *plot = nullptr;
    QCPItemStraightLine *marker = nullptr;
};
