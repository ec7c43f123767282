/*
 * Converts a RenderJob to and from a JSON job file and turns it into command-line arguments. The
 * table kFields ties a JSON key, an option and a RenderJob member together, and reading, writing,
 * comparing, building arguments and looking up keys all walk it. read_job and write_job add the
 * file handling around job_from_json and job_to_json, and both pass the job file's folder so that
 * relative paths resolve alike. Option values stay text throughout, with an unset optional meaning
 * that the option was not given.
 */
#include "job/renderjob.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QSaveFile>
#include <QCoreApplication>

#include <cmath>
#include <iterator>

namespace velastra {

namespace {

// The kind decides which JSON types job_from_json accepts and which form job_to_json writes.
enum class Kind {
    Path,   // a string; relative to the job file's folder
    Text,   // a string
    Number, // a number, or a string where the option takes more ("auto", "05:12.4", a header name)
    Flag,   // true or false
};

// A row sets exactly one of the two member pointers: flag for Kind::Flag, text for the other
// kinds. The functions below dereference the pointer that fits the kind without checking it, so a
// row that breaks this would crash.
struct Field {
    const char *key;    // in the JSON; "group.name" inside an object
    const char *option; // of velastra-render
    Kind kind;
    std::optional<QString> RenderJob::*text = nullptr;
    bool RenderJob::*flag = nullptr;
};

// In the order the arguments are given. sync.data and sync.video make one --sync.
const Field kFields[] = {
    {"video", "video", Kind::Path, &RenderJob::video},
    {"data", "data", Kind::Path, &RenderJob::data},
    {"out", "out", Kind::Path, &RenderJob::out},
    {"columns.time", "time-col", Kind::Number, &RenderJob::time_col},
    {"columns.hrr", "hrr-col", Kind::Number, &RenderJob::hrr_col},
    {"columns.thr", "thr-col", Kind::Number, &RenderJob::thr_col},
    {"delimiter", "delimiter", Kind::Text, &RenderJob::delimiter},
    {"decimal", "decimal", Kind::Text, &RenderJob::decimal},
    {"sync.data", "sync", Kind::Number, &RenderJob::sync_data},
    {"sync.video", "sync", Kind::Number, &RenderJob::sync_video},
    {"x_origin", "x-origin", Kind::Number, &RenderJob::x_origin},
    {"start", "start", Kind::Number, &RenderJob::start},
    {"end", "end", Kind::Number, &RenderJob::end},
    {"x_range", "x-range", Kind::Number, &RenderJob::x_range},
    {"hrr_max", "hrr-max", Kind::Number, &RenderJob::hrr_max},
    {"hrr_name", "hrr-name", Kind::Text, &RenderJob::hrr_name},
    {"thr_max", "thr-max", Kind::Number, &RenderJob::thr_max},
    {"thr_name", "thr-name", Kind::Text, &RenderJob::thr_name},
    {"refresh", "refresh", Kind::Number, &RenderJob::refresh},
    {"speed", "speed", Kind::Number, &RenderJob::speed},
    {"fps", "fps", Kind::Number, &RenderJob::fps},
    {"codec", "codec", Kind::Text, &RenderJob::codec},
    {"crf", "crf", Kind::Number, &RenderJob::crf},
    {"test", "test", Kind::Text, &RenderJob::test},
    {"t0", "t0", Kind::Number, &RenderJob::t0},
    {"area", "area", Kind::Number, &RenderJob::area},
    {"ignition", "ignition", Kind::Number, &RenderJob::ignition},
    {"burner", "burner", Kind::Text, &RenderJob::burner},
    {"burner_start", "burner-start", Kind::Number, &RenderJob::burner_start},
    {"card", "card", Kind::Number, &RenderJob::card},
    {"outline", "outline", Kind::Flag, nullptr, &RenderJob::outline},
    {"as_window", "as-window", Kind::Flag, nullptr, &RenderJob::as_window},
    {"still", "still", Kind::Path, &RenderJob::still},
    {"still_at", "still-at", Kind::Number, &RenderJob::still_at},
    {"still_size", "still-size", Kind::Text, &RenderJob::still_size},
    {"still_no_results", "still-no-results", Kind::Flag, nullptr, &RenderJob::still_no_results},
};

// This key has no row in kFields, so the reader and the writer handle it separately.
const QString kVersionKey = QStringLiteral("velastra-job");

QString number_text(double value)
{
    // The shortest text that reads back as the same double: 0.1 stays "0.1" and does not grow
    // digits.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Shows a value inside an error message. Lists and objects are only named, since their content
// could be long, and strings get quotes so that "5" can be told from 5.
QString describe(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        return number_text(value.toDouble());
    case QJsonValue::String:
        return QStringLiteral("\"%1\"").arg(value.toString());
    case QJsonValue::Array:
        return QCoreApplication::translate("RenderOptions", "a list");
    case QJsonValue::Object:
        return QCoreApplication::translate("RenderOptions", "an object");
    default:
        return QStringLiteral("null");
    }
}

// The value at "group.name" (or "name"); undefined where there is none.
QJsonValue value_at(const QJsonObject &json, const QString &key)
{
    const int dot = key.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return json.value(key);
    const QJsonValue group = json.value(key.left(dot));
    // A group that is missing or is not an object makes its members undefined, which the reader
    // treats as not given.
    return group.isObject() ? group.toObject().value(key.mid(dot + 1)) : QJsonValue(QJsonValue::Undefined);
}

void set_at(QJsonObject &json, const QString &key, const QJsonValue &value)
{
    const int dot = key.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        json.insert(key, value);
        return;
    }
    // QJsonObject is a value type, so the group is copied out, changed and put back. Starting from
    // the existing group is what keeps "sync.data" when "sync.video" is added; a missing group
    // starts out empty.
    QJsonObject group = json.value(key.left(dot)).toObject();
    group.insert(key.mid(dot + 1), value);
    json.insert(key.left(dot), group);
}

// Expects the full key: "sync.data" is known, while "sync" alone is a group.
bool is_known(const QString &key)
{
    return std::any_of(std::begin(kFields), std::end(kFields),
                       [&key](const Field &field) { return key == QLatin1String(field.key); });
}

bool is_group(const QString &key)
{
    return std::any_of(std::begin(kFields), std::end(kFields), [&key](const Field &field) {
        // The added dot makes the whole group name match: "sync" fits "sync.data", but "syn" does
        // not.
        return QString::fromLatin1(field.key).startsWith(key + QLatin1Char('.'));
    });
}

} // namespace

// Because it walks the table, a member takes part in the comparison only if it has a row. An
// option that is unset differs from one set to an empty text.
bool RenderJob::operator==(const RenderJob &other) const
{
    return std::all_of(std::begin(kFields), std::end(kFields), [&](const Field &field) {
        return field.text ? this->*field.text == other.*field.text : this->*field.flag == other.*field.flag;
    });
}

// Works on its own copy. Two jobs that differ only in their still settings compare equal once both
// have gone through here.
RenderJob without_figure(RenderJob job)
{
    job.still.reset();
    job.still_at.reset();
    job.still_size.reset();
    job.still_no_results = false;
    return job;
}

JobRead job_from_json(const QJsonObject &json, const QString &folder)
{
    JobRead read;
    // Returns a copy of read as it stands, so a failed result can still carry warnings and the
    // fields filled before the error. Callers must look at the error first.
    auto fail = [&read](const QString &why) {
        read.error = why;
        return read;
    };
    const QJsonValue version = json.value(kVersionKey);
    if (!version.isDouble())
        return fail(QCoreApplication::translate("RenderOptions",
                                                "not a velastra-render job: no \"%1\" version number")
                        .arg(kVersionKey));
    // JSON has no separate integer type, so 1.5 has to be refused here, along with 0 and negative
    // numbers.
    if (version.toDouble() != std::floor(version.toDouble()) || version.toDouble() < 1)
        return fail(QCoreApplication::translate("RenderOptions", "%1: %2 is not a version")
                        .arg(kVersionKey, describe(version)));
    if (version.toDouble() > kJobVersion)
        return fail(QCoreApplication::translate("RenderOptions",
                                                "%1: version %2 is newer than this program reads (%3)")
                        .arg(kVersionKey, describe(version))
                        .arg(kJobVersion));

    // This pass only looks at the key names. Unknown keys give warnings and do not stop the
    // reading, while a group name holding something other than an object or null is an error.
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key() == kVersionKey || is_known(it.key()))
            continue;
        // Members are checked under their full name, so a stray "foo" inside "columns" is reported
        // as "columns.foo".
        if (is_group(it.key()) && it.value().isObject()) {
            const QJsonObject group = it.value().toObject();
            for (auto member = group.begin(); member != group.end(); ++member) {
                const QString key = it.key() + QLatin1Char('.') + member.key();
                if (!is_known(key))
                    read.warnings << QCoreApplication::translate("RenderOptions",
                                                                 "unknown key \"%1\" ignored")
                                         .arg(key);
            }
            continue;
        }
        if (is_group(it.key()) && !it.value().isNull())
            return fail(QCoreApplication::translate("RenderOptions", "%1: expected an object, not %2")
                            .arg(it.key(), describe(it.value())));
        if (!is_group(it.key()))
            read.warnings
                << QCoreApplication::translate("RenderOptions", "unknown key \"%1\" ignored").arg(it.key());
    }

    const QDir base(folder.isEmpty() ? QStringLiteral(".") : folder);
    for (const Field &field : kFields) {
        const QString key = QString::fromLatin1(field.key);
        const QJsonValue value = value_at(json, key);
        // A null counts the same as a missing key and leaves the member at its default.
        if (value.isUndefined() || value.isNull())
            continue;
        // The expected text arrives untranslated, marked at each call for the translation tools,
        // and is translated here.
        auto wrong = [&](const char *expected) {
            return fail(
                QCoreApplication::translate("RenderOptions", "%1: expected %2, not %3")
                    .arg(key, QCoreApplication::translate("RenderOptions", expected), describe(value)));
        };
        switch (field.kind) {
        case Kind::Flag:
            if (!value.isBool())
                return wrong(QT_TRANSLATE_NOOP("RenderOptions", "true or false"));
            read.job.*field.flag = value.toBool();
            break;
        case Kind::Number:
            // A JSON number becomes its shortest text, while a string such as "auto" or "05:12.4"
            // is kept as written; its meaning is not checked here.
            if (value.isDouble())
                read.job.*field.text = number_text(value.toDouble());
            else if (value.isString())
                read.job.*field.text = value.toString();
            else
                return wrong(QT_TRANSLATE_NOOP("RenderOptions", "a number or a text"));
            break;
        case Kind::Text:
        case Kind::Path:
            if (!value.isString())
                return wrong(QT_TRANSLATE_NOOP("RenderOptions", "a text"));
            read.job.*field.text = value.toString();
            // With the folder /jobs, "in/a.mp4" becomes /jobs/in/a.mp4 and an absolute path keeps
            // its place. An empty path is left alone, because resolving it would turn it into the
            // folder itself.
            if (field.kind == Kind::Path && !value.toString().isEmpty())
                read.job.*field.text = QDir::cleanPath(base.absoluteFilePath(value.toString()));
            break;
        }
    }
    return read;
}

QJsonObject job_to_json(const RenderJob &job, const QString &folder)
{
    QJsonObject json;
    json.insert(kVersionKey, kJobVersion);
    // Made absolute first, since the paths compared with it below are absolute too.
    const QDir base(QFileInfo(folder.isEmpty() ? QStringLiteral(".") : folder).absoluteFilePath());
    for (const Field &field : kFields) {
        const QString key = QString::fromLatin1(field.key);
        if (field.kind == Kind::Flag) {
            // A flag is written only when it is true; a false one is simply left out of the file.
            if (job.*field.flag)
                set_at(json, key, true);
            continue;
        }
        const std::optional<QString> &text = job.*field.text;
        // Unset options are left out, but one set to an empty text is written, so the difference
        // survives a round trip.
        if (!text)
            continue;
        switch (field.kind) {
        case Kind::Path: {
            if (text->isEmpty()) {
                set_at(json, key, *text);
                break;
            }
            // A relative path in the job is taken from the current directory here, not from the
            // job's folder.
            const QString absolute = QDir::cleanPath(QFileInfo(*text).absoluteFilePath());
            const QString relative = base.relativeFilePath(absolute);
            // Paths below the job's folder are stored relative to it, so the folder can be moved
            // as a whole; others are stored absolute. For /jobs, /jobs/in/a.mp4 becomes in/a.mp4
            // and /data/a.mp4 stays as it is. The slash in "../" keeps a folder named "..old" from
            // counting as outside.
            const bool inside = relative != QLatin1String("..") && !relative.startsWith(QLatin1String("../"));
            set_at(json, key, inside ? relative : absolute);
            break;
        }
        case Kind::Number: {
            // Written as a number only where reading it back gives the same text.
            bool ok = false;
            const double value = text->toDouble(&ok);
            // "1.5" becomes a number, but "1.50" would come back as "1.5" and so stays a string,
            // as does "05:12.4". Infinities and NaN parse as doubles but have no JSON number,
            // hence the isfinite test.
            if (ok && std::isfinite(value) && number_text(value) == *text)
                set_at(json, key, value);
            else
                set_at(json, key, *text);
            break;
        }
        default:
            set_at(json, key, *text);
            break;
        }
    }
    return json;
}

JobRead read_job(const QString &path)
{
    JobRead read;
    auto fail = [&read](const QString &why) {
        read.error = why;
        return read;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QCoreApplication::translate("RenderOptions", "%1: cannot be read (%2)")
                        .arg(path, file.errorString()));
    QJsonParseError problem{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &problem);
    if (problem.error != QJsonParseError::NoError)
        return fail(QCoreApplication::translate("RenderOptions", "%1: not JSON (%2 at byte %3)")
                        .arg(path, problem.errorString())
                        .arg(problem.offset));
    if (!document.isObject())
        return fail(
            QCoreApplication::translate("RenderOptions", "%1: not a velastra-render job: no JSON object")
                .arg(path));
    // Replaces the whole of read with the result, whose messages know nothing of the file. The
    // path is therefore put in front of the error and the warnings afterwards.
    read = job_from_json(document.object(), QFileInfo(path).absolutePath());
    if (!read.ok())
        read.error = path + QStringLiteral(": ") + read.error;
    for (QString &warning : read.warnings)
        warning = path + QStringLiteral(": ") + warning;
    return read;
}

// QSaveFile writes to a temporary file and replaces the target in commit(), so a failure leaves an
// existing job file as it was. A failed write also makes commit() fail, which is why the result of
// write() is not looked at.
QString write_job(const RenderJob &job, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QCoreApplication::translate("RenderOptions", "%1: cannot be written (%2)")
            .arg(path, file.errorString());
    file.write(QJsonDocument(job_to_json(job, QFileInfo(path).absolutePath())).toJson());
    if (!file.commit())
        return QCoreApplication::translate("RenderOptions", "%1: cannot be written (%2)")
            .arg(path, file.errorString());
    return {};
}

QStringList job_arguments(const RenderJob &job)
{
    QStringList arguments;
    for (const Field &field : kFields) {
        // Option and value are joined by "=" into one argument, so a value that begins with a
        // dash, such as -3, is not taken for another option.
        const QString option = QStringLiteral("--") + QLatin1String(field.option);
        if (field.kind == Kind::Flag) {
            if (job.*field.flag)
                arguments << option;
        } else if (field.text == &RenderJob::sync_data) {
            // The sync.data row gives the argument for both halves, with "0" for a missing one:
            // data "12" alone gives --sync=12=0, and video "5" alone gives --sync=0=5. The
            // sync.video row adds nothing, or --sync would appear twice.
            if (job.sync_data || job.sync_video)
                arguments << QStringLiteral("%1=%2=%3")
                                 .arg(option, job.sync_data.value_or(QStringLiteral("0")),
                                      job.sync_video.value_or(QStringLiteral("0")));
        } else if (field.text != &RenderJob::sync_video && job.*field.text) {
            arguments << option + QLatin1Char('=') + *(job.*field.text);
        }
    }
    return arguments;
}

// Strips the leading dashes and anything from the first "=", so "--hrr-col=3" gives "columns.hrr".
// An option without a row gives an empty string.
QString job_key(const QString &option)
{
    QString name = option;
    while (name.startsWith(QLatin1Char('-')))
        name.remove(0, 1);
    name = name.section(QLatin1Char('='), 0, 0);
    // Two rows share this option, and the loop would always return the first, "sync.data". The
    // group's name stands for both.
    if (name == QLatin1String("sync"))
        return name;
    for (const Field &field : kFields) {
        if (name == QLatin1String(field.option))
            return QString::fromLatin1(field.key);
    }
    return {};
}

QString shell_command(const QString &program, const QStringList &arguments, Shell shell)
{
    // Characters that leave a word unquoted, besides ASCII letters and digits. The backslash is
    // listed only for Windows, where it separates folders; a POSIX shell would read it as an
    // escape.
    const QString safe = shell == Shell::Posix ? QStringLiteral("_-+=:,./@%") : QStringLiteral("_-+=:,./\\@");
    QStringList words;
    for (const QString &word : QStringList{program} + arguments) {
        // An empty word has to be quoted, or it would vanish from the command and shift the
        // arguments after it. The limit of 128 is needed because isLetterOrNumber also accepts
        // letters outside ASCII.
        const bool plain = !word.isEmpty() && std::all_of(word.begin(), word.end(), [&safe](QChar c) {
            return c.unicode() < 128 && (c.isLetterOrNumber() || safe.contains(c));
        });
        if (plain) {
            words << word;
        } else if (shell == Shell::Posix) {
            // Nothing can be escaped inside single quotes, so a quote in the word closes them,
            // adds an escaped quote and opens them again: it's becomes 'it'\''s'.
            words << QLatin1Char('\'') + QString(word).replace(QLatin1Char('\''), QStringLiteral("'\\''")) +
                         QLatin1Char('\'');
        } else {
            // As Windows programs split their command line: backslashes count only in front of a
            // quote, where each is doubled and the quote escaped; cmd then sees one quoted word.
            QString quoted = QStringLiteral("\"");
            // Backslashes are held back until the next character shows how many to write.
            int backslashes = 0;
            for (const QChar c : word) {
                if (c == QLatin1Char('\\')) {
                    ++backslashes;
                    continue;
                }
                // One backslash before a quote becomes 2 * 1 + 1 = 3, which is read back as a
                // backslash and a literal quote. Before other characters the held backslashes are
                // written unchanged.
                quoted +=
                    QString(c == QLatin1Char('"') ? 2 * backslashes + 1 : backslashes, QLatin1Char('\\'));
                quoted += c;
                backslashes = 0;
            }
            words << quoted + QString(2 * backslashes, QLatin1Char('\\')) + QLatin1Char('"');
        }
    }
    return words.join(QLatin1Char(' '));
}

} // namespace velastra
