#pragma once

// What a lab reports of a test, computed from the curves as read: SBI (EN 13823), cone calorimeter
// (ISO 5660-1) and room corner (ISO 9705) results, for the whole test or "so far" at a data time.
// Qt Core only; no widgets.

#include <QString>
#include <QStringList>
#include <QVector>

#include <limits>
#include <optional>

class QTranslator;

namespace velastra {

// A text of the results in English with its arguments, translated where it is shown: the picture
// has a language of its own (VELASTRA_LANGUAGE), the command line is English.
struct ResultText {
    const char *source = nullptr; // in context "Results"
    QStringList args;
    bool isEmpty() const { return source == nullptr; }
};
// In language (a translator of the "Results" texts), else in the program's current language.
QString result_text(const ResultText &text, const QTranslator *language = nullptr);

struct LabData;

enum class TestKind { None, Sbi, Cone, Room };
// "sbi", "cone", "room", "none"; none for anything else.
std::optional<TestKind> parse_test_kind(const QString &text);
QString test_kind_name(TestKind kind);

// The room test's burner programme, taken off the total HRR for the specimen's share.
enum class BurnerProgramme { None, Iso9705, Nfpa286 };
std::optional<BurnerProgramme> parse_burner_programme(const QString &text); // "iso9705", "nfpa286", "none"
// The burner's output (kW) at seconds since its start.
double burner_output(BurnerProgramme programme, double since_start);

struct ResultsOptions {
    std::optional<TestKind> kind; // none: guessed from the file
    std::optional<double> t0;     // SBI: the switch to the specimen burner; none: the file's, else 300
    std::optional<double> area;   // cone: exposed area in m²; none: the file's, else 0.0088
    std::optional<double> ignition;
    BurnerProgramme burner = BurnerProgramme::None;
    double burner_start = 0;
};

// The curves as the results need them: the file's own samples, before any resampling.
struct ResultsInput {
    QVector<double> time, hrr, spr; // spr empty: the file has no smoke column
    bool per_area = false;          // HRR in kW/m²
    bool timed = true;              // the file has a time column (not rows a step apart)
    QString hrr_column;             // the HRR column's name, for the notes
    QStringList notes;              // the file's lines outside the data: metadata, a summary
    QChar decimal = QLatin1Char('.');
};
ResultsInput results_input(const LabData &data);

struct ResultValue {
    QString key;                 // for JSON and tests: "figra_0.2mj", "thr_600s", ...
    QString name;                // as printed: "FIGRA_0.2MJ"
    QString unit;                // "W/s"
    std::optional<double> value; // so far; none: not known yet (see why)
    std::optional<double> at;    // data time of a peak or a crossing
    // The value is the test's own (not one that more data could still change); where it is not,
    // why tells what it needs.
    bool complete = false;
    bool running = false; // shown while it grows (a sum, a peak, a largest rate)
    ResultText why;
    std::optional<double> stated; // the export's own value, where it states one
    bool differs = false;
};

struct TestResults {
    TestKind kind = TestKind::None;
    ResultText kind_reason; // given, or why it was guessed
    QVector<ResultValue> values;
    QString indicative;           // SBI: "B-s1", the class its figures allow; empty where they cannot tell
    ResultText indicative_why;    // ... why not
    QVector<ResultText> notes;    // how the data were taken (grid, t0, area, HRR per area, ...)
    QVector<ResultText> warnings; // where ours and the export's own differ
    double until = std::numeric_limits<double>::infinity();

    const ResultValue *find(const QString &key) const;
};

struct TestGuess {
    TestKind kind = TestKind::None;
    ResultText reason;
};
TestGuess guess_test_kind(const ResultsInput &input);

// The results of the data up to data time until (the whole test by default); a sample after it is
// not used, so the value at a frame's data time is that of the data up to there.
TestResults compute_results(const ResultsInput &input, const ResultsOptions &options,
                            double until = std::numeric_limits<double>::infinity());

// A value with at least four significant digits.
QString format_result(double value);

// The indicative-class line of results ("indicative, SBI figures only: B-s1"), empty where the test
// has none.
QString indicative_line(const TestResults &results, const QTranslator *language = nullptr);

// The results as rows of formatted strings in the current language, for a table.
struct ResultRow {
    QString name;   // "FIGRA_0.2MJ"
    QString value;  // "123.4 W/s", or why there is none
    QString stated; // the export's own ("123.0 W/s"), empty where it states none
    bool differs = false;
};
QVector<ResultRow> result_rows(const TestResults &results, const QTranslator *language = nullptr);
// A value with its unit ("123.4 W/s"), or why there is none.
QString result_value_text(const ResultValue &value, const QTranslator *language = nullptr);

// Results at data times, each computed once from the samples up to there: the line changes only
// where a sample enters.
class ResultsTimeline {
public:
    ResultsTimeline() = default;
    ResultsTimeline(ResultsInput input, ResultsOptions options);
    bool active() const { return kind_ != TestKind::None; }
    TestKind kind() const { return kind_; }
    // The results of the samples at or before data_time.
    const TestResults &at(double data_time);
    const TestResults &whole() const { return whole_; }
    // The data times at which results change: the samples' times.
    const QVector<double> &change_times() const { return input_.time; }

private:
    ResultsInput input_;
    ResultsOptions options_;
    TestKind kind_ = TestKind::None;
    TestResults whole_, current_;
    int current_count_ = -1;
};

} // namespace velastra
