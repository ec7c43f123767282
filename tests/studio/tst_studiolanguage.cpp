// One language for every program: the studio's log, messages and the renderer's report in the
// studio's language, velastra-render's and velastra-import's texts in Chinese unless the variable
// says en, and every text of theirs translated.

#include "studio/studiofixture.h"

#include "app/language.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTranslator>

using namespace testsupport;
using namespace studiotest;

namespace {

const QRegularExpression &chinese()
{
    static const QRegularExpression any(
        QStringLiteral("[\\x{3000}-\\x{303f}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    return any;
}

// Words of English (three letters or more) outside paths, options, what the file says (quoted or
// in brackets) and numbers: what an untranslated text leaves in a Chinese line.
bool has_english_words(const QString &line)
{
    QString rest = line;
    rest.remove(QRegularExpression(
        QStringLiteral("(\"[^\"]*\")|(\\[[^\\]]*\\])|(\\S*/\\S*)|(--\\S+)|(\\S+\\.(mp4|csv|json))")));
    static const QRegularExpression word(QStringLiteral("\\b[A-Za-z]{3,}\\b"));
    static const QStringList names{"HRR",        "THR",     "FFmpeg",  "FIFO",   "JSON", "SBI",    "TMPDIR",
                                   "velastra",   "render",  "import",  "auto",   "MPEG", "Visual", "High",
                                   "Predictive", "SIGINT",  "SIGTERM", "SIGHUP", "fps",  "mpeg4",  "h264",
                                   "tab",        "Product", "Total",   "UTF"};
    for (auto it = word.globalMatch(rest); it.hasNext();)
        if (!names.contains(it.next().captured()))
            return true;
    return false;
}

// The texts a context holds in the sources of folder: the literals of QCoreApplication::translate
// and QT_TRANSLATE_NOOP calls, and of tr() where context is a class's.
QStringList source_texts(const QString &folder, const QString &context)
{
    const QRegularExpression call(
        QStringLiteral(R"re((?:translate|QT_TRANSLATE_NOOP)\(\s*"%1",((?:\s*"(?:[^"\\]|\\.)*")+))re")
            .arg(context));
    const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    QStringList texts;
    const QDir dir(QStringLiteral(VELASTRA_SOURCE_DIR "/src/") + folder);
    for (const QString &file : dir.entryList({QStringLiteral("*.cpp")}, QDir::Files)) {
        QFile source(dir.filePath(file));
        if (!source.open(QIODevice::ReadOnly))
            return {};
        const QString code = QString::fromUtf8(source.readAll());
        for (auto calls = call.globalMatch(code); calls.hasNext();) {
            QString text;
            const QString literals = calls.next().captured(1);
            for (auto parts = literal.globalMatch(literals); parts.hasNext();)
                text += parts.next().captured(1);
            text.replace(QLatin1String("\\\""), QLatin1String("\""))
                .replace(QLatin1String("\\n"), QLatin1String("\n"));
            texts << text;
        }
    }
    return texts;
}

// The studio rendering the fixture to its end in the language set now; its log.
QString studio_render_log(const ScratchDir &dir)
{
    StudioWindow w;
    openBoth(w, dir);
    if (QTest::currentTestFailed())
        return {};
    fieldOf(w, "speed")->setText(QStringLiteral("1"));
    // A sync whose data end before the video: the renderer warns.
    fieldOf(w, "sync_data")->setText(QStringLiteral("1"));
    fieldOf(w, "sync_video")->setText(QStringLiteral("0"));
    fieldOf(w, "out")->setText(dir.file("made.mp4"));
    QSignalSpy finished(&w, &StudioWindow::render_finished);
    if (!w.start_render(true) || !finished.wait(120000))
        return QStringLiteral("no render");
    return w.render_log() + QLatin1Char('\n') + w.status_text();
}

} // namespace

class TestStudioLanguage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void studioLogInItsLanguage_data();
    void studioLogInItsLanguage();
    void programsInChinese_data();
    void programsInChinese();
    void everyTextTranslated_data();
    void everyTextTranslated();

private:
    QTemporaryDir settings_dir;
};

void TestStudioLanguage::initTestCase()
{
    useOwnSettings(settings_dir, QStringLiteral("tst_studiolanguage"));
}

void TestStudioLanguage::init()
{
    startAsFirstRun();
}

void TestStudioLanguage::cleanup()
{
    qunsetenv("VELASTRA_LANGUAGE");
}

void TestStudioLanguage::studioLogInItsLanguage_data()
{
    QTest::addColumn<QByteArray>("language"); // empty: unset
    QTest::newRow("Chinese") << QByteArray();
    QTest::newRow("English") << QByteArray("en");
}

// Every line the studio shows of a render, the renderer's report, warnings and summary among them,
// is in the studio's language, and so is its status line.
void TestStudioLanguage::studioLogInItsLanguage()
{
    QFETCH(QByteArray, language);
    if (!language.isEmpty())
        qputenv("VELASTRA_LANGUAGE", language);
    const auto translations = velastra::install_language(*QCoreApplication::instance());
    ScratchDir dir;
    const QString log = studio_render_log(dir);
    const QStringList lines = log.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(lines.size() > 8, qPrintable(log)); // the command, the report, a warning, the summary, the end
    QVERIFY2(log.contains(language.isEmpty() ? QStringLiteral("警告：") : QStringLiteral("Warning: ")),
             qPrintable(log));
    for (const QString &line : lines) {
        if (language.isEmpty())
            QVERIFY2(line.contains(chinese()) && !has_english_words(line), qPrintable(line + "\n\n" + log));
        else
            QVERIFY2(!line.contains(chinese()), qPrintable(line + "\n\n" + log));
    }
}

void TestStudioLanguage::programsInChinese_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("expected");
    QTest::newRow("render's report and summary")
        << "velastra-render" << QStringList{"--speed", "5", "--overwrite"} << 0
        << "velastra-render: 读取了 75 帧源视频，写了";
    QTest::newRow("render's usage error")
        << "velastra-render" << QStringList{"--speed", "x"} << 2 << "请试试 'velastra-render --help'。";
    QTest::newRow("render's missing file") << "velastra-render" << QStringList{"--video", "none.mp4"} << 1
                                           << "无法打开源视频 none.mp4：没有这个文件";
    QTest::newRow("import's report") << "velastra-import" << QStringList{"data.csv", "--out", "-"} << 0
                                     << "velastra-import: 已写出";
    QTest::newRow("import's usage error") << "velastra-import" << QStringList{} << 2 << "没有给出输入文件";
}

// The command-line programs are Chinese by default too; their option names stay.
void TestStudioLanguage::programsInChinese()
{
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, expected);
    ScratchDir dir;
    QVERIFY(writeIndexVideo(dir.file("test.mp4"), kFrames));
    dir.write("data.csv", labCsv(4));
    for (const QByteArray &language : {QByteArray("zh_CN"), QByteArray("en")}) {
        const RenderRun run =
            runProgram(program, args, dir.path(),
                       {QStringLiteral("VELASTRA_LANGUAGE=") + QString::fromLatin1(language)});
        QCOMPARE(run.exitCode, exitCode);
        const QStringList lines = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY(!lines.isEmpty());
        if (language == "en") {
            QVERIFY2(!run.err.contains(chinese()), qPrintable(run.err));
            continue;
        }
        QVERIFY2(run.err.contains(expected), qPrintable(run.err));
        for (const QString &line : lines)
            QVERIFY2(line.contains(chinese()) && !has_english_words(line),
                     qPrintable(line + "\n\n" + run.err));
    }
}

void TestStudioLanguage::everyTextTranslated_data()
{
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("context");
    for (const char *context : {"Render", "RenderOptions", "Media", "Output", "Import", "LabFile"})
        for (const char *folder : {"render", "job", "media", "output", "import", "lab", "compose"})
            QTest::addRow("%s in %s", context, folder) << "velastra_zh_CN.qm" << folder << context;
    for (const char *context :
         {"StudioWindow", "StudioHelp", "Editing", "FieldUndo", "VideoPane", "StudioMain"})
        QTest::addRow("%s", context) << "velastra_en.qm"
                                     << "studio" << context;
}

// Every text the programs show has its translation: a new one without it would show in the
// source's language.
void TestStudioLanguage::everyTextTranslated()
{
    QFETCH(QString, translation);
    QFETCH(QString, folder);
    QFETCH(QString, context);
    Q_INIT_RESOURCE(translations);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/translations/") + translation));
    const QStringList texts = source_texts(folder, context);
    for (const QString &text : texts)
        QVERIFY2(!translator.translate(qPrintable(context), qPrintable(text)).isEmpty(), qPrintable(text));
}

QTEST_MAIN(TestStudioLanguage)
#include "tst_studiolanguage.moc"
