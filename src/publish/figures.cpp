/*
 * Formats numbers with 7 or 15 significant digits, depending on whether the value survives
 * conversion to float and back.
 */
#include "publish/figures.h"

#include "core/value.h"

#include <cfloat>
#include <cmath>

QString FigureText(double n)
{
    // The range test comes first because converting a double beyond float's range is undefined;
    // 0.5 passes, the double 0.1 does not.
    const bool single = std::isfinite(n) && std::fabs(n) <= double(FLT_MAX) && double(float(n)) == n;
    return FormatGeneral(n, single ? 7 : 15);
}

QString FigureText(const Value &v)
{
    return v.isNumber() ? FigureText(v.toDouble()) : v.toText();
}
