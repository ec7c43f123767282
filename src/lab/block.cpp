// Header block: where the numbers stand and what the rows above them say (names, units,
// descriptions), read on past blank lines and repeated headers.

#include "lab/labinternal.h"

#include <QSet>

#include <algorithm>
#include <tuple>

namespace velastra {

using namespace lab_detail;

namespace {

// A row of units: each cell a known unit, in brackets, or, beside mostly known ones, one that looks
// like a unit (a logger's "mol/mol" or "V/V" among "s, K, W").
bool is_units_row(const QVector<QStringView> &fields)
{
    static const QRegularExpression unit_like(QStringLiteral(R"(^[^\d\s]?[^\s]{0,9}$)"));
    int known = 0, like = 0;
    for (QStringView field : fields) {
        if (field.isEmpty())
            continue;
        const QString text = field.toString();
        const bool bracketed =
            (text.startsWith('[') && text.endsWith(']')) || (text.startsWith('(') && text.endsWith(')'));
        if (bracketed || text == QLatin1String("-") || lab_unit_kind(text) != LabUnitKind::None)
            ++known;
        else if (unit_like.match(text).hasMatch() && cell_kind(field) == Cell::Text)
            ++like;
        else
            return false;
    }
    return known > 0 && (like == 0 || known >= 2 * like);
}

// What the reader knows of each record before it looks for the numbers.
struct RecordKinds {
    QVector<RowKind> kinds;
    QVector<int> texts, numbers;
};

// A run of rows of numbers: [first, end), score rows of numbers in it.
struct Run {
    int first, end, score;
};

// The runs of rows of numbers. Rows of gaps and damaged rows belong to a run, and so does a lone
// line of remarks or junk between two rows of it; a blank line or a row of names ends it.
QVector<Run> number_runs(const QVector<QStringView> &records, const LabLayout &layout, const RecordKinds &rk)
{
    const QVector<RowKind> &kinds = rk.kinds;
    const int n = static_cast<int>(records.size());
    QVector<QStringView> fields;
    auto names_nowhere = [&](int row) {
        split_lab_fields(records[row], layout.delimiter, fields);
        return name_score(fields) == 0;
    };
    QVector<Run> runs;
    for (int i = 0; i < n;) {
        if (kinds[i] != RowKind::Numbers && kinds[i] != RowKind::Gaps) {
            ++i;
            continue;
        }
        int score = 0, end = i, j = i;
        for (; j < n; ++j) {
            const RowKind k = kinds[j];
            if (k == RowKind::Numbers || k == RowKind::Gaps) {
                score += k == RowKind::Numbers;
                end = j + 1;
            } else if (!(k == RowKind::Text && j > i && j + 1 < n &&
                         (kinds[j + 1] == RowKind::Numbers || kinds[j + 1] == RowKind::Gaps) &&
                         (rk.texts[j] <= 1 || names_nowhere(j)))) {
                break;
            }
        }
        runs.append({i, end, score});
        i = std::max(j, i + 1);
    }
    return runs;
}

// The block of a run of numbers with the rows above it: names, units (above or under the names),
// Names over columns of numbers ("Time,25,50,70") make a row of numbers of their own: a first row
// with a known name where most rows below hold numbers names the columns. The last such row of the
// run's first, or -1.
int names_over_numbers(const QVector<QStringView> &records, const LabLayout &layout, const Run &run)
{
    QVector<QStringView> fields, below;
    int names_row = -1;
    for (int k = run.first; k < std::min(run.first + 4, run.end - 1); ++k) {
        split_lab_fields(records[k], layout.delimiter, fields);
        bool names = false;
        for (int c = 0; c < fields.size() && !names; ++c) {
            if (cell_kind(fields[c]) != Cell::Text)
                continue;
            int numbers = 0, rows = 0;
            for (int r = k + 1; r < std::min(k + 7, run.end); ++r, ++rows) {
                split_lab_fields(records[r], layout.delimiter, below);
                const Cell kind = c < below.size() ? cell_kind(below[c]) : Cell::Empty;
                numbers += kind == Cell::Number || kind == Cell::Clock;
            }
            names = rows > 0 && numbers * 2 > rows;
        }
        if (!names || name_score(fields) == 0)
            break;
        names_row = k;
    }
    return names_row;
}

// The rows above the numbers, up to a blank line or eight of them, split into fields.
struct RowsAbove {
    int top = 0; // record of the first
    QVector<QVector<QStringView>> rows;
    QVector<bool> units; // per row: a row of units
};

RowsAbove rows_above(const QVector<QStringView> &records, const LabLayout &layout,
                     const QVector<RowKind> &kinds, int first, int names_row)
{
    RowsAbove above;
    above.top = first;
    while (above.top > 0 && first - above.top < 8 && kinds[above.top - 1] != RowKind::Empty)
        --above.top;
    QVector<QStringView> fields;
    for (int r = above.top; r < first; ++r) {
        split_lab_fields(records[r], layout.delimiter, fields);
        above.rows.append(fields);
        above.units.append(r != names_row && is_units_row(fields));
    }
    return above;
}

// The row that names the columns: as wide as the rows of numbers, with the most known names; of
// several, the first (a logger's descriptions come under its names), and without any known name the
// nearest. A record, or -1.
int names_row_above(const QVector<QStringView> &records, const LabLayout &layout, const RowsAbove &above,
                    int first, int end)
{
    QVector<QStringView> fields;
    int width = 0;
    for (int r = first; r < std::min(first + 20, end); ++r) {
        split_lab_fields(records[r], layout.delimiter, fields);
        width = std::max(width, static_cast<int>(fields.size()));
    }
    int best = -1;
    std::tuple<int, int, int> best_key{-1, -1, 0};
    for (int r = 0; r < above.rows.size(); ++r) {
        if (above.units[r])
            continue;
        const QVector<QStringView> &row = above.rows[r];
        const int filled = static_cast<int>(
            std::count_if(row.begin(), row.end(), [](QStringView f) { return !f.isEmpty(); }));
        if (filled == 0 || filled < std::min(2, width))
            continue;
        const int score = name_score(row);
        const std::tuple<int, int, int> key{row.size() >= width - 1 ? 1 : 0, score, score > 0 ? -r : r};
        if (key > best_key) {
            best_key = key;
            best = r;
        }
    }
    return best >= 0 ? above.top + best : -1;
}

// The row of units nearest the names (above or under them), or -1.
int units_row_near(const RowsAbove &above, int names_row, int first)
{
    const int anchor = names_row >= 0 ? names_row : first;
    for (int d = 1; d < 8; ++d) {
        for (const int r : {anchor + d, anchor - d}) {
            if (r >= above.top && r < first && above.units[r - above.top])
                return r;
        }
    }
    return -1;
}

QStringList cells(const QVector<QStringView> &row)
{
    QStringList list;
    for (QStringView field : row)
        list << lab_field_text(field);
    return list;
}

// The names, the descriptions under them and the units into the block.
void take_header(LabBlock &block, const QVector<QStringView> &records, const LabLayout &layout,
                 const RowsAbove &above, int names_row, int units_row)
{
    const int top = above.top, first = block.first;
    if (names_row >= 0) {
        if (names_row >= top) {
            block.names = cells(above.rows[names_row - top]);
        } else {
            QVector<QStringView> fields;
            split_lab_fields(records[names_row], layout.delimiter, fields);
            block.names = cells(fields);
        }
        block.has_header = std::any_of(block.names.begin(), block.names.end(),
                                       [](const QString &name) { return !name.isEmpty(); });
        for (int r = std::max(names_row + 1, top); r < first; ++r) {
            if (r == units_row || above.units[r - top])
                continue;
            const QStringList description = cells(above.rows[r - top]);
            for (int c = 0; c < description.size(); ++c) {
                while (block.descriptions.size() <= c)
                    block.descriptions << QString();
                if (!description[c].isEmpty())
                    block.descriptions[c] =
                        (block.descriptions[c] + QLatin1Char(' ') + description[c]).trimmed();
            }
        }
    }
    if (units_row >= 0) {
        for (const QString &unit : cells(above.rows[units_row - top]))
            block.units << strip_brackets(unit);
    }
}

// The block of a run of numbers with the rows above it: names, units (above or under the names),
// descriptions, channel ids.
LabBlock block_of_run(const QVector<QStringView> &records, const LabLayout &layout,
                      const QVector<RowKind> &kinds, const Run &run)
{
    LabBlock block;
    int names_row = names_over_numbers(records, layout, run);
    block.first = names_row >= 0 ? names_row + 1 : run.first;
    block.end = run.end;
    const RowsAbove above = rows_above(records, layout, kinds, block.first, names_row);
    if (names_row < 0)
        names_row = names_row_above(records, layout, above, block.first, block.end);
    take_header(block, records, layout, above, names_row, units_row_near(above, names_row, block.first));
    return block;
}

bool known_names(const LabBlock &block)
{
    return block.has_header && std::any_of(block.names.begin(), block.names.end(), [](const QString &name) {
               return looks_like_time(name) || looks_like_hrr(name) || looks_like_thr(name) ||
                      looks_like_quantity(name);
           });
}

// The fields and the numbers of the widest of a run's first rows: what "the same columns" compares.
std::pair<int, int> run_shape(const QVector<QStringView> &records, const LabLayout &layout,
                              const RecordKinds &rk, int first, int end)
{
    std::pair<int, int> shape{0, 0};
    QVector<QStringView> fields;
    for (int r = first, seen = 0; r < end && seen < 20; ++r) {
        if (rk.kinds[r] != RowKind::Numbers)
            continue;
        split_lab_fields(records[r], layout.delimiter, fields);
        shape = std::max(shape, std::pair<int, int>{static_cast<int>(fields.size()), rk.numbers[r]});
        ++seen;
    }
    return shape;
}

// Reads the block on past blank lines and repeated header rows (a logger that writes its header
// again, files joined) where rows of the same columns follow; in the window's own layout the data
// end at the first empty line, as the window reads them. Where rows of numbers follow that are not
// read, the block says where.
void read_on(LabBlock &block, const QVector<QStringView> &records, const LabLayout &layout,
             const RecordKinds &rk, const QVector<Run> &runs, bool window)
{
    const int n = static_cast<int>(records.size());
    QVector<int> run_at(n, -1);
    for (int k = 0; k < runs.size(); ++k)
        run_at[runs[k].first] = k;
    QSet<QStringView> above;
    for (int r = 0; r < block.first; ++r) {
        if (rk.kinds[r] != RowKind::Empty)
            above.insert(records[r].trimmed());
    }
    const auto shape = run_shape(records, layout, rk, block.first, block.end);
    int r = block.end;
    for (;;) {
        const int gap = r;
        if (window) {
            while (r < n && !records[r].isEmpty() && run_at[r] < 0)
                ++r;
        } else {
            while (r < n && (rk.kinds[r] == RowKind::Empty || above.contains(records[r].trimmed())))
                ++r;
        }
        if (r >= n || run_at[r] < 0 || r == gap)
            break;
        const Run &next = runs[run_at[r]];
        if (!window && run_shape(records, layout, rk, next.first, next.end) != shape)
            break;
        for (int k = gap; k < r && !window; ++k)
            block.skipped.append(k);
        if (!window)
            block.resumes.append(r);
        block.end = next.end;
        r = next.end;
    }
    for (; r < n; ++r) {
        if (rk.kinds[r] != RowKind::Numbers)
            continue;
        if (block.rows_after++ == 0)
            block.first_after = r;
    }
    if (block.rows_after > 0)
        block.stop = block.end;
}

RecordKinds record_kinds(const QVector<QStringView> &records, const LabLayout &layout)
{
    const int n = static_cast<int>(records.size());
    RecordKinds rk;
    rk.kinds.resize(n);
    rk.texts.resize(n);
    rk.numbers.resize(n);
    QVector<QStringView> fields;
    for (int i = 0; i < n; ++i) {
        split_lab_fields(records[i], layout.delimiter, fields);
        rk.kinds[i] = row_kind(fields, &rk.texts[i], &rk.numbers[i]);
    }
    return rk;
}

// The run whose block is the data's, given the largest (best): a later run is never taken without
// its header. Where the largest has none, an earlier one with names over it is the data's, or, in a
// file that starts with numbers, the first; where it has one, the first run under the same header.
int run_of_data(const QVector<QStringView> &records, const LabLayout &layout, const RecordKinds &rk,
                const QVector<Run> &runs, int best, LabBlock &block)
{
    auto may_have_header = [&](int k) {
        return runs[k].first > 0 && rk.kinds[runs[k].first - 1] == RowKind::Text;
    };
    block = block_of_run(records, layout, rk.kinds, runs[best]);
    if (known_names(block)) {
        for (int k = 0; k < best; ++k) {
            if (!may_have_header(k))
                continue;
            LabBlock earlier = block_of_run(records, layout, rk.kinds, runs[k]);
            if (earlier.names == block.names && earlier.units == block.units) {
                block = earlier;
                return k;
            }
        }
        return best;
    }
    for (int k = best - 1; k >= 0; --k) {
        if (!may_have_header(k))
            continue;
        LabBlock earlier = block_of_run(records, layout, rk.kinds, runs[k]);
        if (known_names(earlier)) {
            block = earlier;
            return k;
        }
    }
    if (best > 0 && runs[0].first == 0 && rk.texts[0] == 0 && runs[0].score > 0) {
        block = block_of_run(records, layout, rk.kinds, runs[0]);
        return 0;
    }
    return best;
}

} // namespace

LabBlock find_lab_block(const QVector<QStringView> &records, const LabLayout &layout)
{
    const RecordKinds rk = record_kinds(records, layout);
    // The block of numbers: the run with the most rows of numbers, under its header.
    const QVector<Run> runs = number_runs(records, layout, rk);
    int best = -1;
    for (int k = 0; k < runs.size(); ++k) {
        if (runs[k].score > 0 && (best < 0 || runs[k].score > runs[best].score))
            best = k;
    }
    if (best < 0)
        return LabBlock();
    LabBlock block;
    const int chosen = run_of_data(records, layout, rk, runs, best, block);
    const bool window = runs[chosen].first == 0 && rk.texts[0] == 0 && !block.has_header;
    block.window_rule = window;
    read_on(block, records, layout, rk, runs, window);
    return block;
}

} // namespace velastra
