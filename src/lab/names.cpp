// What a column's name says: time, HRR, THR or another quantity, in the languages of the exports.

#include "lab/labinternal.h"

namespace velastra::lab_detail {

// The text is read as UTF-8 because the patterns hold umlauts, accents and Chinese characters.
// Ignoring case also makes [^a-z] exclude capitals, which the word boundaries written that way
// below depend on.
QRegularExpression pattern(const char *text)
{
    return QRegularExpression(QString::fromUtf8(text), QRegularExpression::CaseInsensitiveOption |
                                                           QRegularExpression::UseUnicodePropertiesOption);
}

// "hrr" counts anywhere in the name, so "HRRPUA" matches, while "rhr" must not touch other
// letters. The functions below for THR, SPR and time ask this one first, so widening the pattern
// takes names away from them.
bool looks_like_hrr(const QString &name)
{
    static const QRegularExpression re = pattern(
        R"(hrr|(^|[^a-z])rhr([^a-z]|$)|heat[ -]?release[ -]?rate|rate of heat release|wärmefreisetzungsrate|)"
        R"(d[ée]bit calorifique|taux de d[ée]gagement de chaleur|热释放速率|热释放率|放热速率|热释放功率)");
    return re.match(name).hasMatch();
}

// HRR has precedence: a name that mentions both quantities is not taken as THR.
bool looks_like_thr(const QString &name)
{
    static const QRegularExpression re =
        pattern(R"((^|[^a-z])thr([^a-z]|$)|total heat release|gesamtwärme|freigesetzte wärme|)"
                R"(d[ée]gagement total de chaleur|chaleur totale|总热释放|总放热|累计热释放)");
    return !looks_like_hrr(name) && re.match(name).hasMatch();
}

bool looks_like_spr(const QString &name)
{
    static const QRegularExpression re =
        pattern(R"((^|[^a-z])spr([^a-z]|$)|smoke production rate|rauchentwicklungsrate|)"
                R"(d[ée]bit de fum[ée]e|产烟速率|产烟率|烟气生成速率)");
    return !looks_like_hrr(name) && re.match(name).hasMatch();
}

// A bare "t" counts only at the start of the name and with no letter after it, so "t (s)" is a
// time and "Temp" is not. A name such as "Time to peak HRR" is refused because it speaks of HRR.
bool looks_like_time(const QString &name)
{
    static const QRegularExpression re = pattern(
        R"((^|[^a-z])(time|zeit|temps|tiempo|tijd|tempo|czas|elapsed|timestamp)([^a-z]|$)|^t([^a-z]|$)|)"
        R"(时间|時間|时刻)");
    return !looks_like_hrr(name) && !looks_like_thr(name) && re.match(name).hasMatch();
}

// Unlike the checks above, this one excludes nothing and overlaps with them; it tells that a cell
// names some measured quantity, not which one.
bool looks_like_quantity(const QString &name)
{
    static const QRegularExpression re =
        pattern(R"((^|[^a-z])(mass|masse|mlr|temp|temperature|o2|co2|co|flow|spr|tsp|smoke|flux|pressure|)"
                R"(mass loss|hrrpua|q)([^a-z]|$)|质量|温度|烟)");
    return re.match(name).hasMatch();
}

// Drops one bracketed part at the very end, usually the unit, and lowers the case: "HRR (kW)"
// becomes "hrr", but "HRR (avg) [kW]" keeps its "(avg)".
QString bare_name(const QString &name)
{
    static const QRegularExpression brackets(QStringLiteral(R"(\s*[\(\[（][^\(\)\[\]（）]*[\)\]）]\s*$)"));
    QString bare = name;
    bare.remove(brackets);
    return bare.trimmed().toLower();
}

// Counts the cells that hold a known name. A cell that fits several checks still adds one, so the
// score can't exceed the number of fields.
int name_score(const QVector<QStringView> &fields)
{
    int score = 0;
    for (QStringView field : fields) {
        const QString name = field.toString();
        if (looks_like_time(name) || looks_like_hrr(name) || looks_like_thr(name) ||
            looks_like_quantity(name))
            ++score;
    }
    return score;
}

Family family_of(const QString &text, bool thr)
{
    static const QRegularExpression thr_words = pattern(R"(total heat released?|总热释放量?|总放热量?)");
    // Exports also name the specimen's columns by the word's first four letters, standing alone.
    static const QRegularExpression specimen = pattern(
        R"(specimen|sample|product|probe|prüfling|produit|[ée]prouvette|[ée]chantillon|试样|样品|产品|(^|[^a-z])spec([^a-z]|$))");
    static const QRegularExpression burner = pattern(R"(burner|brenner|br[ûu]leur|燃烧器|propane)");
    static const QRegularExpression total = pattern(R"((^|[^a-z])(total|gesamt|tot)([^a-z]|$)|总)");
    static const QRegularExpression part =
        pattern(R"((^|[^a-z])(conv|rad|radi)([^a-z]|$)|convect|radiat|radiant|konvekt|strahlung|对流|辐射)");
    // In "Total heat release" the word "total" belongs to the quantity and says nothing about the
    // family. With the phrase removed the name ends up as Plain instead of Total.
    QString t = text;
    if (thr)
        t.remove(thr_words);
    // The first match wins, so the order is part of the result: "Total convective HRR" is a Part,
    // and a name with both "specimen" and "total" is a Total.
    if (part.match(t).hasMatch())
        return Family::Part;
    if (total.match(t).hasMatch())
        return Family::Total;
    if (specimen.match(t).hasMatch())
        return Family::Specimen;
    if (burner.match(t).hasMatch())
        return Family::Burner;
    return Family::Plain;
}

// The whole bare name must equal an entry, so "HRR (kW)" passes and "HRR specimen" doesn't.
// Entries must be in lower case, since bare_name lowers the name and the comparison is
// case-sensitive.
bool exact_name(const QString &name, bool thr)
{
    static const QStringList hrr{"hrr",
                                 "rhr",
                                 "hrrpua",
                                 "heat release rate",
                                 "rate of heat release",
                                 "热释放速率",
                                 "热释放率",
                                 "wärmefreisetzungsrate",
                                 "débit calorifique"};
    static const QStringList thr_names{"thr",      "total heat release", "total heat released",
                                       "总热释放", "总热释放量",         "总放热量"};
    return (thr ? thr_names : hrr).contains(bare_name(name));
}

// Finds averages, peaks and names with a window, such as "HRR 60" or "HRR 30 s". Closing brackets
// are cut off first, so digits in a unit there have no effect.
bool derived_name(const QString &name)
{
    static const QRegularExpression re =
        pattern(R"((hrr|thr)\s*\d+|\d+\s*s([^a-z]|$)|avg|average|mean|smooth|moving|rolling|peak|max)");
    return re.match(bare_name(name)).hasMatch();
}

// 0: corrected, measured, by oxygen; 2: raw, ideal, by load cell; 1 otherwise.
int quality_of(const QString &text)
{
    static const QRegularExpression worse = pattern(
        R"(uncorr|(^|[^a-z])raw([^a-z]|$)|ideal|theoret|nominal|calculated|estimat|load ?cell|mass[ -]?loss|(^|[^a-z])mlr([^a-z]|$)|(^|[^a-z])roh([^a-z]|$))");
    static const QRegularExpression better =
        pattern(R"(corr|actual|measured|oxygen|(^|[^a-z])(o2|oc)([^a-z]|$)|耗氧|修正|gemessen|mesur)");
    // This test must come first: "uncorrected" also contains "corr" and would otherwise be rated
    // 0.
    if (worse.match(text).hasMatch())
        return 2;
    return better.match(text).hasMatch() ? 0 : 1;
}

} // namespace velastra::lab_detail
