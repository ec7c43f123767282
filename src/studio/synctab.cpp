/*
 * Builds the tab's form and turns its buttons into signals; the tab itself moves no video and
 * works out no alignment. Fields made through field() are handed out by key from fields(), and a
 * change in one of them emits changed. The mark buttons pass straight on as signals, while the
 * sync button first reads a number from its own input and then sends either sync_wanted or a
 * status message.
 */
#include "studio/synctab.h"

#include "studio/formparts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

SyncTab::SyncTab(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *here = new QHBoxLayout();
    auto *here_button = new QPushButton(tr("此帧为数据时间"), this);
    here_button->setObjectName(QStringLiteral("sync_here"));
    here_button->setToolTip(tr("把显示的这一帧对齐到左边输入的数据时间（如点火时刻）"));
    // Made directly and not through field(), so it is missing from fields() and typing in it emits
    // no changed; its text counts only when the button is pressed.
    here_data = new QLineEdit(QStringLiteral("0"), this);
    here_data->setObjectName(QStringLiteral("here_data"));
    here_data->setMaximumWidth(90);
    here->addWidget(here_button);
    here->addWidget(here_data);
    here->addWidget(new QLabel(tr("秒"), this));
    here->addStretch(1);
    connect(here_button, &QPushButton::clicked, this, &SyncTab::sync_clicked);
    layout->addLayout(here);

    auto *form = velastra::narrow_form();
    form->addRow(tr("对齐：数据时间 (s)"), field(QStringLiteral("sync_data"), QStringLiteral("0")));
    form->addRow(tr("对应视频时间"), field(QStringLiteral("sync_video"), QStringLiteral("0")));
    form->addRow(tr("x 轴零点的数据时间 (s)"), field(QStringLiteral("x_origin"), QStringLiteral("0")));
    auto *start_row = new QHBoxLayout();
    start_row->addWidget(field(QStringLiteral("start"), tr("开头")));
    auto *mark_start_button = new QPushButton(tr("标记开始"), this);
    mark_start_button->setObjectName(QStringLiteral("mark_start"));
    connect(mark_start_button, &QPushButton::clicked, this, &SyncTab::mark_start_wanted);
    start_row->addWidget(mark_start_button);
    form->addRow(tr("从视频时间"), start_row);
    auto *end_row = new QHBoxLayout();
    end_row->addWidget(field(QStringLiteral("end"), tr("结尾")));
    auto *mark_end_button = new QPushButton(tr("标记结束"), this);
    mark_end_button->setObjectName(QStringLiteral("mark_end"));
    connect(mark_end_button, &QPushButton::clicked, this, &SyncTab::mark_end_wanted);
    end_row->addWidget(mark_end_button);
    form->addRow(tr("到视频时间"), end_row);
    layout->addLayout(form);
    auto *hint = new QLabel(tr("视频时间写作秒数或 mm:ss.s。先把视频拖到两边都知道的时刻（如燃烧器点火），"
                               "输入该时刻的数据时间，再按“此帧为数据时间”。"),
                            this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    layout->addStretch(1);
}

QLineEdit *SyncTab::field(const QString &key, const QString &placeholder)
{
    QLineEdit *edit = velastra::job_field(this, key, placeholder);
    own_fields.insert(key, edit);
    // textChanged also fires when code sets the text, so values put in from outside emit changed
    // just as typed ones do.
    connect(edit, &QLineEdit::textChanged, this, &SyncTab::changed);
    return edit;
}

void SyncTab::sync_clicked()
{
    bool ok = false;
    // A decimal comma, as lab exports write it, is a decimal point here.
    const double d = here_data->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok || !std::isfinite(d)) {
        emit status(tr("数据时间“%1”不是秒数。").arg(here_data->text()), true);
        return;
    }
    emit sync_wanted(d);
}

void SyncTab::set_here_data(const QString &text)
{
    here_data->setText(text);
}
