/*
 * Adds the help menu to a main window and builds the HTML texts that its two entries show. Each
 * entry opens a child of the window that is found again by its object name, so that choosing the
 * entry twice does not open two. The help dialog outlives its closing and keeps the text it was
 * built with, while the about box deletes itself and is built anew. The texts are put together
 * from strings looked up in the StudioHelp translation context at each call.
 */
#include "studio/helpmenu.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// Looks up at run time the strings that QT_TRANSLATE_NOOP only marks. The context must be the one
// named in the marks, or the lookup finds nothing and returns the source text.
QString translated(const char *text)
{
    return QCoreApplication::translate("StudioHelp", text);
}

QDialog *help_dialog(QMainWindow *window)
{
    // Closing only hides this dialog, as it has no WA_DeleteOnClose, so later calls find it here
    // and its text is set just once.
    if (auto *open = window->findChild<QDialog *>(QStringLiteral("help")))
        return open;
    auto *dialog = new QDialog(window);
    dialog->setObjectName(QStringLiteral("help"));
    dialog->setWindowTitle(QCoreApplication::translate("StudioHelp", "Velastra 工作室帮助"));
    auto *layout = new QVBoxLayout(dialog);
    auto *text = new QTextBrowser(dialog);
    text->setObjectName(QStringLiteral("help_text"));
    text->setOpenExternalLinks(false);
    text->setHtml(studio_help_text());
    layout->addWidget(text);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
    layout->addWidget(buttons);
    dialog->resize(720, 640);
    return dialog;
}

} // namespace

QString studio_help_text()
{
    // The tables hold plain source literals, marked for the translation tools and translated in
    // the loops below. The keys are text only: changing a shortcut in the program does not change
    // them here.
    const struct {
        const char *keys, *what;
    } keys[] = {
        {QT_TRANSLATE_NOOP("StudioHelp", "← / →"), QT_TRANSLATE_NOOP("StudioHelp", "后退 / 前进一帧")},
        {QT_TRANSLATE_NOOP("StudioHelp", "Shift+← / Shift+→"),
         QT_TRANSLATE_NOOP("StudioHelp", "后退 / 前进 1 秒")},
        {QT_TRANSLATE_NOOP("StudioHelp", "Page Up / Page Down"),
         QT_TRANSLATE_NOOP("StudioHelp", "后退 / 前进 10 秒")},
        {QT_TRANSLATE_NOOP("StudioHelp", "Home / End"), QT_TRANSLATE_NOOP("StudioHelp", "到开头 / 到结尾")},
        {QT_TRANSLATE_NOOP("StudioHelp", "Space"), QT_TRANSLATE_NOOP("StudioHelp", "以正常速度播放 / 停止")},
        {QT_TRANSLATE_NOOP("StudioHelp", "L / J / K"), QT_TRANSLATE_NOOP("StudioHelp", "播放 / 倒放 / 停止")},
        {QT_TRANSLATE_NOOP("StudioHelp", "I / O"), QT_TRANSLATE_NOOP("StudioHelp", "在此帧标记开始 / 结束")},
        {QT_TRANSLATE_NOOP("StudioHelp", "Ctrl+G"),
         QT_TRANSLATE_NOOP("StudioHelp",
                           "跳到时间（05:12.4）或帧号（7512），在视频下方的框中输入后按 Enter")},
        {QT_TRANSLATE_NOOP("StudioHelp", "Ctrl+Z / Ctrl+Shift+Z"),
         QT_TRANSLATE_NOOP("StudioHelp", "撤销 / 重做对齐、范围和设置的改动")},
        {QT_TRANSLATE_NOOP("StudioHelp", "Ctrl+S"),
         QT_TRANSLATE_NOOP("StudioHelp", "保存任务（名称按视频建议）")},
        {QT_TRANSLATE_NOOP("StudioHelp", "Ctrl+O"), QT_TRANSLATE_NOOP("StudioHelp", "打开视频")},
        {QT_TRANSLATE_NOOP("StudioHelp", "F1"), QT_TRANSLATE_NOOP("StudioHelp", "本帮助")},
        {QT_TRANSLATE_NOOP("StudioHelp", "Ctrl+Q"),
         QT_TRANSLATE_NOOP("StudioHelp", "退出（未保存的工作会保留）")},
    };
    const char *const steps[] = {
        QT_TRANSLATE_NOOP("StudioHelp", "打开视频和数据文件：“文件”菜单，或把文件拖到窗口上。"),
        QT_TRANSLATE_NOOP("StudioHelp", "在“数据”页查看读到的时间、HRR 和 THR 列和报告，需要时另选列。"),
        QT_TRANSLATE_NOOP(
            "StudioHelp",
            "找到点火的那一帧（拖动滑块、用方向键或在跳转框输入时间），在“此帧为数据时间”旁输入它的数据时间"
            "（例如 SBI 的 t0 = 300），再按下这个按钮。"),
        QT_TRANSLATE_NOOP("StudioHelp",
                          "用 I 和 O（或“标记开始”“标记结束”）标出要制作的范围；滑块上会显示这两个标记。"),
        QT_TRANSLATE_NOOP("StudioHelp",
                          "在“画面与输出”页设好坐标轴、名称、加速、编码和输出文件；预览立即显示改动。"),
        QT_TRANSLATE_NOOP("StudioHelp",
                          "按“制作视频”；完成后可“播放”或“在文件夹中显示”。用 Ctrl+S 保存任务，以后可再打开，"
                          "或用 velastra-render --job 文件 在没有窗口的情况下制作。"),
    };
    QString html = QStringLiteral("<h3>%1</h3><table cellspacing=\"0\" cellpadding=\"4\">")
                       .arg(QCoreApplication::translate("StudioHelp", "键盘"));
    // Each text is translated first and escaped after, so that a < or & in a translation shows as
    // itself and cannot break the table. Giving both texts to one arg() call fills the places in a
    // single pass, so a %1 or %2 within a text is left alone.
    for (const auto &key : keys)
        html += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                    .arg(translated(key.keys).toHtmlEscaped(), translated(key.what).toHtmlEscaped());
    html += QStringLiteral("</table><h3>%1</h3><ol>")
                .arg(QCoreApplication::translate("StudioHelp", "对齐与制作的步骤"));
    for (const char *step : steps)
        html += QStringLiteral("<li>%1</li>").arg(translated(step).toHtmlEscaped());
    html +=
        QStringLiteral("</ol><p>%1</p>")
            .arg(QCoreApplication::translate(
                     "StudioHelp", "在输入框中打字时，字母键和空格键输入文字；点击画面后它们又作为快捷键。")
                     .toHtmlEscaped());
    return html;
}

QString studio_about_text()
{
    // The title's own %1 takes the version before the title is escaped, so both are escaped
    // together. The outer arg() then fills its four places in one pass.
    return QStringLiteral("<h3>%1</h3><p>%2</p><p>%3</p><p>%4</p>")
        .arg(QCoreApplication::translate("StudioHelp", "Velastra 工作室 %1")
                 .arg(QStringLiteral(VELASTRA_VERSION))
                 .toHtmlEscaped(),
             QCoreApplication::translate("StudioHelp",
                                         "把火灾试验的 HRR 和 THR 曲线与试验视频对齐，并制作带曲线的视频。")
                 .toHtmlEscaped(),
             QCoreApplication::translate("StudioHelp",
                                         "Velastra 是自由软件：你可以按照自由软件基金会发布的 GNU "
                                         "通用公共许可证第 3 版或（由你选择）任何"
                                         "更高版本的条款再分发和修改它。它链接 QCustomPlot（GPL 第 3 "
                                         "版），因此整个程序按 GPL 第 3 版分发。")
                 .toHtmlEscaped(),
             QCoreApplication::translate(
                 "StudioHelp", "分发它是希望它有用，但不提供任何担保，甚至没有适销性或适合特定用途的默示担保"
                               "。详见 GNU 通用公共"
                               "许可证（随程序附带的 LICENSE 文件，或 https://www.gnu.org/licenses/）。")
                 .toHtmlEscaped());
}

void add_help_menu(QMainWindow *window)
{
    // The menu lands after those already in the menu bar, so it is the moment of this call that
    // decides its place.
    QMenu *help = window->menuBar()->addMenu(QCoreApplication::translate("StudioHelp", "帮助(&H)"));
    QAction *keys =
        help->addAction(QCoreApplication::translate("StudioHelp", "键盘与步骤(&K)"), window, [window] {
            QDialog *dialog = help_dialog(window);
            // For a dialog already visible show() changes nothing; raise() and activateWindow()
            // are what bring it out from behind other windows.
            dialog->show();
            dialog->raise();
            dialog->activateWindow();
        });
    keys->setObjectName(QStringLiteral("help_keys"));
    // The platform's standard help key, F1 on Linux and Windows; the table in studio_help_text
    // names it as F1.
    keys->setShortcut(QKeySequence::HelpContents);
    QAction *about = help->addAction(
        QCoreApplication::translate("StudioHelp", "关于 Velastra 工作室(&A)"), window, [window] {
            // Finds a box that is still open; once closed it is deleted, and the next choice
            // builds a new one.
            if (auto *open = window->findChild<QMessageBox *>(QStringLiteral("about")))
                return open->show();
            auto *box = new QMessageBox(QMessageBox::NoIcon,
                                        QCoreApplication::translate("StudioHelp", "关于 Velastra 工作室"),
                                        studio_about_text(), QMessageBox::Close, window);
            // Must be the name searched for above, or each choice of the entry would open another
            // box.
            box->setObjectName(QStringLiteral("about"));
            box->setTextFormat(Qt::RichText);
            // Fills the place that NoIcon left empty with the window's own icon.
            box->setIconPixmap(window->windowIcon().pixmap(64, 64));
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->setWindowModality(Qt::NonModal);
            box->show();
        });
    about->setObjectName(QStringLiteral("help_about"));
}
