#pragma once

#include <QMap>
#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;

// The picture and output tab: the chart's axes and names, the pace, the encoding and the output
// file. Its fields are the job's x_range, hrr_max, hrr_name, thr_max, thr_name, speed, fps,
// refresh, crf and out.
class PictureTab : public QWidget {
    Q_OBJECT

public:
    explicit PictureTab(QWidget *parent);

    const QMap<QString, QLineEdit *> &fields() const { return own_fields; }
    // The codec by the name velastra-render knows it ("h264", "mpeg4"); an unknown name chooses
    // the first.
    QString codec() const;
    void set_codec(const QString &name);
    bool outline() const;
    void set_outline(bool on);
    // The quality counts for H.264 only.
    void follow_codec();

signals:
    void changed();
    // The button beside the output: the window asks for the file.
    void out_wanted();
    // The report figure's button.
    void figure_wanted();

private:
    QLineEdit *field(const QString &key, const QString &placeholder = QString());

    QComboBox *codec_box = nullptr;
    QCheckBox *outline_box = nullptr;
    QMap<QString, QLineEdit *> own_fields;
};
