/*
 * Builds form widgets that long texts do not force wide. Both kinds of job field pass through
 * named_field, which sets their object name, placeholder and minimum width. PathField keeps the
 * full path as its text and changes only what is painted: text_room gives the width, shown_text
 * shortens the path to it, and paintEvent draws the result.
 */
#include "studio/formparts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QLineEdit>

namespace velastra {

QComboBox *narrow_chooser(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    // With this policy the size hint follows the 12-character minimum below, not the longest item.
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

namespace {

QLineEdit *named_field(QLineEdit *edit, const QString &key, const QString &placeholder)
{
    edit->setObjectName(key);
    edit->setPlaceholderText(placeholder);
    // Room for a time as the marks write it; a narrow form puts the field below its label instead.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00.000")) + 16);
    return edit;
}

} // namespace

QLineEdit *job_field(QWidget *parent, const QString &key, const QString &placeholder)
{
    return named_field(new QLineEdit(parent), key, placeholder);
}

QLineEdit *job_path_field(QWidget *parent, const QString &key, const QString &placeholder)
{
    return named_field(new PathField(parent), key, placeholder);
}

PathField::PathField(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) { setToolTip(text); });
}

QRect PathField::text_room() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    // As QLineEdit lays out its text: the contents less the margins and its own 2 px a side.
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, this)
        .marginsRemoved(textMargins())
        .adjusted(2, 0, -2, 0);
}

QString PathField::shown_text() const
{
    // A focused field gets its whole text, so that the cursor and selection QLineEdit draws match
    // it.
    if (hasFocus() || text().isEmpty())
        return text();
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, text_room().width());
}

void PathField::paintEvent(QPaintEvent *event)
{
    // A path that fits comes back unchanged, so QLineEdit paints it itself, as it does the focused
    // field and the empty one with its placeholder.
    const QString shown = shown_text();
    if (shown == text())
        return QLineEdit::paintEvent(event);
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(text_room(), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

} // namespace velastra
