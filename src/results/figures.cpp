#include "results/figures.h"

#include "core/textutil.h"
#include "core/value.h"
#include "engine/sessionstate.h"
#include "engine/teamsmatch.h"

#include <cmath>

QString FigureText(double n)
{
    return FormatGeneral(n, FigureDigits(n));
}

QString FigureText(const Value &v)
{
    return v.isNumber() ? FigureText(v.toDouble()) : v.toText();
}

double ShownValue(double n, int decimals)
{
    return RoundHalfAway(FigureValue(n), decimals);
}

QString ShownFigure(double n, int decimals)
{
    const double shown = ShownValue(n, decimals);
    // A figure rounded to nothing has no sign.
    return QString::number(shown == 0 ? 0.0 : shown, 'f', std::max(decimals, 0));
}

int PairTotalDecimals(const SessionState &s)
{
    return IsTeamsMatch(s) ? BoardFigureDecimals(s) : RankingDecimals;
}
