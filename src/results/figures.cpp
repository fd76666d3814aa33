/*
 * Turns figures into text or rounded numbers, and takes the text from the same rounding as the
 * number so that the two agree.
 */
#include "results/figures.h"

#include "core/textutil.h"
#include "core/value.h"
#include "engine/sessionstate.h"
#include "engine/teamsmatch.h"

#include <cmath>

QString StoredFigureText(double n)
{
    return FormatGeneral(n, SignificantDigitsOf(n));
}

QString StoredFigureText(const Value &v)
{
    return v.isNumber() ? StoredFigureText(v.toDouble()) : v.toText();
}

double RoundedFigure(double n, int decimals)
{
    return RoundHalfAway(DecimalValueOf(n), decimals);
}

// For example, -0.004 to two decimals rounds to a negative zero, which equals 0 and is written
// "0.00".
QString RoundedFigureText(double n, int decimals)
{
    const double shown = RoundedFigure(n, decimals);
    // A figure rounded to nothing has no sign.
    return QString::number(shown == 0 ? 0.0 : shown, 'f', std::max(decimals, 0));
}

int PairTotalDecimals(const SessionState &s)
{
    return IsTeamsMatch(s) ? BoardResultDecimals(s) : PairsRankingDecimals;
}
