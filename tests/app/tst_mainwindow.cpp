/*
 * Tests the main window through its real widgets: the form's contents and geometry, translation,
 * slot connections, frame pumping, opening sources and what a stop signal does to a recording. The
 * window is built in a ScratchDir, where its relative default paths ./test.mp4 and ./out.mp4 lead,
 * so a source has to be written before the constructor opens it. MainWindowProbe reaches the
 * private state. Some tests call run_time_out themselves to count ticks exactly, others let the
 * timers run and wait for the effect.
 */
#include "app/language.h"
#include "common/probe.h"
#include "common/testsupport.h"
#include "app/quitonsignal.h"

#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLayout>
#include <QMessageBox>
#include <QMetaMethod>
#include <QProcess>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTranslator>
#include <QtTest>

#include <qcustomplot.h>

#include <csignal>

using namespace testsupport;

// layouts_data has a QMargins column, and QTest::addColumn needs its type known to the meta-type
// system. The macro has to stand at global scope, ahead of the first use.
Q_DECLARE_METATYPE(QMargins)

namespace {

// Marks every text it is asked for, so a test can see which texts went through the lookup.
class MarkingTranslator : public QTranslator {
public:
    // No catalogue is loaded, so the base class would call itself empty, and installTranslator
    // would then return false without announcing a language change.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // The two-argument arg() replaces both places in one pass, so a %1 inside the source text
        // survives. The source "3" in the context MainWindow comes back as "<MainWindow>3".
        // Sources are read as UTF-8 because many of them are Chinese.
        return QStringLiteral("<%1>%2").arg(QString::fromLatin1(context), QString::fromUtf8(source));
    }
};

// Counts queued calls (zero-delay single shots) posted to an object.
class QueuedCallCounter : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MetaCall)
            ++count;
        // False lets the event go on to the window: the call is counted and still carried out, so
        // a counted request also runs video_out.
        return false;
    }
};

QWidget *widget(MainWindow &w, const QString &name)
{
    // Searches the whole tree below the window by object name; null when there is no such widget,
    // which callers check before using it where the name comes from a table.
    return w.findChild<QWidget *>(name);
}

} // namespace

// Qt Test runs the private slots in the order declared here and pairs a slot with the one named
// after it plus _data. Renaming a test without its table leaves its QFETCH calls with no data to
// fetch.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void form_data();
    void form();
    void layouts_data();
    void layouts();
    void composedArea_data();
    void composedArea();
    void stacking();
    void windowShape();
    void textsGoThroughTranslation();
    void keepsAnEarlierObjectName();
    void slotTable();
    void slotsConnectedByName_data();
    void slotsConnectedByName();
    void languageIsChosenExplicitly_data();
    void languageIsChosenExplicitly();
    void startingValues();
    void startAndStop();
    void startSchedulesCurveTimer();
    void pumpCounting_data();
    void pumpCounting();
    void pumpShowsFramesUnscaled();
    void endOfSource();
    void reopenWhilePlaying();
    void cancelledOpenDialog();
    void nonAsciiSourcePath();
    void unreadableSourceWarns();
    void missingDefaultSource();
    void showsUnderRealDisplay();
    void creditLineFits();
    void stopSignalFinishesRecording_data();
    void stopSignalFinishesRecording();
    void stopSignalEndsTheProgram_data();
    void stopSignalEndsTheProgram();
};

void TestMainWindow::form_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("minSize");
    QTest::addColumn<QSize>("maxSize");
    QTest::addColumn<int>("pointSize"); // -1: the application's default font

    // A widget whose form sets no limits has these sizes: a minimum of 0 x 0 and a maximum of
    // QWIDGETSIZE_MAX both ways. A row such as {100, QWIDGETSIZE_MAX} therefore limits the width
    // alone.
    const QSize none(0, 0);
    const QSize unlimited(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const int def = -1;
    struct Row {
        const char *name, *cls, *parent, *text;
        QSize min, max;
        int pt;
    };
    // One row for each widget from the central widget down to TOP; the children of TOP have their
    // own table in composedArea_data. The parent column pins the nesting, and the texts are the
    // Chinese source texts, which is what shows when no translator is installed.
    const Row rows[] = {
        {"centralWidget", "QWidget", "MainWindow", "", {1920, 1080}, unlimited, def},
        {"groupBox_2", "QGroupBox", "centralWidget", "", none, unlimited, def},
        {"label", "QLabel", "groupBox_2", "X轴时长：(/s)", none, unlimited, def},
        {"SS_X_Range", "QLineEdit", "groupBox_2", "1800", {0, 30}, {100, QWIDGETSIZE_MAX}, 12},
        {"label_2", "QLabel", "groupBox_2", "左Y轴最大范围：", none, unlimited, def},
        {"SS_YL_Range", "QLineEdit", "groupBox_2", "400", {0, 30}, {100, QWIDGETSIZE_MAX}, 12},
        {"label_4", "QLabel", "groupBox_2", "左Y轴名称", none, unlimited, def},
        {"SS_YL_Name", "QLineEdit", "groupBox_2", "产品HRR实时热释放(kW)", {0, 30}, unlimited, def},
        {"label_3", "QLabel", "groupBox_2", "右Y轴最大范围：", none, unlimited, def},
        {"SS_YR_Range", "QLineEdit", "groupBox_2", "70", {0, 30}, {100, QWIDGETSIZE_MAX}, 12},
        {"label_5", "QLabel", "groupBox_2", "右Y轴名称", none, unlimited, def},
        {"SS_YR_Name", "QLineEdit", "groupBox_2", "THR总热释放(MJ)", {0, 30}, unlimited, def},
        {"label_9", "QLabel", "groupBox_2", "曲线刷新频率( 秒/次)：", none, unlimited, def},
        {"SS_HZ", "QLineEdit", "groupBox_2", "3", {0, 30}, {60, QWIDGETSIZE_MAX}, 12},
        {"label_11", "QLabel", "groupBox_2", "视频快放倍率：", none, unlimited, def},
        {"SS_SAVE_HZ", "QLineEdit", "groupBox_2", "10", {0, 30}, {60, QWIDGETSIZE_MAX}, 12},
        {"btn_plot_Set", "QPushButton", "groupBox_2", "设置", {0, 30}, unlimited, def},
        {"groupBox", "QGroupBox", "centralWidget", "", {0, 50}, {240, QWIDGETSIZE_MAX}, def},
        {"btn_start", "QPushButton", "groupBox", "开始制作", {0, 30}, unlimited, def},
        {"btn_stop", "QPushButton", "groupBox", "停止制作", {0, 30}, unlimited, def},
        {"groupBox_3", "QGroupBox", "centralWidget", "", {0, 40}, unlimited, def},
        {"label_6", "QLabel", "groupBox_3", "视频文件路径：", none, unlimited, def},
        {"open_file", "QLineEdit", "groupBox_3", "./test.mp4", {0, 30}, unlimited, def},
        {"btn_open", "QPushButton", "groupBox_3", "打开", {0, 30}, unlimited, def},
        {"groupBox_4", "QGroupBox", "centralWidget", "", none, unlimited, def},
        {"label_7", "QLabel", "groupBox_4", "合成视频保存路径：", none, unlimited, def},
        {"save_file", "QLineEdit", "groupBox_4", "./out.mp4", {0, 30}, unlimited, def},
        {"btn_save", "QPushButton", "groupBox_4", "打开", {0, 30}, unlimited, def},
        {"groupBox_5", "QGroupBox", "centralWidget", "", none, unlimited, def},
        {"label_10", "QLabel", "groupBox_5", "曲线数据路径：", none, unlimited, def},
        {"data_file", "QLineEdit", "groupBox_5", "./data.csv", {0, 30}, unlimited, def},
        {"btn_data", "QPushButton", "groupBox_5", "打开", {0, 30}, unlimited, def},
        {"TOP", "QWidget", "centralWidget", "", {1920, 1080}, unlimited, def},
    };
    // The widget's name doubles as the row's name, so a failure says at once which widget differs.
    for (const Row &r : rows) {
        QTest::newRow(r.name) << r.name << r.cls << r.parent << QString::fromUtf8(r.text) << r.min << r.max
                              << r.pt;
    }
}

// Builds a fresh window for each row and compares one widget with it: class, parent, size limits,
// font, text and the absence of a style sheet and a tool tip.
void TestMainWindow::form()
{
    QFETCH(QString, name);
    QFETCH(QString, cls);
    QFETCH(QString, parent);
    QFETCH(QString, text);
    QFETCH(QSize, minSize);
    QFETCH(QSize, maxSize);
    QFETCH(int, pointSize);

    ScratchDir scratch;
    // Declared after the scratch directory and so destroyed before it: the window is gone, with
    // any file it has open, by the time the directory is.
    MainWindow w;
    QWidget *obj = widget(w, name);
    QVERIFY2(obj, qPrintable(name));
    // The exact class is compared, not inheritance: a subclass put in the place of a QLabel fails
    // here.
    QCOMPARE(QString::fromLatin1(obj->metaObject()->className()), cls);
    QVERIFY(obj->parentWidget());
    QCOMPARE(obj->parentWidget()->objectName(), parent);
    QCOMPARE(obj->minimumSize(), minSize);
    QCOMPARE(obj->maximumSize(), maxSize);
    // The default font is compared as a whole. Where the form sets a size, only the size may
    // differ, so the family has to stay the application's.
    if (pointSize < 0) {
        QCOMPARE(obj->font(), QApplication::font());
    } else {
        QCOMPARE(obj->font().pointSize(), pointSize);
        QCOMPARE(obj->font().family(), QApplication::font().family());
    }
    // Each kind of widget keeps its text under another property, so the cast picks the getter.
    // Group boxes have no title, and a plain QWidget such as TOP has no text to compare.
    if (auto *label = qobject_cast<QLabel *>(obj))
        QCOMPARE(label->text(), text);
    else if (auto *edit = qobject_cast<QLineEdit *>(obj))
        QCOMPARE(edit->text(), text);
    else if (auto *button = qobject_cast<QPushButton *>(obj))
        QCOMPARE(button->text(), text);
    else if (auto *group = qobject_cast<QGroupBox *>(obj))
        QCOMPARE(group->title(), QString());
    // TOP is the one widget of this table with a style sheet, its white background, which
    // composedArea checks.
    if (name != QLatin1String("TOP"))
        QVERIFY(obj->styleSheet().isEmpty());
    QVERIFY(obj->toolTip().isEmpty());
}

// Each row names a layout, what holds it, and its items in order. Two kinds share the table:
// layouts installed on a widget, with index -1, and layouts nested in verticalLayout, with their
// position there.
void TestMainWindow::layouts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("holder"); // widget it is installed on, or the layout it is nested in
    QTest::addColumn<int>("index");      // index in the holding layout, -1 when installed on a widget
    QTest::addColumn<QMargins>("margins");
    QTest::addColumn<QStringList>("items");

    // The window's rows from top to bottom: the settings, the buttons with the file paths, then
    // the composed area. The first two items are layouts, the third is a widget.
    QTest::newRow("verticalLayout") << "verticalLayout"
                                    << "centralWidget" << -1 << QMargins(11, 11, 11, 11)
                                    << QStringList{"horizontalLayout_5", "horizontalLayout_4", "TOP"};
    // The margins column is compared only for layouts installed on a widget; the nested rows pass
    // a default QMargins to fill it.
    QTest::newRow("horizontalLayout_5") << "horizontalLayout_5"
                                        << "verticalLayout" << 0 << QMargins() << QStringList{"groupBox_2"};
    QTest::newRow("horizontalLayout_2")
        << "horizontalLayout_2"
        << "groupBox_2" << -1 << QMargins(11, 11, 11, 11)
        << QStringList{"label",      "SS_X_Range", "label_2",     "SS_YL_Range", "label_4",
                       "SS_YL_Name", "label_3",    "SS_YR_Range", "label_5",     "SS_YR_Name",
                       "label_9",    "SS_HZ",      "label_11",    "SS_SAVE_HZ",  "btn_plot_Set"};
    QTest::newRow("horizontalLayout_4") << "horizontalLayout_4"
                                        << "verticalLayout" << 1 << QMargins()
                                        << QStringList{"groupBox", "groupBox_3", "groupBox_4", "groupBox_5"};
    // "<spacer>" is a marker of this table, not an object name: a spacer item is no QObject and
    // has no name to look up.
    QTest::newRow("horizontalLayout")
        << "horizontalLayout"
        << "groupBox" << -1 << QMargins(6, 6, 6, 6) << QStringList{"btn_start", "btn_stop", "<spacer>"};
    QTest::newRow("horizontalLayout_6")
        << "horizontalLayout_6"
        << "groupBox_3" << -1 << QMargins(11, 11, 11, 11) << QStringList{"label_6", "open_file", "btn_open"};
    QTest::newRow("horizontalLayout_7")
        << "horizontalLayout_7"
        << "groupBox_4" << -1 << QMargins(11, 11, 11, 11) << QStringList{"label_7", "save_file", "btn_save"};
    QTest::newRow("horizontalLayout_8")
        << "horizontalLayout_8"
        << "groupBox_5" << -1 << QMargins(11, 11, 11, 11) << QStringList{"label_10", "data_file", "btn_data"};
}

void TestMainWindow::layouts()
{
    QFETCH(QString, name);
    QFETCH(QString, holder);
    QFETCH(int, index);
    QFETCH(QMargins, margins);
    QFETCH(QStringList, items);

    ScratchDir scratch;
    MainWindow w;
    auto *layout = w.findChild<QLayout *>(name);
    QVERIFY(layout);
    QCOMPARE(layout->spacing(), 6);
    // Installed on a widget: the widget has to give back this same layout, not only be its parent.
    // Nested: the outer layout has to hold it at exactly the given index.
    if (index < 0) {
        QCOMPARE(layout->parentWidget()->objectName(), holder);
        QCOMPARE(layout->parentWidget()->layout(), layout);
        QCOMPARE(layout->contentsMargins(), margins);
    } else {
        auto *outer = w.findChild<QLayout *>(holder);
        QVERIFY(outer);
        QCOMPARE(outer->itemAt(index)->layout(), layout);
    }
    // Compared before the loop, so that itemAt(i) below returns an item for every expected name.
    QCOMPARE(layout->count(), items.size());
    for (int i = 0; i < items.size(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        QVERIFY(!item->alignment());
        // An item is a spacer, a widget or another layout, and each has its own accessor that
        // returns null for the other kinds. The last branch verifies the layout before it asks for
        // its name.
        if (items[i] == QLatin1String("<spacer>")) {
            QSpacerItem *spacer = item->spacerItem();
            QVERIFY(spacer);
            QCOMPARE(spacer->sizeHint(), QSize(40, 20));
            QCOMPARE(spacer->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
            QCOMPARE(spacer->sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
        } else if (item->widget()) {
            QCOMPARE(item->widget()->objectName(), items[i]);
        } else {
            QVERIFY(item->layout());
            QCOMPARE(item->layout()->objectName(), items[i]);
        }
        // Stretch exists only on box layouts, which all rows of the table are. Only groupBox_2,
        // the single item of horizontalLayout_5, has a stretch of 1.
        auto *box = qobject_cast<QBoxLayout *>(layout);
        const int wantStretch = name == QLatin1String("horizontalLayout_5") && i == 0 ? 1 : 0;
        QCOMPARE(box->stretch(i), wantStretch);
    }
}

// The children of TOP have no layout and sit at fixed pixel positions, which are what ends up in a
// recorded frame. An empty family with a size of -1 marks a row whose font is not compared.
void TestMainWindow::composedArea_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<QString>("styleSheet");
    QTest::addColumn<QString>("text");

    QTest::newRow("label_video") << "label_video" << QRect(0, 0, 1920, 1080) << QString() << -1
                                 << "background-color: rgb(0,100, 0);"
                                 << "TextLabel";
    // The plot starts at y 108 and is 971 high, so it covers rows 108 to 1078 of the 1080. Its
    // style sheet is not compared.
    QTest::newRow("plot") << "plot" << QRect(18, 108, 1860, 971) << QString() << -1 << QString() << QString();
    // The readouts are wide enough for the default names with any value.
    QTest::newRow("label_THR") << "label_THR" << QRect(614, 162, 421, 31) << "Arial" << 16
                               << "background: transparent;\ncolor: rgb(0,255, 0);"
                               << "THR总热释放(MJ)";
    // Both readouts are on the same line: this one covers x 162 to 582 and label_THR starts at
    // 614, which leaves 31 pixels between them. Widening one means moving the other.
    QTest::newRow("label_HRR") << "label_HRR" << QRect(162, 162, 421, 31) << "Arial" << 16
                               << "background: transparent;\ncolor: rgb(255, 0, 0);"
                               << "产品HRR实时热释放(kW)";
    // Starts at x 1692 and is 207 wide, so it ends at 1898, inside the 1920 of the frame.
    // creditLineFits checks that the text fits in that width.
    QTest::newRow("label_8") << "label_8" << QRect(1692, 4, 207, 31) << "Arial" << 15
                             << "color: rgb(255, 255, 255);\nbackground-color: rgba(255, 255, 255,0);\n"
                             << QStringLiteral("Powered by " VELASTRA_CREDIT_DOMAIN);
}

void TestMainWindow::composedArea()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QFETCH(QString, family);
    QFETCH(int, pointSize);
    QFETCH(QString, styleSheet);
    QFETCH(QString, text);

    ScratchDir scratch;
    MainWindow w;
    MainWindowProbe p(w);
    QCOMPARE(p.ui().TOP->styleSheet(), QStringLiteral("background-color: rgb(255, 255, 255);"));
    // A layout on TOP would move its children away from the positions compared below.
    QVERIFY(!p.ui().TOP->layout());
    QWidget *child = widget(w, name);
    QVERIFY(child);
    QCOMPARE(child->parentWidget(), p.ui().TOP);
    QCOMPARE(child->geometry(), rect);
    if (pointSize > 0) {
        QCOMPARE(child->font().family(), family);
        QCOMPARE(child->font().pointSize(), pointSize);
        QVERIFY(!child->font().bold());
    }
    if (name != QLatin1String("plot"))
        QCOMPARE(child->styleSheet(), styleSheet);
    // The plot is no QLabel and skips this block. Contents are not scaled, so a frame keeps its
    // own pixels; pumpShowsFramesUnscaled checks the same with a real frame.
    if (auto *label = qobject_cast<QLabel *>(child)) {
        QCOMPARE(label->text(), text);
        QVERIFY(!label->hasScaledContents());
        QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
        QVERIFY(!label->hasMouseTracking());
        QVERIFY(!label->acceptDrops());
        QVERIFY(!label->autoFillBackground());
    }
    // The video label alone asks for a full 1920 x 1080; the widgets over it leave their size to
    // their geometry.
    if (name == QLatin1String("label_video"))
        QCOMPARE(child->minimumSize(), QSize(1920, 1080));
    else
        QCOMPARE(child->minimumSize(), QSize(0, 0));
}

// The children's order decides what covers what, both on screen and in overlay_picture, which
// paints the children of TOP in this order and leaves out the video.
void TestMainWindow::stacking()
{
    ScratchDir scratch;
    MainWindow w;
    MainWindowProbe p(w);
    // Each raise() moves a widget to the end of its parent's children, the top of the stack.
    QStringList order;
    // The list also holds children that are not widgets, if there are any; they are passed over
    // because they paint nothing.
    for (QObject *child : p.ui().TOP->children()) {
        if (child->isWidgetType())
            order << child->objectName();
    }
    QCOMPARE(order, (QStringList{"label_video", "plot", "label_THR", "label_HRR", "label_8"}));
    // The two readouts have to look alike, so their whole fonts are compared with each other and
    // not only the properties in the table.
    QCOMPARE(p.ui().label_HRR->font(), p.ui().label_THR->font());
}

// Pins the window's frame: title, name, a minimum of 1920 x 1080 and no bars that would take room
// from the composed area.
void TestMainWindow::windowShape()
{
    ScratchDir scratch;
    MainWindow w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Velastra       @Korvane"));
    QCOMPARE(w.objectName(), QStringLiteral("MainWindow"));
    QCOMPARE(w.minimumSize(), QSize(1920, 1080));
    QCOMPARE(w.size(), QSize(1920, 1080));
    QCOMPARE(w.centralWidget()->objectName(), QStringLiteral("centralWidget"));
    // menuWidget() only looks, where menuBar() would create a menu bar. The status bar is searched
    // for with findChild for the same reason: statusBar() makes one when there is none.
    QVERIFY(!w.menuWidget());
    QVERIFY(!w.findChild<QStatusBar *>());
    QVERIFY(!w.findChild<QToolBar *>());
}

// A text set without the lookup would lack the "<MainWindow>" mark and could not be translated.
// The samples are a window title, a label, a default value, a button and a text completed by a
// build setting.
void TestMainWindow::textsGoThroughTranslation()
{
    ScratchDir scratch;
    MarkingTranslator marker;
    // Installed before the window exists, because the texts are looked up while it is constructed.
    // They are plain strings from then on, so the marker can be removed before they are compared.
    QCoreApplication::installTranslator(&marker);
    MainWindow w;
    QCoreApplication::removeTranslator(&marker);
    MainWindowProbe p(w);
    QCOMPARE(w.windowTitle(), QStringLiteral("<MainWindow>Velastra       @Korvane"));
    QCOMPARE(p.ui().label_9->text(), QStringLiteral("<MainWindow>曲线刷新频率( 秒/次)："));
    QCOMPARE(p.ui().SS_HZ->text(), QStringLiteral("<MainWindow>3"));
    QCOMPARE(p.ui().btn_stop->text(), QStringLiteral("<MainWindow>停止制作"));
    QCOMPARE(p.ui().label_8->text(), QStringLiteral("<MainWindow>Powered by " VELASTRA_CREDIT_DOMAIN));
    // An empty title is not sent through the lookup; otherwise it would read "<MainWindow>".
    QCOMPARE(p.ui().groupBox_3->title(), QString());
}

// setupUi names the window only if it has no name yet. A plain QMainWindow shows this without
// MainWindow's constructor taking part.
void TestMainWindow::keepsAnEarlierObjectName()
{
    QMainWindow named;
    named.setObjectName(QStringLiteral("kept"));
    Ui::MainWindow form;
    form.setupUi(&named);
    QCOMPARE(named.objectName(), QStringLiteral("kept"));
}

void TestMainWindow::slotTable()
{
    const QMetaObject &mo = MainWindow::staticMetaObject;
    QCOMPARE(QString::fromLatin1(mo.className()), QStringLiteral("MainWindow"));
    // propertyCount() includes inherited properties and propertyOffset() is where the class's own
    // begin, so equal numbers mean that it declares none.
    QCOMPARE(mo.propertyCount(), mo.propertyOffset());
    const QStringList want{"run_time_out()",        "bush_time_out()",           "video_out()",
                           "bush_start()",          "on_btn_plot_Set_clicked()", "on_btn_open_clicked()",
                           "on_btn_save_clicked()", "on_btn_data_clicked()"};
    QStringList got;
    // Starts at methodOffset() to leave out what QMainWindow and its bases declare. The order of
    // the list is that of the class declaration, so moving a slot there changes it too.
    for (int i = mo.methodOffset(); i < mo.methodCount(); ++i) {
        const QMetaMethod m = mo.method(i);
        QCOMPARE(m.methodType(), QMetaMethod::Slot);
        QCOMPARE(m.access(), QMetaMethod::Private);
        got << QString::fromLatin1(m.methodSignature());
    }
    QCOMPARE(got, want);
}

// The three buttons that open a file dialog, each with the filter that its dialog has to offer.
void TestMainWindow::slotsConnectedByName_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("filter");
    QTest::newRow("btn_open") << "btn_open"
                              << "视频文件(*.mp4)";
    QTest::newRow("btn_save") << "btn_save"
                              << "视频文件(*.mp4)";
    QTest::newRow("btn_data") << "btn_data"
                              << "数据文件(*.csv)";
}

// Clicks the real button instead of calling the slot, so the connection made from the object names
// is what is tested.
void TestMainWindow::slotsConnectedByName()
{
    QFETCH(QString, button);
    QFETCH(QString, filter);
    ScratchDir scratch;
    MainWindow w;
    // Armed before the click, because click() returns only after the slot has run its dialog to
    // the end. The empty answer stands for a cancelled dialog.
    auto seen = answerNextFileDialog(QString());
    qobject_cast<QPushButton *>(widget(w, button))->click();
    QVERIFY(seen->found);
    QCOMPARE(seen->title,
             button == QLatin1String("btn_save") ? QStringLiteral("Save File") : QStringLiteral("Open File"));
    QCOMPARE(seen->filters, QStringList{filter});
    QCOMPARE(seen->directory, QStringLiteral("/"));
    // One click, one dialog: a second connection would open another one now.
    auto again = answerNextFileDialog(QString());
    // Long enough for a stray dialog to come up; the second answer is already waiting for it, so
    // it would be noticed and could not hang the test.
    QTest::qWait(100);
    QVERIFY(!again->found);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestMainWindow::languageIsChosenExplicitly_data()
{
    QTest::addColumn<QByteArray>("variable"); // VELASTRA_LANGUAGE; empty: unset
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("qtTexts");

    // The window title, a settings label, Start, Stop, the HRR name field and readout, the time axis.
    const QStringList chinese{"Velastra       @Korvane", "X轴时长：(/s)",         "开始制作", "停止制作",
                              "产品HRR实时热释放(kW)",   "产品HRR实时热释放(kW)", "时间/s"};
    const QStringList english{"Velastra       @Korvane", "Time axis length (s):", "Start", "Stop",
                              "Product HRR (kW)",        "Product HRR (kW)",      "Time/s"};
    // Qt's own texts follow: a message box's buttons and the save dialog's labels.
    const QStringList chineseQt{"确定", "取消", "查找范围：", "文件名称(&N)："};
    const QStringList englishQt{"OK", "Cancel", "Look in:", "File &name:"};
    // The locale is Chinese and the texts are English, so the variable decides. The next three
    // rows leave the variable unset and vary the locale, with Chinese each time; the last asks for
    // a language other than English and gets Chinese as well.
    QTest::newRow("English asked for") << QByteArray("en") << "zh_CN.UTF-8" << english << englishQt;
    QTest::newRow("en_US.UTF-8") << QByteArray() << "en_US.UTF-8" << chinese << chineseQt;
    QTest::newRow("zh_CN.UTF-8") << QByteArray() << "zh_CN.UTF-8" << chinese << chineseQt;
    QTest::newRow("C") << QByteArray() << "C" << chinese << chineseQt;
    QTest::newRow("another language asked for") << QByteArray("de") << "de_DE.UTF-8" << chinese << chineseQt;
}

void TestMainWindow::languageIsChosenExplicitly()
{
    QFETCH(QByteArray, variable);
    QFETCH(QString, locale);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, qtTexts);
    ScratchDir scratch;
    // Kept so that they can be put back: environment and default locale belong to the whole
    // process, and later tests run in it.
    const QByteArray oldLang = qgetenv("LANG"), oldAll = qgetenv("LC_ALL");
    const QLocale oldLocale;
    if (variable.isEmpty())
        qunsetenv("VELASTRA_LANGUAGE");
    else
        qputenv("VELASTRA_LANGUAGE", variable);
    qputenv("LANG", locale.toUtf8());
    qputenv("LC_ALL", locale.toUtf8());
    // Takes what precedes the dot: "zh_CN.UTF-8" gives "zh_CN", and "C" has no dot and stays "C".
    QLocale::setDefault(QLocale(locale.section('.', 0, 0)));
    {
        const auto translation = velastra::install_translation(*QCoreApplication::instance());
        // The window's source texts are Chinese, so the program's own translation is installed for
        // English only. Qt's source texts are English, so with the toolkit it is the other way
        // round: one of the two is installed in each row, never both.
        QCOMPARE(translation != nullptr, variable == "en");
        const auto toolkit = velastra::install_toolkit_translation(*QCoreApplication::instance());
        QCOMPARE(toolkit != nullptr, variable != "en");
        // Asked for directly by context and source, so no dialog has to be opened to see which
        // texts Qt's own widgets would show.
        QCOMPARE(QStringList({QCoreApplication::translate("QPlatformTheme", "OK"),
                              QCoreApplication::translate("QPlatformTheme", "Cancel"),
                              QCoreApplication::translate("QFileDialog", "Look in:"),
                              QCoreApplication::translate("QFileDialog", "File &name:")}),
                 qtTexts);
        // Constructed after both installations, since its texts are looked up in the constructor,
        // and inside the block, so that it goes before the translations do.
        MainWindow w;
        MainWindowProbe p(w);
        QCOMPARE(QStringList({w.windowTitle(), p.ui().label->text(), p.ui().btn_start->text(),
                              p.ui().btn_stop->text(), p.ui().SS_YL_Name->text(), p.ui().label_HRR->text(),
                              p.ui().plot->xAxis->label()}),
                 texts);
        QCOMPARE(p.hrr_name(), texts[4]); // the readout's name follows the language too
    }
    qunsetenv("VELASTRA_LANGUAGE");
    qputenv("LANG", oldLang);
    qputenv("LC_ALL", oldAll);
    QLocale::setDefault(oldLocale);
}

// The state of a window that has had no Start and no source: nothing open, nothing counted, and
// settings that agree with what the form shows.
void TestMainWindow::startingValues()
{
    ScratchDir scratch;
    MainWindow w;
    MainWindowProbe p(w);
    // No test.mp4 was written, so the constructor found nothing to open.
    QVERIFY(!p.capture().isOpened());
    QVERIFY(!p.writer_is_open());
    // False means that the output is still waiting to be opened, not that it was closed:
    // recording_state() returns Waiting, and the first recorded frame opens the file.
    QVERIFY(!p.writer_opened());
    QVERIFY(!p.frame_timer().isActive());
    QVERIFY(!p.curve_timer().isActive());
    // Without a parent the timers are not among the window's children and are not deleted with
    // them. Both repeat, so one start keeps them ticking until they are stopped.
    QVERIFY(p.frame_timer().parent() == nullptr);
    QVERIFY(p.curve_timer().parent() == nullptr);
    QVERIFY(!p.frame_timer().isSingleShot());
    QVERIFY(!p.curve_timer().isSingleShot());
    QVERIFY(p.plot_keys().isEmpty() && p.plot_hrr().isEmpty() && p.plot_thr().isEmpty());
    QVERIFY(p.hrr_data().isEmpty() && p.thr_data().isEmpty());
    QCOMPARE(p.elapsed_seconds(), 0);
    QCOMPARE(p.frame_count(), 0);
    QCOMPARE(p.data_index(), 0);
    QCOMPARE(p.shown_index(), 0);
    // This path, the refresh of 3 and the speed of 10 repeat the form's save_file, SS_HZ and
    // SS_SAVE_HZ. They are held apart from the fields, so a changed default has to be changed in
    // both places.
    QCOMPARE(p.output_path(), QStringLiteral("./out.mp4"));
    QCOMPARE(p.refresh_seconds(), 3);
    QCOMPARE(p.hrr_name(), QStringLiteral("产品HRR实时热释放(kW)"));
    QCOMPARE(p.thr_name(), QStringLiteral("THR总热释放(MJ)"));
    QCOMPARE(p.speed_factor(), 10);
    QCOMPARE(p.ui().label_video->text(), QStringLiteral("TextLabel"));
}

// Walks through Stop, Start, Start, Stop, Stop and Start, and checks after the steps that timers
// and counters neither double nor start over.
void TestMainWindow::startAndStop()
{
    ScratchDir scratch;
    // Thirty frames at one per 10 ms tick last about 0.3 s. The test needs some left after the
    // first Stop, or the last Start would have nothing more to count.
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 30, QSize(64, 48)));
    MainWindow w;
    MainWindowProbe p(w);

    // Stop before any Start does nothing and makes no file.
    p.ui().btn_stop->click();
    QVERIFY(!p.frame_timer().isActive());
    QVERIFY(!QFileInfo::exists(scratch.file("out.mp4")));

    // Start leaves the curves' test time alone: a Start after Stop goes on where they were.
    p.set_elapsed_seconds(42);
    p.ui().btn_start->click();
    QVERIFY(p.frame_timer().isActive());
    QCOMPARE(p.frame_timer().interval(), 10);
    QCOMPARE(p.elapsed_seconds(), 42);
    QVERIFY(warnings(w).isEmpty());

    // A second Start restarts the one timer rather than adding a second.
    p.set_elapsed_seconds(7);
    p.ui().btn_start->click();
    QVERIFY(p.frame_timer().isActive());
    QCOMPARE(p.elapsed_seconds(), 7);

    QTRY_VERIFY(p.frame_count() > 0);
    p.ui().btn_stop->click();
    QVERIFY(!p.frame_timer().isActive());
    QVERIFY(!p.curve_timer().isActive());
    const int stoppedAt = p.frame_count();
    const int indexAt = p.data_index();
    // Six tick intervals: a timer still running would have counted further frames by then.
    QTest::qWait(60);
    QCOMPARE(p.frame_count(), stoppedAt);

    // Stop twice is harmless; Start after Stop counts on from where it was.
    p.ui().btn_stop->click();
    p.ui().btn_start->click();
    QTRY_VERIFY(p.frame_count() > stoppedAt);
    QVERIFY(p.data_index() >= indexAt);
    p.ui().btn_stop->click();
}

// Start sets the frame timer going at once and the curve timer only after a delay of about five
// seconds.
void TestMainWindow::startSchedulesCurveTimer()
{
    ScratchDir scratch;
    MainWindow w;
    MainWindowProbe p(w);
    // There is no test.mp4, so this Start warns; the warning is closed below and plays no part in
    // what is tested.
    p.ui().btn_start->click();
    p.ui().btn_stop->click(); // the scheduled start still comes due
    closeWarnings(w);
    // Together with the wait below this brackets the delay: still inactive after 4.7 s, active at
    // most 2 s later. The margins allow for a slow machine, so a changed delay needs both numbers
    // changed.
    QTest::qWait(4700);
    QVERIFY(!p.curve_timer().isActive());
    QTRY_VERIFY_WITH_TIMEOUT(p.curve_timer().isActive(), 2000);
    QCOMPARE(p.curve_timer().interval(), 10);
    p.ui().btn_stop->click();
    QVERIFY(!p.curve_timer().isActive());
}

// The numbers follow from a source of 25 frames a second. The index is 1 + (frames - 1) / (refresh
// x 25) and the requests are frames / speed, both in whole numbers.
void TestMainWindow::pumpCounting_data()
{
    QTest::addColumn<int>("refresh");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("wantIndex");
    QTest::addColumn<int>("wantRequests");

    QTest::newRow("first frame") << 3 << 10 << 1 << 1 << 0;
    // One refresh lasts 3 x 25 = 75 frames, so frame 75 is the last with index 1 and frame 76 the
    // first with index 2. By then 75 / 10 = 7 recordings have been asked for.
    QTest::newRow("frame 75") << 3 << 10 << 75 << 1 << 7;
    QTest::newRow("frame 76") << 3 << 10 << 76 << 2 << 7;
    QTest::newRow("frame 150") << 3 << 10 << 150 << 2 << 15;
    QTest::newRow("frame 151") << 3 << 10 << 151 << 3 << 15;
    // 5 x 25 = 125 frames per refresh: frame 126 is the first with index 2, and 126 / 10 gives 12
    // requests.
    QTest::newRow("refresh 5, frame 126") << 5 << 10 << 126 << 2 << 12;
    QTest::newRow("speed 1 records every frame") << 3 << 1 << 20 << 1 << 20;
    // A refresh of 1 s is 25 frames, so the index rises at frames 26 and 51. Every seventh frame
    // asks for a recording, 51 / 7 = 7 times.
    QTest::newRow("speed 7") << 1 << 7 << 51 << 3 << 7;
}

// Calls the tick directly, as often as the row says, so that the counts do not depend on how fast
// the timer runs.
void TestMainWindow::pumpCounting()
{
    QFETCH(int, refresh);
    QFETCH(int, speed);
    QFETCH(int, frames);
    QFETCH(int, wantIndex);
    QFETCH(int, wantRequests);

    ScratchDir scratch;
    // More frames than the 151 of the longest row, so no row reaches the end of the source.
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 160, QSize(64, 48)));
    MainWindow w;
    MainWindowProbe p(w);
    p.set_pacing(refresh, speed);
    QueuedCallCounter requests;
    w.installEventFilter(&requests);
    for (int i = 0; i < frames; ++i) {
        p.run_time_out();
        // Delivers the queued recording requests for the window after each tick without running
        // the event loop, which could let other events in between.
        QCoreApplication::sendPostedEvents(&w, QEvent::MetaCall);
    }
    QCOMPARE(p.frame_count(), frames);
    QCOMPARE(p.data_index(), wantIndex);
    QCOMPARE(requests.count, wantRequests);
}

void TestMainWindow::pumpShowsFramesUnscaled()
{
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 3, QSize(320, 240)));
    MainWindow w;
    MainWindowProbe p(w);
    p.run_time_out();
    const QPixmap shown = p.ui().label_video->pixmap(Qt::ReturnByValue);
    QVERIFY(!shown.isNull());
    // The label is far larger than 320 x 240, so a frame scaled to it would show in the size.
    QCOMPARE(shown.size(), QSize(320, 240));
    // Shown in RGB: the fixture's BGR ground reads back as its own colour.
    const QColor ground = shown.toImage().pixelColor(300, 200);
    // The tolerance allows for lossy video coding. It still tells swapped channels apart: blue and
    // red are 200 and 160, and exchanged each would be off by 40.
    QVERIFY(qAbs(ground.blue() - 200) < 12 && qAbs(ground.green() - 60) < 12 &&
            qAbs(ground.red() - 160) < 12);
}

void TestMainWindow::endOfSource()
{
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 12, QSize(64, 48)));
    MainWindow w;
    MainWindowProbe p(w);
    QueuedCallCounter requests;
    w.installEventFilter(&requests);
    // Twelve ticks find a frame and the other eight read past the end. Those return before the
    // counting, so the count stays at 12, the index at 1 and the requests at the single one of
    // frame 10.
    for (int i = 0; i < 20; ++i) {
        p.run_time_out();
        QCoreApplication::sendPostedEvents(&w, QEvent::MetaCall);
    }
    QCOMPARE(p.frame_count(), 12);
    QCOMPARE(p.data_index(), 1);
    QCOMPARE(requests.count, 1);
    // Kept to show that further ticks leave the last frame on screen instead of clearing it.
    const QImage last = p.ui().label_video->pixmap(Qt::ReturnByValue).toImage();
    p.ui().btn_start->click();
    QTest::qWait(50);
    QVERIFY(p.frame_timer().isActive()); // the tick never stops its timer itself
    QCOMPARE(p.frame_count(), 12);
    QCOMPARE(p.ui().label_video->pixmap(Qt::ReturnByValue).toImage(), last);
    p.ui().btn_stop->click();
}

// Chooses another file while the frame timer runs. The sizes differ, 320 x 240 and 200 x 100, so
// the picture on screen tells which source it came from.
void TestMainWindow::reopenWhilePlaying()
{
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 100, QSize(320, 240)));
    QVERIFY(writeIndexVideo(scratch.file("second.mp4"), 10, QSize(200, 100)));
    MainWindow w;
    MainWindowProbe p(w);
    // Past frame 75, so the index is 2 before the source changes. No events are delivered in this
    // loop: the eight recording requests it makes wait until the event loop next runs.
    for (int i = 0; i < 80; ++i)
        p.run_time_out();
    QCOMPARE(p.data_index(), 2);

    p.ui().btn_start->click();
    auto seen = answerNextFileDialog(scratch.file("second.mp4"));
    p.ui().btn_open->click();
    QVERIFY(seen->found);
    QCOMPARE(p.ui().open_file->text(), scratch.file("second.mp4"));
    // Opening a source leaves the timer alone, so playing goes on into the new file without
    // another Start.
    QVERIFY(p.frame_timer().isActive());
    const int before = p.frame_count();
    QTRY_VERIFY(p.frame_count() > before);
    p.ui().btn_stop->click();
    // The new source starts at its first frame; the counters go on.
    QCOMPARE(p.ui().label_video->pixmap(Qt::ReturnByValue).size(), QSize(200, 100));
    // open_source resets only the counts of reads. Frame count and index belong to the test time
    // of the curves and would jump back if they were reset here.
    QVERIFY(p.frame_count() > 80);
    QVERIFY(p.data_index() >= 2);
    QVERIFY(warnings(w).isEmpty());
}

void TestMainWindow::cancelledOpenDialog()
{
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 5, QSize(64, 48)));
    MainWindow w;
    MainWindowProbe p(w);
    p.run_time_out();
    // An empty path is what the dialog gives when it is cancelled. The slot then returns before
    // open_source, which would have released the capture and overwritten the path field.
    auto seen = answerNextFileDialog(QString());
    p.ui().btn_open->click();
    QVERIFY(seen->found);
    QCOMPARE(p.ui().open_file->text(), QStringLiteral("./test.mp4"));
    QVERIFY(p.capture().isOpened());
    p.run_time_out();
    QCOMPARE(p.frame_count(), 2); // still the same source, at its second frame
}

// A folder and a file name in Chinese, with a space between: the path reaches OpenCV as UTF-8, and
// a conversion through another encoding would not find the file.
void TestMainWindow::nonAsciiSourcePath()
{
    ScratchDir scratch;
    QVERIFY(QDir(scratch.path()).mkdir(QStringLiteral("火灾 试验")));
    const QString path = scratch.file(QStringLiteral("火灾 试验/视频-1.mp4"));
    QVERIFY(writeIndexVideo(path, 5, QSize(64, 48)));
    MainWindow w;
    MainWindowProbe p(w);
    auto seen = answerNextFileDialog(path);
    p.ui().btn_open->click();
    QVERIFY(seen->found);
    QVERIFY(p.capture().isOpened());
    p.run_time_out();
    QCOMPARE(p.frame_count(), 1);
    QVERIFY(warnings(w).isEmpty());
}

// A file that exists but holds no video fails in the open itself, and the user is told about it by
// both Open and Start.
void TestMainWindow::unreadableSourceWarns()
{
    ScratchDir scratch;
    scratch.write(QStringLiteral("broken.mp4"), QByteArray("this is not a video"));
    MainWindow w;
    MainWindowProbe p(w);
    auto seen = answerNextFileDialog(scratch.file("broken.mp4"));
    p.ui().btn_open->click();
    QVERIFY(seen->found);
    // The field shows the chosen path although it did not open: open_source sets it before it
    // returns its result.
    QCOMPARE(p.ui().open_file->text(), scratch.file("broken.mp4"));
    QCOMPARE(warnings(w).size(), 1);
    QMessageBox *box = warnings(w).first();
    // A modal box would hold up the window, and with it a recording that is under way.
    QVERIFY(!box->isModal());
    QVERIFY(box->text().contains(scratch.file("broken.mp4")));
    QVERIFY(box->text().contains(QStringLiteral("无法打开")));
    // Closed so that the count of one after Start below can only be the new warning.
    closeWarnings(w);

    // Start with no open source: a warning again, and nothing moves.
    p.ui().btn_start->click();
    QCOMPARE(warnings(w).size(), 1);
    QVERIFY(warnings(w).first()->text().contains(scratch.file("broken.mp4")));
    QVERIFY(!QApplication::activeModalWidget());
    // Time for five ticks of 10 ms; with no frame to read, neither counter may move.
    QTest::qWait(50);
    QCOMPARE(p.frame_count(), 0);
    QCOMPARE(p.data_index(), 0);
    p.ui().btn_stop->click();
}

void TestMainWindow::missingDefaultSource()
{
    ScratchDir scratch;
    // Has to come before the constructor that prints the message. It also works as a check: Qt
    // Test fails the test when an announced message does not arrive.
    QTest::ignoreMessage(QtWarningMsg, "velastra: cannot open the source video ./test.mp4");
    MainWindow w;
    QVERIFY(warnings(w).isEmpty()); // stderr only at start-up: no dialog before the window shows
}

// Needs a real X server, since the offscreen platform does not show how a window is laid out and
// painted there; elsewhere it is skipped.
void TestMainWindow::showsUnderRealDisplay()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X server");
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 40, QSize(1920, 1080)));
    MainWindow w;
    MainWindowProbe p(w);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.width() >= 1920 && w.height() >= 1080);
    QVERIFY(p.ui().btn_start->isVisible() && p.ui().SS_X_Range->isVisible());
    QCOMPARE(p.ui().TOP->size().width() >= 1920, true);

    // The dark green video area before any frame.
    QCOMPARE(p.ui().TOP->grab().toImage().pixelColor(960, 60), QColor(0, 100, 0));
    p.ui().btn_start->click();
    QTRY_VERIFY(p.frame_count() >= 5);
    p.ui().btn_stop->click();
    // Each fixture frame carries its index, counted from 0: after five frames the one on screen is
    // number 4. Grabbing TOP also shows that the widgets over the video leave the index readable.
    QCOMPARE(readIndex(p.ui().TOP->grab().toImage()), p.frame_count() - 1);
}

void TestMainWindow::creditLineFits()
{
    // The domain is a build setting; a long one would be clipped in every recorded frame.
    ScratchDir scratch;
    MainWindow w;
    // The probe is a temporary, but the label belongs to the window and outlives it.
    QLabel *credit = MainWindowProbe(w).ui().label_8;
    QCOMPARE(credit->text(), QStringLiteral("Powered by " VELASTRA_CREDIT_DOMAIN));
    QVERIFY2(credit->fontMetrics().horizontalAdvance(credit->text()) <= credit->contentsRect().width(),
             qPrintable(credit->text()));
}

// The signals by which a terminal, a session or a service manager asks a program to end.
// stopSignalEndsTheProgram uses the same table.
void TestMainWindow::stopSignalFinishesRecording_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

// Ends a recording halfway with a signal and checks that the file is finished, complete and alone
// in its folder. The program's event loop is played by the one started here.
void TestMainWindow::stopSignalFinishesRecording()
{
    QFETCH(int, signal);
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 400, QSize(1920, 1080)));
    const QByteArray earlier("an earlier recording");
    QVERIFY(scratch.write(QStringLiteral("out.mp4"), earlier));
    // Without this the default action of these signals would end the test process itself.
    velastra::quit_event_loop_on_signals();
    int exitCode = 0;
    bool kept = false;
    {
        // The block ends the window's life before the file is examined: the output is finished by
        // then, and the poll timer is gone with the locals that its lambda refers to.
        MainWindow w;
        MainWindowProbe p(w);
        expectRecordingOpens();
        p.ui().btn_start->click();
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // At speed 10, 60 frames ask for 6 recorded ones, which is where the lower bound of 6
            // below comes from.
            if (p.frame_count() >= 60) {
                // Stopped first, so the signal is raised only once.
                poll.stop();
                // Recorded beside it: the file there stays until the recording is finished.
                kept = fileBytes(scratch.file("out.mp4")) == earlier;
                ::raise(signal);
            }
        });
        poll.start(5);
        exitCode = QCoreApplication::exec(); // as main's event loop; the signal ends it
        // Fewer than the 400 of the source: the signal ended the recording, not the end of the
        // video.
        QVERIFY(p.frame_count() < 400);
    }
    // The shell's convention for a program ended by a signal: SIGTERM is 15 and gives 143, SIGINT
    // 130 and SIGHUP 129.
    QCOMPARE(exitCode, 128 + signal);
    QVERIFY(kept);
    const auto probed = probeVideo(scratch.file("out.mp4"));
    const int frames = probed.value("nb_read_frames").toInt();
    QVERIFY2(frames >= 6, qPrintable(probed.value("nb_read_frames")));
    // The file is read a second time in another way, and both have to find the same number of
    // frames.
    QCOMPARE(readVideo(scratch.file("out.mp4")).frames, frames);
    // Hidden files are listed too, so a partial recording left beside the output would show up
    // here.
    QCOMPARE(QDir(scratch.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({"out.mp4", "test.mp4"}));
}

void TestMainWindow::stopSignalEndsTheProgram_data()
{
    stopSignalFinishesRecording_data();
}

// The same signals sent to the real program in a process of its own, which covers what main does
// with the result of the event loop.
void TestMainWindow::stopSignalEndsTheProgram()
{
    QFETCH(int, signal);
    ScratchDir scratch;
    QProcess velastra;
    // The scratch directory is empty, so the program finds no ./test.mp4 and reports that when it
    // starts; the wait for output below relies on some such line.
    velastra.setWorkingDirectory(scratch.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Lets the program run where there is no display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    velastra.setProcessEnvironment(env);
    // waitForReadyRead watches standard output; merging the channels makes lines on standard error
    // count as well.
    velastra.setProcessChannelMode(QProcess::MergedChannels);
    velastra.start(QStringLiteral(VELASTRA_BIN_DIR "/velastra"), QStringList());
    QVERIFY(velastra.waitForStarted());
    QVERIFY(velastra.waitForReadyRead(20000)); // the start-up lines: the window is up
    // The first output may come before the event loop runs, so the program gets a moment to reach
    // it.
    QTest::qWait(300);
    ::kill(static_cast<pid_t>(velastra.processId()), signal);
    QVERIFY(velastra.waitForFinished(20000));
    QCOMPARE(velastra.exitStatus(), QProcess::NormalExit); // it ended itself, it was not killed
    QCOMPARE(velastra.exitCode(), 128 + signal);
}

// Supplies main() with a QApplication, which the widgets need. The include after it is required
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
