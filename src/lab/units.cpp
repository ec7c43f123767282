// Units: what a unit says, its factor to seconds, kW or MJ, and the chosen columns converted.

#include "lab/labinternal.h"

#include <QCoreApplication>

namespace velastra {

using namespace lab_detail;

namespace {

// A unit in one spelling: lower case, without spaces, "kW m-2", "kW·m⁻²" and "kW m^-2" as "kw/m2".
QString normal_unit(const QString &unit)
{
    // Superscripts, "^" and "**" go first, so that the pattern below has only one form of a power
    // to find: "m⁻²", "m^-2" and "m**-2" all arrive as "m-2".
    QString u = strip_brackets(unit).toLower();
    u.replace(QStringLiteral("⁻"), QStringLiteral("-"))
        .replace(QStringLiteral("¹"), QStringLiteral("1"))
        .replace(QStringLiteral("²"), QStringLiteral("2"))
        .replace(QStringLiteral("³"), QStringLiteral("3"));
    u.replace(QStringLiteral("^"), QString()).replace(QStringLiteral("**"), QString());
    // Factors with a negative power divide: "m-2" is "/m2", "s-1" is "/s".
    static const QRegularExpression inverse(QStringLiteral(R"([\s·⋅*]*([a-z]+)-([1-3]))"));
    // Copies the text between the matches and writes each match as a division: "g s-1 m-2" becomes
    // "g/s/m2".
    QString divided;
    qsizetype at = 0;
    for (auto it = inverse.globalMatch(u); it.hasNext();) {
        const auto m = it.next();
        // Nothing stands before the unit to be divided, so the text stays as it is: "m-1" is
        // listed in that form in lab_unit_refusal.
        if (m.capturedStart() == 0)
            return u.remove(QLatin1Char(' '));
        divided += u.mid(at, m.capturedStart() - at) + QLatin1Char('/') + m.captured(1) +
                   (m.captured(2) == QLatin1String("1") ? QString() : m.captured(2));
        at = m.capturedEnd();
    }
    divided += u.mid(at);
    divided.remove(QLatin1Char(' '));
    return divided;
}

} // namespace

// Looks the normalised unit up in fixed lists by exact match. Other is a unit that is known but
// cannot be used, None an empty or unknown one; unit_in_name relies on that difference to tell a
// unit from a remark in brackets.
LabUnitKind lab_unit_kind(const QString &unit)
{
    const QString u = normal_unit(unit);
    if (u.isEmpty())
        return LabUnitKind::None;
    // Entries have to be spelled as normal_unit leaves them, in lower case, without spaces and
    // with plain digits, or they never match. A new unit of minutes or hours also needs its factor
    // in lab_unit_scale, which falls back to 1.
    static const QStringList time{"s",    "sec",      "secs",   "second",     "seconds", "ms",
                                  "min",  "mins",     "minute", "minutes",    "h",       "hr",
                                  "hrs",  "hour",     "hours",  "秒",         "分",      "分钟",
                                  "小时", "hh:mm:ss", "mm:ss",  "hh:mm:ss.s", "mm:ss.s"};
    static const QStringList power{"w", "kw", "mw", "gw"};
    static const QStringList power_area{"w/m2", "kw/m2", "mw/m2"};
    static const QStringList energy{"j", "kj", "mj", "gj", "kwh"};
    static const QStringList energy_area{"j/m2", "kj/m2", "mj/m2"};
    if (time.contains(u))
        return LabUnitKind::Time;
    if (power.contains(u))
        return LabUnitKind::Power;
    if (power_area.contains(u))
        return LabUnitKind::PowerPerArea;
    if (energy.contains(u))
        return LabUnitKind::Energy;
    if (energy_area.contains(u))
        return LabUnitKind::EnergyPerArea;
    if (!lab_unit_refusal(unit).isEmpty())
        return LabUnitKind::Other;
    return LabUnitKind::None;
}

// Says in words why a unit cannot be used. The result is empty for usable units and for unknown
// ones alike, so an empty text alone does not mean that the unit is accepted.
QString lab_unit_refusal(const QString &unit)
{
    const QString u = normal_unit(unit);
    // Power or energy by mass, volume or time. "kw/m2" does not match, as m2 is not among the
    // divisors.
    static const QRegularExpression power_per = pattern(R"(^(w|kw|mw|j|kj|mj)/(g|kg|mg|m3|l|cm3|s)$)");
    if (const auto m = power_per.match(u); m.hasMatch()) {
        const QString by = m.captured(2);
        if (by == QLatin1String("s"))
            return QCoreApplication::translate("LabFile", "a change per second");
        // Seconds are dealt with above, so a divisor ending in "g" is g, kg or mg, and what
        // remains (m3, l, cm3) is a volume.
        return by.endsWith(QLatin1Char('g')) ? QCoreApplication::translate("LabFile", "a value per mass")
                                             : QCoreApplication::translate("LabFile", "a value per volume");
    }
    static const QStringList temperature{"°c", "c", "k", "°f", "℃", "degc", "degk", "deg"};
    static const QStringList fraction{"%",   "ppm",     "vol%", "%vol", "vol-%",  "mol%",
                                      "g/g", "mol/mol", "v/v",  "-",    "ppm(v)", "%/s"};
    // Only the exact text counts, so the same flux is listed once per spelling: "g m-2 s-1"
    // arrives as "g/m2/s", "g s-1 m-2" as "g/s/m2".
    static const QStringList flow{"g/s", "kg/s", "mg/s",     "m3/s",  "nm3/s",  "l/min",  "lpm",
                                  "l/s", "m2/s", "g/(s·m2)", "g/sm2", "g/s/m2", "g/m2/s", "kg/m2/s"};
    static const QStringList other{
        "g",    "kg",    "mg",    "m",     "m2",   "m3",    "mm",  "cm", "m/s",  "1/m",     "m-1",
        "pa",   "kpa",   "mbar",  "bar",   "v",    "mv",    "a",   "ma", "mol",  "lux",     "db",
        "g/m2", "kg/m2", "m2/kg", "kg/m3", "g/m3", "mg/m3", "ohm", "ω",  "w/mk", "w/(m·k)", "kw/m2k"};
    if (temperature.contains(u))
        return QCoreApplication::translate("LabFile", "a temperature");
    if (fraction.contains(u))
        return QCoreApplication::translate("LabFile", "a fraction or concentration");
    if (flow.contains(u))
        return QCoreApplication::translate("LabFile", "a flow");
    if (other.contains(u))
        return QCoreApplication::translate("LabFile", "no unit of power");
    return QString();
}

// The factor a value is multiplied by to get seconds, kW or MJ. 500 W gives 0.5 kW and 2 kWh give
// 7.2 MJ; units of no usable kind give 1, which leaves the value alone.
double lab_unit_scale(const QString &unit)
{
    // The part before the slash is enough, since the area is m² throughout: "w/m2" and "w" share
    // the factor 1e-3.
    const QString head = normal_unit(unit).section(QLatin1Char('/'), 0, 0);
    switch (lab_unit_kind(unit)) {
    case LabUnitKind::Time:
        if (head == QLatin1String("ms"))
            return 1e-3;
        if (head.startsWith(QLatin1String("min")) || head.startsWith(QStringLiteral("分")))
            return 60;
        // "hh:mm:ss" starts with an h too, but is a clock format whose cells are read as seconds,
        // so the colon keeps it from the factor 3600.
        if (head.startsWith('h') && !head.contains(':'))
            return 3600;
        if (head == QStringLiteral("小时"))
            return 3600;
        return 1;
    case LabUnitKind::Power:
    case LabUnitKind::PowerPerArea: // to kW
        return head == QLatin1String("w")    ? 1e-3
               : head == QLatin1String("mw") ? 1e3
               : head == QLatin1String("gw") ? 1e6
                                             : 1;
    case LabUnitKind::Energy:
    case LabUnitKind::EnergyPerArea: // to MJ
        return head == QLatin1String("j")     ? 1e-6
               : head == QLatin1String("kj")  ? 1e-3
               : head == QLatin1String("gj")  ? 1e3
               : head == QLatin1String("kwh") ? 3.6
                                              : 1;
    default:
        return 1;
    }
}

namespace lab_detail {

// Takes the last pair of brackets, which has to end the name: "HRR (kW/m²)" gives "kW/m²". A
// remark such as "(corrected)" gives nothing, while "(°C)" is returned, as its kind is Other and
// not None.
QString unit_in_name(const QString &name)
{
    static const QRegularExpression brackets(QStringLiteral(R"([\(\[（]([^\(\)\[\]（）]+)[\)\]）]\s*$)"));
    const auto match = brackets.match(name);
    if (!match.hasMatch())
        return QString();
    const QString unit = match.captured(1).trimmed();
    return lab_unit_kind(unit) == LabUnitKind::None ? QString() : unit;
}

// Removes one outer pair at most, with the spaces around and inside it: "[ kW ]" becomes "kW".
QString strip_brackets(QString text)
{
    text = text.trimmed();
    if (text.size() >= 2 && (text.startsWith('[') || text.startsWith('(')) &&
        (text.endsWith(']') || text.endsWith(')')))
        text = text.mid(1, text.size() - 2).trimmed();
    return text;
}

// The name without its unit in brackets, in lower case: what an exact match compares.
LabColumn make_column(int index, const LabBlock &block)
{
    LabColumn c;
    c.index = index;
    // A negative index stands for a column that was not chosen. It is kept, as read_lab_values
    // computes THR where the index of thr_col is below 0.
    if (index < 0)
        return c;
    if (block.has_header && index < block.names.size())
        c.name = block.names[index];
    if (index < block.descriptions.size())
        c.description = block.descriptions[index];
    // The units row wins and is taken as written, even if the unit is unknown. The brackets of the
    // name and then of the description are asked only where that row has nothing, and count only
    // if they hold a known unit.
    if (index < block.units.size() && !block.units[index].isEmpty())
        c.file_unit = block.units[index];
    else if (!unit_in_name(c.name).isEmpty())
        c.file_unit = unit_in_name(c.name);
    else
        c.file_unit = unit_in_name(c.description);
    // file_unit stays what the file says; unit is the label of the values after scaling, which
    // convert_units may change.
    c.unit = c.file_unit;
    return c;
}

// Sets factors and labels but touches no values: RowReader multiplies each cell while it reads, so
// this has to run before read_lab_values, which is given the returned time factor.
double convert_units(LabData &data)
{
    // Time to seconds, HRR to kW (kW/m²), THR to MJ (MJ/m²).
    const LabUnitKind time_kind = lab_unit_kind(data.time_col.file_unit);
    // The kind is checked because lab_unit_scale would also return a factor for a unit of power or
    // energy. A time column without a unit counts as seconds.
    const double time_scale = time_kind == LabUnitKind::Time ? lab_unit_scale(data.time_col.file_unit) : 1;
    // With a factor of 1 the file's own spelling, such as "sec" or "hh:mm:ss", stays as the label.
    if (time_kind == LabUnitKind::Time && time_scale != 1)
        data.time_col.unit = QStringLiteral("s");
    const LabUnitKind hrr_kind = lab_unit_kind(data.hrr_col.file_unit);
    // The name can tell what the unit does not: a column "hrrpua" in "W" is labelled "kW/m²".
    // compute_thr uses the same flag to choose between MJ and MJ/m².
    static const QRegularExpression per_area = pattern(R"(pua|per (unit )?area|/m2|/m²)");
    data.per_area = hrr_kind == LabUnitKind::PowerPerArea || per_area.match(data.hrr_col.name).hasMatch();
    if (hrr_kind == LabUnitKind::Power || hrr_kind == LabUnitKind::PowerPerArea) {
        data.hrr_col.scale = lab_unit_scale(data.hrr_col.file_unit);
        if (data.hrr_col.scale != 1)
            data.hrr_col.unit = data.per_area ? QStringLiteral("kW/m²") : QStringLiteral("kW");
    }
    // The label of a THR column from the file follows its own unit, not per_area.
    const LabUnitKind thr_kind = lab_unit_kind(data.thr_col.file_unit);
    if (thr_kind == LabUnitKind::Energy || thr_kind == LabUnitKind::EnergyPerArea) {
        data.thr_col.scale = lab_unit_scale(data.thr_col.file_unit);
        if (data.thr_col.scale != 1)
            data.thr_col.unit =
                thr_kind == LabUnitKind::EnergyPerArea ? QStringLiteral("MJ/m²") : QStringLiteral("MJ");
    }
    return time_scale;
}

} // namespace lab_detail

} // namespace velastra
