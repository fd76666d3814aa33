#include "results/printedtexts.h"

#include "engine/methodscoring.h"

#include "core/textutil.h"
#include "core/value.h"
#include "engine/sectiontitle.h"
#include "engine/sessionstate.h"
#include "results/figures.h"

#include <QStringList>
#include <cmath>

QString SplitScoreMark(int code)
{
    return QStringLiteral("W") + QString::number(code - 9100);
}

bool IsSplitCode(const Value &v)
{
    return v.isNumber() && v.toDouble() >= 9100 && v.toDouble() == std::trunc(v.toDouble()) &&
           RoundedWhole(v.toDouble()).has_value();
}

QString WeightedRecordText(const SessionState &s, const Value &code)
{
    // The engine's own text of a split score ("60% 620 / 40% -100").
    return IsSplitCode(code) ? SplitScoreText(s, code) : QString();
}

QString PrintedScore(const Value &v, const QString &pattern, const QString &zeroText)
{
    if (v.isEmpty() || v.isNull() || !v.isNumeric())
        return QString();
    const double n = v.toDouble();
    if (n == 0)
        return zeroText;
    if (n == 9001)
        return QStringLiteral("Ave-");
    if (n == 9002)
        return QStringLiteral("Ave");
    if (n == 9003)
        return QStringLiteral("Ave+");
    if (n >= 9100) {
        // A code beyond every whole number (a damaged one) is shown as it stands.
        const std::optional<int> code = TruncatedWhole(n);
        return code ? SplitScoreMark(*code) : QStringLiteral("W") + FormatGeneralNumber(n - 9100);
    }
    if (n >= 9000)
        return QString();
    return FormatNumber(n, pattern);
}

namespace {

QString FirstName(const SessionState &s, int row)
{
    return s.PlayerNames.inRange(row, 1) ? s.PlayerNames(row, 1).toText() : QString();
}

}  // namespace

QString NamesOrNumber(const SessionState &s, int pair, const QString &names)
{
    // A pair whose players have no names is known by its number, never by a
    // lone "&" or by nothing.
    if (FirstName(s, pair).trimmed().isEmpty() && FirstName(s, pair + s.NumPairs).trimmed().isEmpty())
        return QString::number(pair);
    return names;
}

QString PairNamesText(const SessionState &s, int pair)
{
    return NamesOrNumber(s, pair, FirstName(s, pair) + QStringLiteral(" & ") + FirstName(s, pair + s.NumPairs));
}

QString ButlerDatumText(const SessionState &s, int board)
{
    if (s.ScoreMethod != QLatin1String("Butler"))
        return {};
    // The datum stands where a table's result was scored against it: a board
    // played once (or not at all) has none, and its results no Butler IMPs.
    for (int r = 1; r <= s.TravRows; ++r) {
        const Value score = CellOf(s.TravScore, board, r, 1);
        if (score.isNull() || score.isEmpty() || !score.isNumber())
            continue;
        const double x = score.toDouble();
        const bool played = x < 9000 || x > 9100;  // a table or split score, not an adjusted one
        if (played && !CellOf(s.TravPoints, board, r, 1).isNull() && !CellOf(s.TravPoints, board, r, 1).isEmpty())
            return QString::number(CellOf(s.ButlerDatum, board, 1));
    }
    return {};
}

QString LongDate(const QDate &date)
{
    return FormatDate(date, QStringLiteral("mmmm d, yyyy"));
}

QString SessionTitleLine(const SessionState &s)
{
    QString title = s.SessionTitle;
    if (s.NumSections > 1) {
        if (s.CurSection == 0)
            title += QStringLiteral(" - sections combined");
        else if (s.CurSection > 0 && s.CurSection < static_cast<int>(s.SectionName.size()))
            title += QStringLiteral(" - ") + SectionTitle(s.SectionName[s.CurSection], QStringLiteral("Section"));
    }
    return title + QStringLiteral(" - ") + LongDate(s.SessionDate);
}

QString PlainText(const Value &v)
{
    if (!v.isNumber())
        return v.toText();
    const double n = v.toDouble();
    if (n == std::trunc(n))
        return FormatGeneralNumber(n);
    return RoundedFigureText(n, 1);
}
