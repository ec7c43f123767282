/*
 * Checks a render job on each way it takes: written to a JSON file and read back, turned into
 * arguments for velastra-render, loaded with --job, and quoted as a command for a shell. A job
 * holds its settings as optional texts, as they were typed, and an unset one is left to the
 * renderer's default. The values themselves are judged only when parse_render_options reads them,
 * so several tests send a job through job_arguments or --job and look at the options that come
 * out. Problems in a job file are either errors, which stop the reading, or warnings, which do
 * not.
 */
#include "common/testcore.h"
#include "job/renderjob.h"
#include "job/renderoptions.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

using namespace testsupport;
using Action = velastra::ParsedRenderOptions::Action;

Q_DECLARE_METATYPE(Action)

class TestRenderJob : public QObject {
    Q_OBJECT

private slots:
    void jobRoundTrip();
    void jobReadProblems_data();
    void jobReadProblems();
    void jobArguments();
    void jobKeepsEveryOption();
    void jobOnTheCommandLine();
    void shellCommandQuotes();
    void windowsCommandQuotes_data();
    void windowsCommandQuotes();
};

void TestRenderJob::jobRoundTrip()
{
    ScratchDir scratch;
    // The job's folder is jobs, one level below the scratch folder, so that the video and the
    // output lie inside it and the data outside.
    QVERIFY(QDir(scratch.path()).mkpath("jobs/media"));
    velastra::RenderJob job;
    job.video = scratch.file("jobs/media/sbi.mov");
    job.data = scratch.file("export.txt"); // outside the job's folder
    job.out = scratch.file("jobs/out.mp4");
    job.time_col = "时间";
    job.hrr_col = "3";
    job.sync_data = "300";
    job.sync_video = "05:12.4";
    job.x_origin = "300";
    job.start = "240";
    job.end = "10:00";
    job.x_range = "1800";
    job.hrr_max = "auto";
    job.hrr_name = "产品HRR实时热释放(kW)";
    job.thr_max = "70.5";
    // Set but empty is not the same as unset: it asks for no name, where unset asks for the
    // default one.
    job.thr_name = "";
    job.speed = "010"; // kept as typed
    job.fps = "30";
    job.codec = "h264";
    job.crf = "18";
    job.test = "sbi";
    job.t0 = "300";
    job.card = "3";
    job.outline = true;
    const QString path = scratch.file("jobs/sbi.json");
    QCOMPARE(velastra::write_job(job, path), QString());

    const QJsonObject json = QJsonDocument::fromJson(fileBytes(path)).object();
    QCOMPARE(json.value("velastra-job").toInt(), velastra::kJobVersion);
    // A file inside the job's folder is written relative to it, so the folder can be moved as a
    // whole; the data outside keeps its full path.
    QCOMPARE(json.value("video").toString(), QStringLiteral("media/sbi.mov"));
    QCOMPARE(json.value("data").toString(), scratch.file("export.txt"));
    // Text that is a plain number is written as a JSON number, so "300" becomes 300, while
    // "05:12.4" can only stay text.
    QCOMPARE(json.value("sync").toObject().value("data").toDouble(), 300.0);
    QCOMPARE(json.value("sync").toObject().value("video").toString(), QStringLiteral("05:12.4"));
    QCOMPARE(json.value("columns").toObject().value("hrr").toDouble(), 3.0);
    QCOMPARE(json.value("thr_max").toDouble(), 70.5);
    // As a number this would come back as "10", so the leading zero makes it stay text.
    QCOMPARE(json.value("speed").toString(), QStringLiteral("010"));
    QVERIFY(!json.contains("refresh")); // unset: the renderer's default

    // Read from elsewhere, relative paths still come from the job's folder.
    QVERIFY(QDir::setCurrent(QDir::tempPath()));
    const velastra::JobRead read = velastra::read_job(path);
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(read.warnings, QStringList());
    // media/sbi.mov has become a full path again; without that the comparison with the first job
    // would fail.
    QCOMPARE(*read.job.video, scratch.file("jobs/media/sbi.mov"));
    QVERIFY(read.job == job);
    // Equality has to tell an empty name from an unset one, or a change between the two would go
    // unseen.
    velastra::RenderJob other = read.job;
    other.thr_name.reset();
    QVERIFY(other != job);
}

void TestRenderJob::jobReadProblems_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("error");   // part of it; empty: read
    QTest::addColumn<QString>("warning"); // part of the warnings

    QTest::newRow("not JSON") << QByteArray("speed=10") << "not JSON" << QString();
    QTest::newRow("a list") << QByteArray("[1]") << "no JSON object" << QString();
    // The version is required: without it a JSON object is not taken for a job, however well its
    // other keys fit.
    QTest::newRow("no version") << QByteArray("{\"speed\": 10}") << "\"velastra-job\"" << QString();
    // Version 2 is refused while the rows below are read at 1, so this row must move up when
    // kJobVersion is raised.
    QTest::newRow("newer version") << QByteArray("{\"velastra-job\": 2}") << "newer" << QString();
    QTest::newRow("number as flag") << QByteArray("{\"velastra-job\": 1, \"speed\": true}")
                                    << "speed: expected a number or a text, not true" << QString();
    // Names are stricter than speed, which takes a number or a text: 5 is not turned into "5".
    QTest::newRow("number as name") << QByteArray("{\"velastra-job\": 1, \"hrr_name\": 5}")
                                    << "hrr_name: expected a text, not 5" << QString();
    QTest::newRow("text as flag") << QByteArray("{\"velastra-job\": 1, \"outline\": \"yes\"}")
                                  << "outline: expected true or false" << QString();
    QTest::newRow("wrong group") << QByteArray("{\"velastra-job\": 1, \"columns\": 3}")
                                 << "columns: expected an object" << QString();
    // A member is named with its group and a dot, in errors as in warnings.
    QTest::newRow("wrong member") << QByteArray("{\"velastra-job\": 1, \"sync\": {\"video\": [1]}}")
                                  << "sync.video: expected" << QString();
    // An unknown key only warns, and the rest of the job is still read.
    QTest::newRow("unknown key") << QByteArray("{\"velastra-job\": 1, \"sped\": 10}") << QString()
                                 << "\"sped\"";
    QTest::newRow("unknown member") << QByteArray("{\"velastra-job\": 1, \"sync\": {\"vidoe\": 3}}")
                                    << QString() << "\"sync.vidoe\"";
    QTest::newRow("null is unset") << QByteArray("{\"velastra-job\": 1, \"speed\": null}") << QString()
                                   << QString();
}

void TestRenderJob::jobReadProblems()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, error);
    QFETCH(QString, warning);
    ScratchDir scratch;
    scratch.write("job.json", json);
    const velastra::JobRead read = velastra::read_job(scratch.file("job.json"));
    if (error.isEmpty()) {
        QVERIFY2(read.ok(), qPrintable(read.error));
    } else {
        QVERIFY2(read.error.contains(error), qPrintable(read.error));
        // The message opens with the file's path, so it can be shown as it stands.
        QVERIFY(read.error.startsWith(scratch.file("job.json")));
    }
    // Every string contains the empty one, so a row without a warning passes here whatever was
    // warned; the next line is what catches a warning it did not expect.
    QCOMPARE(read.warnings.join('\n').contains(warning), true);
    QCOMPARE(read.warnings.isEmpty(), warning.isEmpty());
}

void TestRenderJob::jobArguments()
{
    velastra::RenderJob job;
    // The leading dash would make this look like an option if it stood as an argument of its own;
    // job_arguments joins name and value with "=" to prevent that.
    job.video = "-in.mp4";
    job.time_col = "时间";
    job.sync_data = "300";
    job.sync_video = "05:12.4";
    job.hrr_max = "auto";
    job.hrr_name = "--quiet"; // a value, never an option
    job.thr_name = "";
    job.codec = "h264";
    job.crf = "18";
    job.outline = true;
    const QStringList arguments = velastra::job_arguments(job);
    QCOMPARE(arguments.first(), QStringLiteral("--video=-in.mp4"));
    // Both halves of sync travel in one argument, data first. The second "=" belongs to the value.
    QVERIFY(arguments.contains("--sync=300=05:12.4"));
    const auto parsed = velastra::parse_render_options(QStringList{"velastra-render"} + arguments);
    QVERIFY2(parsed.action == Action::Render, qPrintable(parsed.text));
    const velastra::RenderOptions &o = parsed.options;
    QCOMPARE(o.video, QStringLiteral("-in.mp4"));
    QCOMPARE(o.time_col, QStringLiteral("时间"));
    QCOMPARE(o.sync.data, 300.0);
    // 05:12.4 is 5 * 60 + 12.4 = 312.4 seconds.
    QCOMPARE(o.sync.video, 312.4);
    QCOMPARE(o.hrr_max, QStringLiteral("auto"));
    QCOMPARE(o.hrr_name, QStringLiteral("--quiet"));
    // The empty name arrives as empty and is not replaced by the default.
    QCOMPARE(o.thr_name, QString());
    // Shows that the "--quiet" given as a name was not also taken for the option.
    QVERIFY(!o.quiet);
    QVERIFY(o.outline);
    QCOMPARE(o.encoder.codec, velastra::VideoCodec::H264);
    QCOMPARE(o.encoder.crf, 18);
    QCOMPARE(o.speed, QStringLiteral("10")); // unset: the renderer's default

    // An empty job adds no arguments at all, so the renderer's defaults are not spelled out and
    // cannot grow stale in a command.
    QCOMPARE(velastra::job_arguments(velastra::RenderJob{}), QStringList());
    velastra::RenderJob synced;
    synced.sync_video = "12";
    // With only the video's half set, the data's half is filled in as 0, since --sync needs both.
    QCOMPARE(velastra::job_arguments(synced), QStringList{"--sync=0=12"});
    // job_key takes an option with or without its dashes and drops a value after "=". Grouped
    // settings give a dotted key, and an option that jobs do not keep gives an empty one.
    QCOMPARE(velastra::job_key("--x-range"), QStringLiteral("x_range"));
    QCOMPARE(velastra::job_key("--time-col=2"), QStringLiteral("columns.time"));
    QCOMPARE(velastra::job_key("sync"), QStringLiteral("sync"));
    QCOMPARE(velastra::job_key("--overwrite"), QString());
}

void TestRenderJob::jobKeepsEveryOption()
{
    // Every option of velastra-render is a job's setting, or one of the run's own.
    const QStringList run{"help", "help-all", "version", "job", "progress", "quiet", "overwrite"};
    // The names are taken from the help, so a new option is met here as soon as the help mentions
    // it.
    const QString help = velastra::parse_render_options({"velastra-render", "--help"}).text;
    // An option named in another's description matches too, so seen counts mentions, not options.
    QRegularExpression option(QStringLiteral("--([a-z][a-z0-9-]*)"));
    int seen = 0;
    for (auto match = option.globalMatch(help); match.hasNext();) {
        const QString name = match.next().captured(1);
        ++seen;
        QVERIFY2(
            run.contains(name) || !velastra::job_key(name).isEmpty(),
            qPrintable(QStringLiteral("--%1 is not kept in jobs: give it a key in renderjob.cpp").arg(name)));
    }
    // Guards the loop: if the help were empty or its form changed, nothing would match and the
    // checks inside would never run.
    QVERIFY(seen > 20);
    velastra::RenderJob job;
    // The two are set together because a decimal comma is refused when the comma is also the
    // delimiter.
    job.delimiter = ";";
    job.decimal = ",";
    const auto parsed =
        velastra::parse_render_options(QStringList{"velastra-render"} + velastra::job_arguments(job));
    QVERIFY2(parsed.action == Action::Render, qPrintable(parsed.text));
    QCOMPARE(parsed.options.delimiter, QChar(';'));
    QCOMPARE(parsed.options.decimal, QChar(','));
}

void TestRenderJob::jobOnTheCommandLine()
{
    ScratchDir scratch;
    velastra::RenderJob job;
    job.speed = "5";
    job.refresh = "2";
    // Relative on purpose: it must be found beside good.json, not in the working folder.
    job.data = "export.csv";
    QCOMPARE(velastra::write_job(job, scratch.file("good.json")), QString());
    auto parse = [&](const QStringList &args) {
        return velastra::parse_render_options(QStringList{"velastra-render"} + args);
    };
    // The command line wins over the job: speed is 7 instead of 5, while refresh, not given again,
    // keeps the job's 2.
    auto parsed = parse({"--job", scratch.file("good.json"), "--speed", "7"});
    QVERIFY2(parsed.action == Action::Render, qPrintable(parsed.text));
    QCOMPARE(parsed.options.speed, QStringLiteral("7"));
    QCOMPARE(parsed.options.refresh, QStringLiteral("2"));
    QCOMPARE(parsed.options.data, scratch.file("export.csv"));

    // write_job does not judge the value; "long" is refused only when the job is used.
    job.x_range = "long";
    QCOMPARE(velastra::write_job(job, scratch.file("bad.json")), QString());
    parsed = parse({"--job", scratch.file("bad.json")});
    QCOMPARE(parsed.action, Action::BadUsage);
    // The message names the option, the job's key and the file, so the user knows where to correct
    // the value.
    QVERIFY2(parsed.text.contains("--x-range") && parsed.text.contains("\"x_range\" in") &&
                 parsed.text.contains("bad.json"),
             qPrintable(parsed.text));
    // A bad value in the job does not matter once the command line replaces it.
    QCOMPARE(parse({"--job", scratch.file("bad.json"), "--x-range", "600"}).action, Action::Render);
    // Here the command line is at fault, so the message must not point to the job's key.
    parsed = parse({"--job", scratch.file("good.json"), "--x-range", "long"});
    QVERIFY2(!parsed.text.contains("bad.json") && !parsed.text.contains("\"x_range\""),
             qPrintable(parsed.text));

    // A file that cannot be opened is Unreadable; one that opens but holds a wrong value, like
    // broken.json below, is BadUsage.
    QCOMPARE(parse({"--job", scratch.file("missing.json")}).action, Action::Unreadable);
    scratch.write("odd.json", "{\"velastra-job\": 1, \"sped\": 3}");
    parsed = parse({"--job", scratch.file("odd.json")});
    QCOMPARE(parsed.action, Action::Render);
    QCOMPARE(parsed.warnings.size(), 1);
    scratch.write("broken.json", "{\"velastra-job\": 1, \"speed\": false}");
    parsed = parse({"--job", scratch.file("broken.json")});
    QCOMPARE(parsed.action, Action::BadUsage);
    QVERIFY2(parsed.text.contains("speed: expected"), qPrintable(parsed.text));

    // The program itself turns Unreadable into exit code 1.
    const RenderRun run = runRender({"--job", scratch.file("missing.json")}, scratch.path());
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("missing.json"), qPrintable(run.err));
}

void TestRenderJob::shellCommandQuotes()
{
    // The first word is printf's format. printf applies it again to each word that follows, giving
    // every word a line of its own, so the expected output leaves the format out.
    const QStringList words{"%s\\n", "plain-1.5", "two words", "it's", "", "$HOME", "a;b|c&&d", "时间", "*"};
    const QString command = velastra::shell_command("printf", words);
    // A plain word stays bare. A single quote cannot stand inside single quotes, so they are
    // closed, \' is added and they are opened again. The empty word needs '' or it would vanish.
    QVERIFY(command.startsWith("printf '%s\\n' plain-1.5 'two words' 'it'\\''s' ''"));
    QProcess shell;
    // A real sh splits the command, which shows that $HOME is not expanded, * does not become file
    // names and ; does not end the command.
    shell.start("sh", {"-c", command});
    QVERIFY(shell.waitForFinished(30000));
    QCOMPARE(shell.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()), words.mid(1).join('\n') + '\n');
}

void TestRenderJob::windowsCommandQuotes_data()
{
    // As cmd passes them on and Windows programs split them into their arguments again.
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("plain, a path's backslashes too") << "--out=C:\\Tests\\out.mp4"
                                                     << "--out=C:\\Tests\\out.mp4";
    QTest::newRow("spaces") << "--data=C:\\My Tests\\a.csv"
                            << "\"--data=C:\\My Tests\\a.csv\"";
    // Before a quote a backslash counts as an escape, so the last one is doubled; a single one
    // would swallow the closing quote and run into the next argument.
    QTest::newRow("a folder's backslash at the end") << "C:\\My Tests\\"
                                                     << "\"C:\\My Tests\\\\\"";
    // The first quote gets one backslash. Before the second stands a backslash of the word's own,
    // which is doubled, and the quote's escape makes three.
    QTest::newRow("a quote, and backslashes before one") << "say \"hi\\\""
                                                         << "\"say \\\"hi\\\\\\\"\"";
    // There is no space here; the quotes are needed because cmd would otherwise act on &, |, > and
    // ^.
    QTest::newRow("cmd's own characters") << "a&b|c>d^e%f"
                                          << "\"a&b|c>d^e%f\"";
    QTest::newRow("empty") << ""
                           << "\"\"";
    QTest::newRow("Chinese") << "实验 SBI.csv"
                             << "\"实验 SBI.csv\"";
}

void TestRenderJob::windowsCommandQuotes()
{
    QFETCH(QString, word);
    QFETCH(QString, quoted);
    // The text is only compared, not run, so the Windows rules are tested on any platform.
    QCOMPARE(velastra::shell_command("velastra-render", {word}, velastra::Shell::Windows),
             "velastra-render " + quoted);
}

QTEST_GUILESS_MAIN(TestRenderJob)
#include "tst_renderjob.moc"
