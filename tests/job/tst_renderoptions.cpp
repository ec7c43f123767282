/*
 * Checks what velastra-render makes of its command line. options() calls parse_render_options in
 * this process and looks at the action, then at the error text or the settings read, depending on
 * the row. helpListsDefaults() starts the program instead, with VELASTRA_LANGUAGE set for that
 * process, and looks for the options and their defaults in the help it prints. The defaults are
 * thus written out in two places, as values and as help text, and a changed one may need both.
 */
#include "common/testcore.h"
#include "job/renderoptions.h"

#include <QProcess>
#include <QtTest>

using namespace testsupport;
using Action = velastra::ParsedRenderOptions::Action;

// Lets an Action travel through the QVariant that QTest's table of data uses for its columns. It
// has to stand outside the class and before the first addColumn<Action>.
Q_DECLARE_METATYPE(Action)

class TestRenderOptions : public QObject {
    Q_OBJECT

private slots:
    void options_data();
    void options();
    void helpListsDefaults_data();
    void helpListsDefaults();
};

void TestRenderOptions::options_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("mentions"); // in the error text, or a setting that was read

    QTest::newRow("defaults") << QStringList{} << Action::Render << QString();
    // The last column is speed, refresh, x_range and hrr_name joined by spaces in that order, not
    // the order of the arguments.
    QTest::newRow("settings") << QStringList{"--speed",   "5",   "--refresh",  "2",
                                             "--x-range", "600", "--hrr-name", "HRR"}
                              << Action::Render << "5 2 600 HRR";
    QTest::newRow("help") << QStringList{"--help"} << Action::Help << QString();
    QTest::newRow("version") << QStringList{"--version"} << Action::Version << QString();
    QTest::newRow("unknown option") << QStringList{"--bogus"} << Action::BadUsage << "bogus";
    // The option comes last with nothing after it, so the parser itself refuses it.
    QTest::newRow("missing value") << QStringList{"--video"} << Action::BadUsage << "video";
    // Files are named by options only; a bare argument is an error instead of being taken for the
    // video.
    QTest::newRow("stray argument") << QStringList{"in.mp4"} << Action::BadUsage << "in.mp4";
    QTest::newRow("speed not a number") << QStringList{"--speed", "abc"} << Action::BadUsage << "--speed";
    QTest::newRow("speed zero") << QStringList{"--speed", "0"} << Action::BadUsage << "--speed";
    // A fraction is a valid refresh; the rows around it show that zero and too large a value are
    // not.
    QTest::newRow("refresh fraction") << QStringList{"--refresh", "2.5"} << Action::Render << QString();
    QTest::newRow("refresh zero") << QStringList{"--refresh", "0"} << Action::BadUsage << "--refresh";
    QTest::newRow("axis maxima auto")
        << QStringList{"--hrr-max", "auto", "--thr-max", "auto"} << Action::Render << QString();
    // Only the exact word auto is taken, not one that begins with it.
    QTest::newRow("axis maximum neither")
        << QStringList{"--hrr-max", "automatic"} << Action::BadUsage << "--hrr-max";
    // As a number this still fits an int, so it has to be refused by a limit on refresh, not by a
    // failure to read it.
    QTest::newRow("refresh overflows")
        << QStringList{"--refresh", "85899346"} << Action::BadUsage << "--refresh";
    QTest::newRow("range not a number")
        << QStringList{"--x-range", "long"} << Action::BadUsage << "--x-range";
    QTest::newRow("range zero") << QStringList{"--hrr-max", "0"} << Action::BadUsage << "--hrr-max";
    QTest::newRow("range negative") << QStringList{"--thr-max", "-70"} << Action::BadUsage << "--thr-max";
    // 1e400 is beyond the largest double, about 1.8e308, so it cannot be held as a finite maximum.
    QTest::newRow("range infinite") << QStringList{"--thr-max", "1e400"} << Action::BadUsage << "--thr-max";
    // Given but empty is refused; only leaving the option out brings the default name.
    QTest::newRow("empty output name") << QStringList{"--out", ""} << Action::BadUsage << "--out";
}

void TestRenderOptions::options()
{
    QFETCH(QStringList, args);
    QFETCH(Action, action);
    QFETCH(QString, mentions);
    const auto parsed = velastra::parse_render_options(QStringList{"velastra-render"} + args);
    QCOMPARE(parsed.action, action);
    if (action == Action::BadUsage)
        QVERIFY2(parsed.text.contains(mentions), qPrintable(parsed.text));
    // A row with an empty last column checks the action alone, as the settings would not match an
    // empty text.
    if (action == Action::Render && !mentions.isEmpty()) {
        const auto &o = parsed.options;
        QCOMPARE(QStringList({o.speed, o.refresh, o.x_range, o.hrr_name}).join(' '), mentions);
    }
    // Only the row without arguments can show the defaults, so they are compared here and not in a
    // column.
    if (args.isEmpty()) {
        const velastra::RenderOptions &o = parsed.options;
        QCOMPARE(QStringList({o.video, o.data, o.out}),
                 QStringList({"./test.mp4", "./data.csv", "./out.mp4"}));
        // The settings are still texts at this point, so the defaults are compared as typed, "10"
        // and not 10.
        QCOMPARE(QStringList({o.x_range, o.hrr_max, o.thr_max, o.refresh, o.speed}),
                 QStringList({"1800", "400", "70", "3", "10"}));
        QCOMPARE(o.hrr_name, QStringLiteral("产品HRR实时热释放(kW)"));
        QCOMPARE(o.thr_name, QStringLiteral("THR总热释放(MJ)"));
        QVERIFY(!o.quiet && !o.overwrite);
    }
}

void TestRenderOptions::helpListsDefaults_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("absent");
    // Option names are the same in every language, so the English and the Chinese row share this
    // list and add their own texts.
    const QStringList options{"--video",    "--data",      "--out",      "--x-range", "--hrr-max",
                              "--hrr-name", "--thr-max",   "--thr-name", "--refresh", "--speed",
                              "--quiet",    "--overwrite", "--version"};
    // A default told in two parts is looked for in two pieces, so a line break between them does
    // no harm. The absent text is the other language's word for default, which would betray an
    // entry left untranslated.
    QTest::newRow("English") << "en"
                             << options + QStringList{"Usage:",
                                                      "(default: ./test.mp4)",
                                                      "(default: the span rendered;",
                                                      "1800 with --as-window)",
                                                      "(default: auto; 400 with --as-window)",
                                                      "(default: 10)",
                                                      "(default: 3)",
                                                      "(default: Product HRR (kW))"}
                             << "默认";
    // Chinese unless the variable says en, whatever else it says.
    QTest::newRow("Chinese") << "zh_CN" << options + QStringList{"用法：",
                                                                 "（默认：./test.mp4）",
                                                                 "（默认：制作的时间段；",
                                                                 "使用 --as-window 时为 1800）",
                                                                 "（默认：10）",
                                                                 "（默认：产品HRR实时热释放(kW)）"}
                             << "default";
    // One text is enough to show which language was chosen; the full list is checked in the row
    // above.
    QTest::newRow("any other") << "de" << QStringList{"（默认：3）"} << "default";
}

void TestRenderOptions::helpListsDefaults()
{
    QFETCH(QString, language);
    QFETCH(QStringList, texts);
    QFETCH(QString, absent);
    ScratchDir scratch;
    QProcess process;
    // The environment must be set before start(), as the process gets its copy then. The test's
    // own environment is not changed.
    setProgramEnvironment(process, {QStringLiteral("VELASTRA_LANGUAGE=") + language});
    process.start(programPath(QStringLiteral("velastra-render")), {"--help"});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    const QString help = QString::fromUtf8(process.readAllStandardOutput());
    // The whole help is printed on a failure, so a changed wording can be seen at once.
    for (const QString &text : texts)
        QVERIFY2(help.contains(text), qPrintable(text + QLatin1Char('\n') + help));
    QVERIFY2(!help.contains(absent), qPrintable(help));
    // The scratch folder holds no video or data, so --version has to succeed without any input.
    QCOMPARE(runRender({"--version"}, scratch.path()).exitCode, 0);
}

QTEST_GUILESS_MAIN(TestRenderOptions)
#include "tst_renderoptions.moc"
