#pragma once

#include <QLineEdit>

class QComboBox;
class QFormLayout;
class QString;
class QWidget;

namespace velastra {

// Long texts (a lab's column headers, a translation) must not widen the window past a 1366 px
// screen: a chooser shows what fits, a form puts a field below its label where both do not fit.
QComboBox *narrow_chooser(QWidget *parent);
QFormLayout *narrow_form(QWidget *parent = nullptr);

// A field of the job, named after its key in the job.
QLineEdit *job_field(QWidget *parent, const QString &key, const QString &placeholder);
// The same for a file's path, shown as a PathField shows it.
QLineEdit *job_path_field(QWidget *parent, const QString &key, const QString &placeholder);

// A file's path in a field narrower than it: while not being edited it shows the path's start and
// end with the middle left out, the whole in the tool tip; text() is the whole path always.
class PathField : public QLineEdit {
    Q_OBJECT

public:
    explicit PathField(QWidget *parent);
    // What the field shows while not being edited.
    QString shown_text() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect text_room() const;
};

} // namespace velastra
