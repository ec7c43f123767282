/*
 * Lets the user set the size, background and results box of a report figure, see it at once and
 * write it to a file. figure() is the one place where the widgets become a figure, and both the
 * preview and write() call it, so the two are made from the same settings. Saving runs from
 * save(), which settles whether an existing file may be replaced, to write(), which completes the
 * path and returns a problem text, empty on success.
 */
#include "studio/figuredialog.h"

#include "figure/still.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kPreviewWidth = 640;

} // namespace

FigureDialog::FigureDialog(const velastra::RenderOptions &options_, const velastra::LabData &data_,
                           const QImage &frame_, const QString &path, QWidget *parent) :
    QDialog(parent), options(options_), data(data_), frame(frame_)
{
    setWindowTitle(tr("导出报告图"));
    auto *layout = new QVBoxLayout(this);
    picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("figure_preview"));
    // A fixed 640 by 360 box, so the dialog keeps its layout whatever shape the figure has; a
    // square figure fits in it as 360 by 360.
    picture->setFixedSize(kPreviewWidth, kPreviewWidth * 9 / 16);
    picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(picture);

    auto *form = new QFormLayout();
    auto *file_row = new QHBoxLayout();
    path_edit = new QLineEdit(path, this);
    path_edit->setObjectName(QStringLiteral("figure_path"));
    path_edit->setToolTip(tr("PNG、SVG 或 PDF，按扩展名；SVG 和 PDF 中线条与文字为矢量"));
    file_row->addWidget(path_edit);
    auto *browse = new QPushButton(tr("选择…"), this);
    connect(browse, &QPushButton::clicked, this, &FigureDialog::choose_file);
    file_row->addWidget(browse);
    form->addRow(tr("文件"), file_row);
    auto *size_row = new QHBoxLayout();
    // Pointers to the members, because the loop itself creates the two fields. The validator still
    // lets unfinished numbers such as 19 stand while typing, so figure() checks the range again.
    for (QLineEdit **edit : {&width_edit, &height_edit}) {
        *edit = new QLineEdit(this);
        (*edit)->setValidator(new QIntValidator(100, 10000, *edit));
        (*edit)->setMaximumWidth(90);
    }
    width_edit->setObjectName(QStringLiteral("figure_width"));
    height_edit->setObjectName(QStringLiteral("figure_height"));
    width_edit->setText(QString::number(options.still_size.width()));
    height_edit->setText(QString::number(options.still_size.height()));
    size_row->addWidget(width_edit);
    size_row->addWidget(new QLabel(QStringLiteral("×"), this));
    size_row->addWidget(height_edit);
    size_row->addWidget(new QLabel(tr("像素（PDF 为 A4 宽，按此比例）"), this));
    size_row->addStretch();
    form->addRow(tr("大小"), size_row);
    over_frame = new QCheckBox(tr("放在当前帧上（否则为白底）"), this);
    over_frame->setObjectName(QStringLiteral("figure_over_frame"));
    // With no frame the box stays unchecked and cannot be ticked, so figure() never sets a null
    // image as background.
    over_frame->setEnabled(!frame.isNull());
    results = new QCheckBox(tr("结果框"), this);
    results->setObjectName(QStringLiteral("figure_results"));
    results->setChecked(options.still_results);
    form->addRow(over_frame);
    form->addRow(results);
    layout->addLayout(form);
    message = new QLabel(this);
    message->setObjectName(QStringLiteral("figure_message"));
    message->setWordWrap(true);
    layout->addWidget(message);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Save)->setText(tr("保存"));
    buttons->button(QDialogButtonBox::Close)->setText(tr("关闭"));
    connect(buttons, &QDialogButtonBox::accepted, this, &FigureDialog::save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Connected only after the fields and boxes have their first values: update_preview reads all
    // four widgets, and an earlier connection would run it on a half-built dialog. The call below
    // then draws the first preview.
    for (QLineEdit *edit : {width_edit, height_edit})
        connect(edit, &QLineEdit::textChanged, this, &FigureDialog::update_preview);
    for (QCheckBox *box : {over_frame, results})
        connect(box, &QCheckBox::toggled, this, &FigureDialog::update_preview);
    update_preview();
}

velastra::Figure FigureDialog::figure() const
{
    velastra::RenderOptions o = options;
    const QSize size(width_edit->text().toInt(), height_edit->text().toInt());
    // Both sides must be in range or the size given in the options stays. While 1920 is being
    // retyped and reads 19, the preview keeps to that size; an empty field counts as 0 and does
    // the same.
    if (size.width() >= 100 && size.height() >= 100 && size.width() <= 10000 && size.height() <= 10000)
        o.still_size = size;
    o.still_results = results->isChecked();
    velastra::Figure made = velastra::figure_for(o, data);
    // Set after figure_for, on the finished figure; unchecked, the background stays as figure_for
    // made it.
    if (over_frame->isChecked())
        made.background = frame;
    return made;
}

void FigureDialog::update_preview()
{
    shown = velastra::figure_image(figure());
    picture->setPixmap(QPixmap::fromImage(
        shown.scaled(picture->size() * devicePixelRatioF(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void FigureDialog::choose_file()
{
    // The file dialog does not ask about replacing, since save() does and the user would be asked
    // twice. The filter picked there is not read back: the format follows from the path's
    // extension in write().
    const QString chosen = QFileDialog::getSaveFileName(this, tr("导出报告图"), path_edit->text(),
                                                        tr("图片 (*.png);;矢量图 (*.svg);;PDF (*.pdf)"),
                                                        nullptr, QFileDialog::DontConfirmOverwrite);
    if (!chosen.isEmpty())
        path_edit->setText(chosen);
}

// Returns the problem as text for the user, empty when the file was written. It does not ask
// anything itself; overwrite carries the answer save() got.
QString FigureDialog::write(bool overwrite)
{
    QString path = path_edit->text().trimmed();
    if (path.isEmpty())
        return tr("请选择文件。");
    // A name without an extension becomes a PNG: fig turns into fig.png.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".png");
    path = QFileInfo(path).absoluteFilePath();
    // The full path goes back into the field, so another save starts from the name that was really
    // used.
    path_edit->setText(path);
    if (!velastra::figure_format(path))
        return tr("%1：扩展名须为 .png、.svg 或 .pdf。").arg(path);
    const QString problem = velastra::write_figure(
        figure(), path, overwrite, {{options.data, tr("数据文件")}, {options.video, tr("源视频")}});
    message->setText(problem.isEmpty() ? tr("已写入 %1").arg(path) : problem);
    // The empty style sheet takes away the red of an earlier failure.
    message->setStyleSheet(problem.isEmpty() ? QString() : QStringLiteral("color: #b00000;"));
    return problem;
}

void FigureDialog::save()
{
    const QString path = path_edit->text().trimmed();
    bool overwrite = false;
    if (QFileInfo::exists(path)) {
        // No is the default button, and closing the question counts as No; the export dialog then
        // stays open with nothing written.
        if (QMessageBox::question(this, tr("替换文件"), tr("%1 已经存在。要替换它吗？").arg(path),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return;
        overwrite = true;
    }
    // Only a written file closes the dialog; after a problem it stays open with its settings for
    // another try.
    if (write(overwrite).isEmpty())
        accept();
}
