// Column choice: which columns hold the time, HRR and THR, by the options, names, units and
// families of columns; warnings name the columns not taken and the rule that chose.

#include "lab/labinternal.h"

#include <QCoreApplication>

#include <algorithm>
#include <tuple>

namespace velastra {

using namespace lab_detail;

namespace {

// One field of the rows as the choice sees it. Its place in the vector is its 0-based field index,
// which the choice works with throughout; messages and numeric options count from 1.
struct Column {
    QString name, unit, text; // text: name and description, what the names are matched in
};

QString describe_column(int index, const Column &c)
{
    // Counts from 1, as resolve_column reads numbers, so a user can copy the number from a message
    // into an option: index 2 named HRR in kW reads column 3 "HRR" [kW].
    QString text = QCoreApplication::translate("LabFile", "column %1").arg(index + 1);
    if (!c.name.isEmpty())
        text += QStringLiteral(" \"%1\"").arg(c.name);
    if (!c.unit.isEmpty())
        text += QStringLiteral(" [%1]").arg(c.unit);
    return text;
}

QString list_columns(const QVector<Column> &columns)
{
    QStringList list;
    for (int i = 0; i < columns.size(); ++i)
        list << describe_column(i, columns[i]);
    return list.join(QStringLiteral(", "));
}

// What resolve_column found: an index with an empty error, or -1 with the message for the user.
struct Resolved {
    int index = -1;
    QString error;
};

// A --*-col value: an exact header name, else a 1-based number, else part of a name or description.
Resolved resolve_column(const QString &asked, const QString &what, const QVector<Column> &columns,
                        bool has_header)
{
    const QString wanted = asked.trimmed();
    // Whole names go first, so a column headed "25" is found by that name before 25 is tried as a
    // column number.
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].name.compare(wanted, Qt::CaseInsensitive) == 0 ||
            (!columns[i].name.isEmpty() && bare_name(columns[i].name) == wanted.toLower()))
            return {i, QString()};
    }
    bool number = false;
    const int n = wanted.toInt(&number);
    // A number is final: out of range it is an error and is not tried as part of a name. With
    // three columns, "3" gives index 2, while "0" and "4" are refused.
    if (number) {
        if (n < 1 || n > columns.size())
            return {-1, QCoreApplication::translate("LabFile",
                                                    "%1 column %2 does not exist: the rows have %3 fields")
                            .arg(what)
                            .arg(n)
                            .arg(columns.size())};
        return {n - 1, QString()};
    }
    // A separate pass over the names, so that a later column whose name contains the text wins
    // over an earlier one that has it just in its description. Within a pass the first match is
    // taken.
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].name.contains(wanted, Qt::CaseInsensitive))
            return {i, QString()};
    }
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].text.contains(wanted, Qt::CaseInsensitive))
            return {i, QString()};
    }
    // Without a header the names are empty and a list of them would tell the user nothing, so this
    // message asks for a number instead.
    if (!has_header)
        return {-1, QCoreApplication::translate(
                        "LabFile", "%1 column '%2' does not exist: the file has no header row; give a number")
                        .arg(what, asked)};
    QStringList names;
    for (const Column &c : columns)
        names << c.name;
    return {-1, QCoreApplication::translate("LabFile", "%1 column '%2' does not exist; the columns are: %3")
                    .arg(what, asked, names.join(QStringLiteral(", ")))};
}

// The best of several candidate columns, by family (the specimen's first), an exact name, a plain
// curve before an average, a corrected or measured one before a raw or ideal one, and order; where
// there are several, a warning names the others and the rule that chose.
int best_candidate(const QVector<int> &candidates, const QVector<Column> &columns, bool thr,
                   std::optional<Family> pair_with, const QString &what, const QString &option,
                   QStringList &warnings)
{
    if (candidates.isEmpty())
        return -1;
    using Key = std::tuple<int, int, int, int, int, int>;
    // Keys compare from left to right and the smaller wins. The family counts by its enum value,
    // so the order of Family's enumerators is part of the rule. The column index comes last: it
    // makes each key distinct, which keeps the result fixed although std::sort is not stable, and
    // lets the leftmost column win a tie.
    auto key = [&](int c) {
        const Family family = family_of(columns[c].text, thr);
        // Without pair_with each candidate gets 1 here, and the first element decides nothing.
        const int paired = pair_with && family == *pair_with ? 0 : 1;
        return Key{paired,
                   static_cast<int>(family),
                   exact_name(columns[c].name, thr) ? 0 : 1,
                   derived_name(columns[c].name) ? 1 : 0,
                   quality_of(columns[c].text),
                   c};
    };
    QVector<int> sorted = candidates;
    std::sort(sorted.begin(), sorted.end(), [&](int a, int b) { return key(a) < key(b); });
    if (sorted.size() > 1) {
        const Key a = key(sorted[0]), b = key(sorted[1]);
        // The rule named is the first element in which the winner and the runner-up differ; a
        // column further down may have lost by another one. The tests must follow the order of the
        // key. Family::Part has its own wording and so is tested before the general family case.
        QString rule;
        if (std::get<0>(a) != std::get<0>(b))
            rule = QCoreApplication::translate("LabFile", "the same family as the HRR column");
        else if (std::get<1>(b) == static_cast<int>(Family::Part) && std::get<1>(a) != std::get<1>(b))
            rule = QCoreApplication::translate("LabFile",
                                               "the whole fire before its convective or radiative part");
        else if (std::get<1>(a) != std::get<1>(b))
            rule =
                QCoreApplication::translate("LabFile", "a specimen's column before a total's or a burner's");
        else if (std::get<2>(a) != std::get<2>(b))
            rule = QCoreApplication::translate("LabFile", "an exact name before one that only contains it");
        else if (std::get<3>(a) != std::get<3>(b))
            rule =
                QCoreApplication::translate("LabFile", "the curve itself before an average or a limited sum");
        else if (std::get<4>(a) != std::get<4>(b))
            rule = QCoreApplication::translate("LabFile",
                                               "corrected or measured before raw, ideal or by load cell");
        else
            rule = QCoreApplication::translate("LabFile", "the first of equals");
        QStringList others;
        for (int k = 1; k < sorted.size(); ++k)
            others << describe_column(sorted[k], columns[sorted[k]]);
        warnings << QCoreApplication::translate(
                        "LabFile", "several columns could be %1: %2 is taken (%3); not taken: %4; %5 "
                                   "chooses another")
                        .arg(what, describe_column(sorted[0], columns[sorted[0]]), rule,
                             others.join(QStringLiteral(", ")), option);
    }
    return sorted[0];
}

// Why a column named HRR is not taken: its unit is one that no factor makes kW.
QString hrr_unit_refused(int c, const QVector<Column> &columns)
{
    return QCoreApplication::translate("LabFile",
                                       "%1 cannot be read as HRR: %2 is %3, which cannot become kW or kW/m²; "
                                       "--hrr-col names another column")
        .arg(describe_column(c, columns[c]), columns[c].unit, lab_unit_refusal(columns[c].unit));
}

// Builds n columns from lists that may be shorter than n: what a list does not reach stays empty.
// Names are dropped where has_header is false.
QVector<Column> make_columns(const QStringList &names, const QStringList &units,
                             const QStringList &descriptions, int n, bool has_header)
{
    QVector<Column> columns(n);
    for (int i = 0; i < n; ++i) {
        Column &c = columns[i];
        c.name = i < names.size() && has_header ? names[i] : QString();
        const QString description = i < descriptions.size() ? descriptions[i] : QString();
        c.unit = i < units.size() ? units[i] : QString();
        // A unit given in the units row comes first, then one written in the name, then one in the
        // description; each later source is asked only while the unit is still empty.
        if (c.unit.isEmpty())
            c.unit = unit_in_name(c.name);
        if (c.unit.isEmpty())
            c.unit = unit_in_name(description);
        c.text = (c.name + QLatin1Char(' ') + description).trimmed();
    }
    return columns;
}

// The choice step by step: the columns asked for, the candidates by name and unit, then the time,
// HRR and THR in turn.
class ColumnChooser {
public:
    // n_ and columns_ are computed from members set before them, and C++ initialises members in
    // the order of their declaration, so has_header_, n_ and columns_ must stay declared in that
    // order. With a header the wider of rows and names counts: rows of 3 fields under 5 names give
    // 5 columns.
    ColumnChooser(const QStringList &names, const QStringList &units, const QStringList &descriptions,
                  int width, const LabReadOptions &options, const QVector<bool> &holds_number) :
        options_(options),
        holds_number_(holds_number),
        has_header_(
            std::any_of(names.begin(), names.end(), [](const QString &name) { return !name.isEmpty(); })),
        n_(std::max(width, has_header_ ? static_cast<int>(names.size()) : 0)),
        columns_(make_columns(names, units, descriptions, n_, has_header_))
    {
    }

    // The order matters: sort_columns fills the candidate lists, choose_time narrows them to one
    // test and takes the time column out, and choose_thr looks up the family of the chosen HRR
    // column, so it needs a valid index. Where HRR fails, the choice goes back with its error and
    // without the last two steps.
    LabColumnChoice choose()
    {
        if (!resolve_asked())
            return choice_;
        if (!has_header_) {
            choose_without_header();
            return choice_;
        }
        sort_columns();
        choose_time();
        if (choose_hrr()) {
            choose_thr();
            choose_spr();
        }
        return choice_;
    }

private:
    LabUnitKind kind(int c) const { return lab_unit_kind(columns_[c].unit); }
    // A column beyond the end of holds_number_ is not taken as empty, since nothing is known of
    // it; it stays a candidate.
    bool empty(int c) const { return c < holds_number_.size() && !holds_number_[c]; }
    QString describe(int c) const { return describe_column(c, columns_[c]); }
    // Several tests side by side: each time column starts the columns of one test.
    int test_of(int c) const
    {
        // times_ is in column order, so the last one at or before c is its test. With times in
        // columns 0 and 3, column 2 belongs to 0 and column 4 to 3; a column left of the first
        // time gives -1.
        int test = -1;
        for (int t : times_) {
            if (t <= c)
                test = t;
        }
        return test;
    }

    bool resolve(const QString &asked, const char *what, int *target)
    {
        // An option not given is no failure: the target keeps its -1, which the later steps read
        // as "not asked".
        if (asked.isEmpty())
            return true;
        const Resolved r =
            resolve_column(asked, QCoreApplication::translate("LabFile", what), columns_, has_header_);
        // Written on success too, which clears the error: resolve_asked must stop at the first
        // failure, or the next column found would erase its message.
        choice_.error = r.error;
        *target = r.index;
        return r.error.isEmpty();
    }

    bool resolve_asked()
    {
        return resolve(options_.time_col, QT_TRANSLATE_NOOP("LabFile", "time"), &asked_time_) &&
               resolve(options_.hrr_col, "HRR", &asked_hrr_) && resolve(options_.thr_col, "THR", &asked_thr_);
    }

    // The window's layout, or the first two fields after a time column.
    void choose_without_header()
    {
        choice_.time = asked_time_;
        // Without options HRR is field 0 and THR field 1. With the time in field 0 they are 1 and
        // 2; with the time in field 1, HRR is 0 and THR skips over the time to 2.
        choice_.hrr = asked_hrr_ >= 0 ? asked_hrr_ : (choice_.time == 0 ? 1 : 0);
        if (asked_thr_ >= 0) {
            choice_.thr = asked_thr_;
        } else if (options_.thr_col.isEmpty() && asked_hrr_ < 0) {
            // Guessed just where neither HRR nor THR was asked for: beside an HRR column picked by
            // the user, the position of THR says nothing.
            choice_.thr = choice_.hrr + 1 == choice_.time ? choice_.hrr + 2 : choice_.hrr + 1;
        }
        // The positions above are set without regard to the width. A THR past the last field is
        // dropped quietly, but a missing HRR is an error: rows of one field, with that field asked
        // for as the time, leave none.
        if (choice_.hrr >= n_)
            choice_.hrr = -1;
        if (choice_.thr >= n_)
            choice_.thr = -1;
        if (choice_.hrr < 0)
            choice_.error =
                QCoreApplication::translate("LabFile", "no field is left for HRR: the rows have %1 field(s)")
                    .arg(n_);
    }

    // The columns whose names and units say time, HRR or THR; those named HRR in a unit that cannot
    // be one, and those that hold no number.
    void sort_columns()
    {
        // A request overrules the unit: the column is kept and the user warned, where the same
        // column unasked would go to unfit_.
        if (asked_hrr_ >= 0 && kind(asked_hrr_) == LabUnitKind::Other)
            choice_.warnings << QCoreApplication::translate(
                                    "LabFile", "%1 is read as HRR as asked, but %2 is %3, which cannot "
                                               "become kW or kW/m²: its values are drawn as they are")
                                    .arg(describe(asked_hrr_), columns_[asked_hrr_].unit,
                                         lab_unit_refusal(columns_[asked_hrr_].unit));
        for (int c = 0; c < n_; ++c) {
            const LabUnitKind k = kind(c);
            const Column &column = columns_[c];
            // Left out before any name is looked at, so an empty column is no candidate in the
            // lists below. The column asked for as HRR is exempt, as the user's word stands.
            if (empty(c) && c != asked_hrr_) {
                choice_.warnings << QCoreApplication::translate(
                                        "LabFile", "%1 holds no number in any row and is left out")
                                        .arg(describe(c));
                empties_ << c;
                continue;
            }
            // Kept for the error in choose_hrr, which can then say why a column named HRR was
            // refused. Its unit also keeps it out of hrrs_ below.
            if (looks_like_hrr(column.text) && k == LabUnitKind::Other)
                unfit_ << c;
            // Each column joins at most one of the four lists, the first whose name and unit both
            // fit; a missing unit fits each of them. The description may speak for the time just
            // where the column has no name, so that a named column whose description mentions time
            // is not mistaken for it.
            if ((looks_like_time(column.name) || (column.name.isEmpty() && looks_like_time(column.text))) &&
                (k == LabUnitKind::None || k == LabUnitKind::Time))
                times_ << c;
            else if (looks_like_hrr(column.text) &&
                     (k == LabUnitKind::None || k == LabUnitKind::Power || k == LabUnitKind::PowerPerArea))
                hrrs_ << c;
            else if (looks_like_thr(column.text) &&
                     (k == LabUnitKind::None || k == LabUnitKind::Energy || k == LabUnitKind::EnergyPerArea))
                thrs_ << c;
            else if (looks_like_spr(column.text) && (column.unit.isEmpty() || smoke_rate_unit(column.unit)))
                sprs_ << c;
        }
        // A time column counts as a test if an HRR candidate stands between it and the next time
        // column. Times in 0 and 1 with HRR in 2 make one test, that of column 1; times in 0 and 3
        // with HRR in 1 and 4 make two.
        for (int t : times_) {
            if (std::any_of(hrrs_.begin(), hrrs_.end(), [&](int h) { return test_of(h) == t; }))
                tests_ << t;
        }
    }

    // The candidates described for a message, without the one taken; taken = -1 leaves none out.
    QString others_than(const QVector<int> &candidates, int taken) const
    {
        QStringList others;
        for (int c : candidates) {
            if (c != taken)
                others << describe(c);
        }
        return others.join(QStringLiteral(", "));
    }

    void choose_time()
    {
        const bool side_by_side = tests_.size() > 1;
        if (asked_time_ >= 0) {
            choice_.time = asked_time_;
        } else if (side_by_side) {
            // An HRR column asked for brings the time column of its own test, so the two are not
            // mixed across tests. Where it stands left of every time column, or none was asked
            // for, the first test is read.
            choice_.time = asked_hrr_ >= 0 && test_of(asked_hrr_) >= 0 ? test_of(asked_hrr_) : tests_.first();
        } else if (!times_.isEmpty()) {
            // Elapsed seconds before a clock or a date.
            choice_.time = times_.first();
            // The first column with a unit of time, or with "elapsed" in its name or description,
            // replaces the leftmost one set above, which stays the fallback.
            for (int t : times_) {
                if (kind(t) == LabUnitKind::Time ||
                    columns_[t].text.contains(QLatin1String("elapsed"), Qt::CaseInsensitive)) {
                    choice_.time = t;
                    break;
                }
            }
            if (times_.size() > 1)
                choice_.warnings << QCoreApplication::translate(
                                        "LabFile",
                                        "several columns could be the time: %1 is taken; not taken: %2; "
                                        "--time-col chooses another")
                                        .arg(describe(choice_.time), others_than(times_, choice_.time));
        }
        if (side_by_side) {
            choice_.warnings << QCoreApplication::translate(
                                    "LabFile",
                                    "the file holds %1 tests side by side; the one timed by %2 is read, "
                                    "not those timed by %3; --time-col and --hrr-col choose another")
                                    .arg(tests_.size())
                                    .arg(describe(choice_.time), others_than(tests_, choice_.time));
            // Drops the HRR and THR candidates of the other tests, so that best_candidate cannot
            // pair this time with another test's curve. It must run after the time is settled and
            // before choose_hrr.
            const int test = test_of(choice_.time);
            auto outside = [&](int c) { return test_of(c) != test; };
            hrrs_.erase(std::remove_if(hrrs_.begin(), hrrs_.end(), outside), hrrs_.end());
            thrs_.erase(std::remove_if(thrs_.begin(), thrs_.end(), outside), thrs_.end());
        }
        // The user may have asked for a time column that the names put among the HRR or THR
        // candidates; one column must not serve twice.
        hrrs_.removeAll(choice_.time);
        thrs_.removeAll(choice_.time);
    }

    // False, with the error, where no column can be HRR.
    bool choose_hrr()
    {
        // From the surest source to the weakest. A column refused for its unit, or one left out as
        // empty, ends in an error that names it, so the guess by unit is reached only where there
        // is neither.
        if (asked_hrr_ >= 0) {
            choice_.hrr = asked_hrr_;
        } else if (!hrrs_.isEmpty()) {
            choice_.hrr = best_candidate(hrrs_, columns_, false, std::nullopt, QStringLiteral("HRR"),
                                         QStringLiteral("--hrr-col"), choice_.warnings);
        } else if (!unfit_.isEmpty()) {
            choice_.error = hrr_unit_refused(unfit_.first(), columns_);
        } else if (!empties_.isEmpty()) {
            choice_.error =
                QCoreApplication::translate(
                    "LabFile", "%1 holds no number in any row, and no other column's name says HRR")
                    .arg(describe(empties_.first()));
        } else {
            choose_hrr_by_unit();
        }
        // The error is empty on entry, as choose goes on only after resolve_asked succeeded, so
        // any text here comes from the branches above.
        return choice_.error.isEmpty();
    }

    // No name says HRR: only the one column in kW may be meant.
    void choose_hrr_by_unit()
    {
        // Exactly one column in a unit of power is taken, and with a warning. None, or two and
        // more, leave the choice to the user: the error lists every column with its number.
        QVector<int> power;
        for (int c = 0; c < n_; ++c) {
            if (c != choice_.time && !empty(c) &&
                (kind(c) == LabUnitKind::Power || kind(c) == LabUnitKind::PowerPerArea))
                power << c;
        }
        if (power.size() == 1) {
            choice_.hrr = power.first();
            choice_.warnings << QCoreApplication::translate(
                                    "LabFile",
                                    "no column's name says HRR; %1 is read as HRR, the only column "
                                    "in a unit of power; --hrr-col names another")
                                    .arg(describe(choice_.hrr));
        } else {
            choice_.error =
                QCoreApplication::translate(
                    "LabFile", "no column's name says HRR; the columns are: %1; name the HRR column "
                               "with --hrr-col (its header name or its number from 1)")
                    .arg(list_columns(columns_));
        }
    }

    // Of the same part of the test as the HRR column.
    void choose_thr()
    {
        if (asked_thr_ >= 0) {
            choice_.thr = asked_thr_;
            return;
        }
        if (!options_.thr_col.isEmpty())
            return;
        // A column asked for as HRR may also be named like a THR and stand among these candidates.
        thrs_.removeAll(choice_.hrr);
        const Family hrr_family = family_of(columns_[choice_.hrr].text, false);
        QVector<int> paired;
        for (int t : thrs_) {
            const Family f = family_of(columns_[t].text, true);
            // A plain HRR goes with a THR of any family, and a plain THR with any HRR. Otherwise
            // the families must be equal, so that the heat of one part of the test is not shown
            // beside the rate of another.
            if (hrr_family == Family::Plain || f == hrr_family || f == Family::Plain)
                paired << t;
        }
        // Candidates existed but each was of another family. The user is told, since THR will then
        // not be the column they see in the file.
        if (paired.isEmpty() && !thrs_.isEmpty())
            choice_.warnings << QCoreApplication::translate(
                                    "LabFile", "THR is computed from the HRR column: %1 belong(s) to another "
                                               "part of the test; --thr-col takes one all the same")
                                    .arg(others_than(thrs_, -1));
        // With nothing in paired this gives -1, no THR column. Passing hrr_family puts a THR of
        // the same family ahead of a plain one, whatever the order of the enum.
        choice_.thr = best_candidate(paired, columns_, true, hrr_family, QStringLiteral("THR"),
                                     QStringLiteral("--thr-col"), choice_.warnings);
    }

    // The smoke production rate itself before an average (SPR before SPR60s), then the first.
    void choose_spr()
    {
        // Columns already in use are taken out first, as an option can give any column another
        // role.
        sprs_.removeAll(choice_.time);
        sprs_.removeAll(choice_.hrr);
        sprs_.removeAll(choice_.thr);
        if (sprs_.isEmpty())
            return;
        // sprs_ is in column order, so this finds the leftmost plain one; where each is derived,
        // the leftmost of those is taken. No warning is given for the others.
        const auto plain =
            std::find_if(sprs_.begin(), sprs_.end(), [&](int c) { return !derived_name(columns_[c].name); });
        choice_.spr = plain != sprs_.end() ? *plain : sprs_.first();
    }

    static bool smoke_rate_unit(const QString &unit)
    {
        // Case, spaces and the superscript two are evened out first, so "m² / s" and "M2/s" both
        // become "m2/s". A unit in any other spelling keeps its column out of sprs_.
        QString u = unit.toLower().remove(QLatin1Char(' '));
        u.replace(QStringLiteral("²"), QStringLiteral("2"));
        return u == QLatin1String("m2/s") || u == QLatin1String("m2s-1") || u == QLatin1String("m^2/s");
    }

    // Held by reference, not copied: the caller's options and flags must outlive the chooser.
    const LabReadOptions &options_;
    const QVector<bool> &holds_number_;
    const bool has_header_;
    const int n_;
    const QVector<Column> columns_;
    // -1 until resolve finds the column asked for.
    int asked_time_ = -1, asked_hrr_ = -1, asked_thr_ = -1;
    // Filled by sort_columns in ascending column order, which test_of and each use of first() rely
    // on.
    QVector<int> times_, hrrs_, thrs_, sprs_, unfit_, empties_;
    QVector<int> tests_; // the time columns of tests side by side, each with an HRR column
    LabColumnChoice choice_;
};

} // namespace

LabColumnChoice choose_lab_columns(const QStringList &names, const QStringList &units,
                                   const QStringList &descriptions, int width, const LabReadOptions &options,
                                   const QVector<bool> &holds_number)
{
    // The chooser is a temporary that lives to the end of this statement, so its references to the
    // arguments stay valid, and each call starts with empty lists. The caller has to look at the
    // error of the result before using its columns.
    return ColumnChooser(names, units, descriptions, width, options, holds_number).choose();
}

} // namespace velastra
