#pragma once

class QComboBox;
class QFormLayout;
class QLineEdit;
class QString;
class QWidget;

namespace velastra {

// Long texts (a lab's column headers, a translation) must not widen the window past a 1366 px
// screen: a chooser shows what fits, a form puts a field below its label where both do not fit.
QComboBox *narrow_chooser(QWidget *parent);
QFormLayout *narrow_form(QWidget *parent = nullptr);

// A field of the job, named after its key in the job.
QLineEdit *job_field(QWidget *parent, const QString &key, const QString &placeholder);

} // namespace velastra
