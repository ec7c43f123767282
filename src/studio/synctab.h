#pragma once

#include <QMap>
#include <QString>
#include <QWidget>

class QLineEdit;

// The sync and range tab: which data time the frame shown is, and the span of the video rendered.
// Its fields are the job's sync_data, sync_video, x_origin, start and end.
class SyncTab : public QWidget {
    Q_OBJECT

public:
    explicit SyncTab(QWidget *parent);

    const QMap<QString, QLineEdit *> &fields() const { return own_fields; }
    // The data time offered for the frame shown, as the data file states its zero.
    void set_here_data(const QString &text);

signals:
    void changed();
    void sync_wanted(double data_time);
    void mark_start_wanted();
    void mark_end_wanted();
    void status(const QString &text, bool problem);

private:
    QLineEdit *field(const QString &key, const QString &placeholder);
    void sync_clicked();

    QLineEdit *here_data = nullptr;
    QMap<QString, QLineEdit *> own_fields;
};
