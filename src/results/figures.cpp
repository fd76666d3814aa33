#include "results/figures.h"

#include "core/textutil.h"
#include "core/value.h"
#include "engine/sessionstate.h"

#include <cfloat>
#include <cmath>

namespace {

int SignificantDigits(double n)
{
    const bool single = std::isfinite(n) && std::fabs(n) <= double(FLT_MAX) && double(float(n)) == n;
    return single ? 7 : 15;
}

}  // namespace

double FigureValue(double n)
{
    return std::isfinite(n) ? FormatGeneral(n, SignificantDigits(n)).toDouble() : 0.0;
}

QString FigureText(double n)
{
    return FormatGeneral(n, SignificantDigits(n));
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

int BoardFigureDecimals(const SessionState &s)
{
    return s.ScoreMethod == QLatin1String("Butler") || s.ScoreMethod == QLatin1String("Aggregate") ? 0 : 1;
}
