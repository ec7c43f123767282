#include "studio/formparts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace velastra {

QComboBox *narrow_chooser(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(12);
    return box;
}

QFormLayout *narrow_form(QWidget *parent)
{
    auto *form = new QFormLayout(parent);
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    return form;
}

QLineEdit *job_field(QWidget *parent, const QString &key, const QString &placeholder)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(key);
    edit->setPlaceholderText(placeholder);
    // Room for a time as the marks write it; a narrow form puts the field below its label instead.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00.000")) + 16);
    return edit;
}

} // namespace velastra
