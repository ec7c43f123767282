/*
 * Builds the form for the chart and the output file. Each text field is made by field(), which
 * files it in own_fields under its job key, and an edit there, in the codec chooser or in the
 * outline box comes out as the one signal changed(). The signal carries no value: whoever listens
 * reads the present ones through fields(), codec() and outline().
 */
#include "studio/picturetab.h"

#include "studio/formparts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

PictureTab::PictureTab(QWidget *parent) : QWidget(parent)
{
    auto *form = velastra::narrow_form(this);
    form->addRow(tr("时间轴长度 (s)"), field(QStringLiteral("x_range"), tr("自动")));
    form->addRow(tr("HRR 轴上限"), field(QStringLiteral("hrr_max"), tr("自动")));
    form->addRow(tr("HRR 名称"), field(QStringLiteral("hrr_name")));
    form->addRow(tr("THR 轴上限"), field(QStringLiteral("thr_max"), tr("自动")));
    form->addRow(tr("THR 名称"), field(QStringLiteral("thr_name")));
    form->addRow(tr("加速倍数"), field(QStringLiteral("speed"), QStringLiteral("10")));
    form->addRow(tr("输出帧率"), field(QStringLiteral("fps"), QStringLiteral("25")));
    form->addRow(tr("无时间列时每行秒数"), field(QStringLiteral("refresh"), QStringLiteral("3")));
    codec_box = velastra::narrow_chooser(this);
    codec_box->setObjectName(QStringLiteral("codec"));
    // The second argument is the name codec() returns; the text shown is translated and must not
    // be used for it.
    codec_box->addItem(tr("H.264（到处都能播放）"), QStringLiteral("h264"));
    codec_box->addItem(tr("MPEG-4 Visual（窗口的格式）"), QStringLiteral("mpeg4"));
    connect(codec_box, qOverload<int>(&QComboBox::currentIndexChanged), this, &PictureTab::changed);
    form->addRow(tr("编码"), codec_box);
    form->addRow(tr("质量 (CRF，越小越好)"), field(QStringLiteral("crf"), QStringLiteral("20")));
    outline_box = new QCheckBox(tr("曲线和读数加深色描边（火焰前更易看清）"), this);
    outline_box->setObjectName(QStringLiteral("outline"));
    outline_box->setChecked(true);
    connect(outline_box, &QCheckBox::toggled, this, &PictureTab::changed);
    form->addRow(outline_box);
    auto *out_row = new QHBoxLayout();
    out_row->addWidget(field(QStringLiteral("out"), tr("输出视频文件")));
    auto *browse = new QPushButton(tr("选择…"), this);
    browse->setObjectName(QStringLiteral("choose_out"));
    connect(browse, &QPushButton::clicked, this, &PictureTab::out_wanted);
    out_row->addWidget(browse);
    form->addRow(tr("输出"), out_row);
    auto *figure = new QPushButton(tr("导出报告图…"), this);
    figure->setObjectName(QStringLiteral("export_figure"));
    figure->setToolTip(tr("整个试验的图表（两条曲线完整、坐标轴、名称和结果框），PNG、SVG 或 PDF"));
    connect(figure, &QPushButton::clicked, this, &PictureTab::figure_wanted);
    form->addRow(figure);
}

QLineEdit *PictureTab::field(const QString &key, const QString &placeholder)
{
    // out gets a path field, the other keys a job_field(); both kinds are kept and connected
    // alike.
    QLineEdit *edit = key == QLatin1String("out") ? velastra::job_path_field(this, key, placeholder)
                                                  : velastra::job_field(this, key, placeholder);
    own_fields.insert(key, edit);
    connect(edit, &QLineEdit::textChanged, this, &PictureTab::changed);
    return edit;
}

QString PictureTab::codec() const
{
    return codec_box->currentData().toString();
}

void PictureTab::set_codec(const QString &name)
{
    // findData() gives -1 for an unknown name, which would leave the chooser with nothing
    // selected; max() turns it into 0, h264, while mpeg4 gives 1.
    codec_box->setCurrentIndex(std::max(0, codec_box->findData(name)));
}

bool PictureTab::outline() const
{
    return outline_box->isChecked();
}

void PictureTab::set_outline(bool on)
{
    outline_box->setChecked(on);
}

void PictureTab::follow_codec()
{
    // The field must be in own_fields by now, as operator[] would put in a null for a missing key;
    // the constructor sees to that. With mpeg4 the value stays in the field, only greyed out.
    own_fields[QStringLiteral("crf")]->setEnabled(codec() == QLatin1String("h264"));
}
