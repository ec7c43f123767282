/*
 * Checks how the lab-reading options are parsed, first on a bare QCommandLineParser and then
 * through the programs' own command lines. Each row of labOptions_data gives labOptions one list
 * of arguments, which goes to lab_read_options and to parse_render_options in this process; a row
 * with an error also goes to velastra-import, started as a process, so that one expected text
 * holds for all three. The help texts and the search for an option given twice are tested apart
 * from the rows.
 */
#include "common/testcore.h"
#include "lab/labfile.h"
#include "job/commandline.h"
#include "job/renderoptions.h"

#include <QCommandLineParser>
#include <QtTest>

using namespace testsupport;

// The lab-reading options, which velastra-render and velastra-import take alike.
class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void labOptions_data();
    void labOptions();
    void labOptionsHelp();
    void repeatedOption();
};

void TestCommandLine::labOptions_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("error"); // empty: read
    QTest::addColumn<QString>("read");  // the columns, delimiter and decimal mark read
    // Six fields are joined, the last one empty, so nothing read leaves five bars.
    QTest::newRow("none") << QStringList{} << QString() << "|||||";
    QTest::newRow("columns") << QStringList{"--time-col", "2", "--hrr-col", "HRR", "--thr-col", "总"}
                             << QString() << "2|HRR|总|||";
    QTest::newRow("tab and comma") << QStringList{"--delimiter", "tab", "--decimal", ","} << QString()
                                   << "|||\t|,|";
    QTest::newRow("no such delimiter")
        << QStringList{"--delimiter", "x"} << "--delimiter: 'x' is none of \",\", \";\", \"|\" and tab"
        << QString();
    QTest::newRow("no such decimal mark")
        << QStringList{"--decimal", ";"}
        << "--decimal: ';' is neither \".\" nor \",\", or it is the delimiter" << QString();
    QTest::newRow("decimal mark is the delimiter")
        << QStringList{"--delimiter", ",", "--decimal", ","}
        << "--decimal: ',' is neither \".\" nor \",\", or it is the delimiter" << QString();
}

void TestCommandLine::labOptions()
{
    QFETCH(QStringList, args);
    QFETCH(QString, error);
    QFETCH(QString, read);
    QCommandLineParser parser;
    velastra::add_lab_options(parser, velastra::LabInput::Only);
    QVERIFY(parser.parse(QStringList{"program"} + args));
    velastra::LabReadOptions options;
    // 7 is a marker: lab_read_options has to leave row_step as its caller set it, whether it
    // succeeds or fails.
    options.row_step = 7;
    QCOMPARE(velastra::lab_read_options(parser, &options), error);
    QCOMPARE(options.row_step, 7.0);
    if (error.isEmpty()) {
        // A null QChar means that no mark was given. Passed to QString as it is, it would make a
        // string of one zero character instead of an empty one.
        const QStringList fields{options.time_col,
                                 options.hrr_col,
                                 options.thr_col,
                                 options.delimiter.isNull() ? QString() : QString(options.delimiter),
                                 options.decimal.isNull() ? QString() : QString(options.decimal),
                                 QString()};
        QCOMPARE(fields.join('|'), read);
    }

    // Both programs say the same.
    const auto render = velastra::parse_render_options(QStringList{"velastra-render"} + args);
    QCOMPARE(render.text, error);
    // Rows that read well stop here, since the import is started only to see it refuse its
    // arguments: in.csv is never written.
    if (error.isEmpty())
        return;
    ScratchDir scratch;
    const RenderRun import = runProgram(QStringLiteral("velastra-import"), args + QStringList{"in.csv"},
                                        scratch.path(), {}, 60000);
    QCOMPARE(import.exitCode, 2);
    // Only the start is compared, so the program may print more after the message.
    QVERIFY2(import.err.startsWith(QStringLiteral("velastra-import: %1\n").arg(error)),
             qPrintable(import.err));
}

void TestCommandLine::labOptionsHelp()
{
    const QString render = velastra::parse_render_options({"velastra-render", "--help"}).text;
    ScratchDir scratch;
    const RenderRun import =
        runProgram(QStringLiteral("velastra-import"), {"--help"}, scratch.path(), {}, 60000);
    QCOMPARE(import.exitCode, 0);
    const QString importHelp = QString::fromUtf8(import.out);
    for (const QString &help : {render, importHelp}) {
        QVERIFY(help.contains("--time-col <column>"));
        QVERIFY(help.contains("HRR column: a number from 1, or part of its"));
        QVERIFY(help.contains("--thr-col <column>"));
        QVERIFY(help.contains("--delimiter <char>"));
        QVERIFY(help.contains("--decimal <char>"));
    }
    // These two descriptions differ between the programs, so each is looked for in its own help.
    QVERIFY(render.contains("field delimiter of a lab export:"));
    QVERIFY(render.contains("decimal mark of a lab export:"));
    QVERIFY(importHelp.contains("field delimiter: \",\""));
    QVERIFY(importHelp.contains("decimal mark: \".\""));
}

void TestCommandLine::repeatedOption()
{
    QCommandLineParser parser;
    velastra::add_lab_options(parser, velastra::LabInput::Only);
    // The two --hrr-col stand apart, with another option between them, and parse() accepts the
    // repetition.
    QVERIFY(parser.parse({"program", "--hrr-col", "2", "--time-col", "1", "--hrr-col", "3"}));
    QCOMPARE(velastra::repeated_option(parser), QStringLiteral("hrr-col"));
    // Parsing again replaces what the parser held, so the earlier repetition must not show.
    QVERIFY(parser.parse({"program", "--hrr-col", "2", "--time-col", "1"}));
    QCOMPARE(velastra::repeated_option(parser), QString());
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
