#include "engine/boardfigures.h"

#include "core/textutil.h"
#include "engine/contractscore.h"
#include "engine/sessionstate.h"

#include <array>
#include <cfloat>
#include <cmath>

namespace {

// The powers of ten a double holds exactly.
constexpr std::array<double, 23> kPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The decimal places the general format writes a figure with: as many as
// its significant digits leave after the whole part, none for a large one.
int FigurePlaces(double magnitude, int digits)
{
    return std::max(0, digits - 1 - static_cast<int>(std::floor(std::log10(magnitude))));
}

// |n| rounded to `places` decimals as the decimal text of it would read:
// the exact product n x 10^places is rounded to the nearest whole number,
// a half away from zero, then divided back. False when 10^places is beyond
// what a double holds exactly.
bool RoundToPlaces(double magnitude, int places, double &out)
{
    if (places >= static_cast<int>(kPowersOfTen.size()))
        return false;
    const double scale = kPowersOfTen[static_cast<std::size_t>(places)];
    const double product = magnitude * scale;
    // The product's rounding error, exactly: product + error is the true product.
    const double error = std::fma(magnitude, scale, -product);
    const double whole = std::floor(product);
    const double fraction = product - whole;  // exact: the product is below 2^52
    double units = whole;
    if (fraction >= 0.25) {
        // The sign of (fraction - 0.5) + error tells which side of the half
        // the true product lies; both terms are exact.
        const double beyondHalf = (fraction - 0.5) + error;
        if (beyondHalf >= 0)
            units = whole + 1;
    } else if (fraction == 0 && error < 0) {
        units = whole;  // a hair below a whole number is that number
    }
    out = units / scale;
    return true;
}

}  // namespace

int SignificantDigitsOf(double n)
{
    const bool single = std::isfinite(n) && std::fabs(n) <= double(FLT_MAX) && double(float(n)) == n;
    return single ? 7 : 15;
}

double DecimalValueOf(double n)
{
    if (!std::isfinite(n) || n == 0)
        return 0.0;
    const double magnitude = std::fabs(n);
    double rounded = 0;
    if (!RoundToPlaces(magnitude, FigurePlaces(magnitude, SignificantDigitsOf(n)), rounded))
        return FormatGeneral(n, SignificantDigitsOf(n)).toDouble();  // far below any figure a result takes
    if (rounded == 0)
        return 0.0;
    return n < 0 ? -rounded : rounded;
}

int BoardResultDecimals(const SessionState &s)
{
    return s.ScoreMethod == QLatin1String("Butler") || s.ScoreMethod == QLatin1String("Aggregate") ? 0 : 1;
}

BoardResultRule::BoardResultRule(const SessionState &s, int board)
{
    decimals = BoardResultDecimals(s);
    scale = kPowersOfTen[static_cast<std::size_t>(decimals)];
    unit = 1.0 / scale;
    // Half the board's match-point top: its entries give a top of 2n - 2.
    if (s.ScoreMethod == QLatin1String("Pairs") && s.BoardEntries.inRange(board))
        tie = s.BoardEntries(board) - 1;
    alwaysDecimals = s.ScoreMethod == QLatin1String("Cross-Imp");
}

double BoardResultRule::shown(double value) const
{
    // A figure this small rounds to nothing whatever its decimal.
    if (!std::isfinite(value) || std::fabs(value) < 1e-6)
        return 0.0;
    const double figure = RoundWithTie(DecimalValueOf(value), unit, tie);
    // The step's binary noise taken out (0.1 x 30 is 3.0000000000000004);
    // a figure rounded to nothing has no sign.
    const double clean = std::round(figure * scale) / scale;
    return clean == 0 ? 0.0 : clean;
}

QString BoardResultRule::text(const Value &value) const
{
    if (!value.isNumber())
        return value.isNull() || value.isEmpty() ? QString() : value.toText();
    const double figure = shown(value.toDouble());
    // Beyond thirteen digits the general format drops the decimal itself.
    if (std::fabs(figure) >= 1e13)
        return alwaysDecimals ? QString::number(figure, 'f', decimals) : FormatGeneralNumber(figure);
    const long long steps = std::llround(figure * scale);
    const long long size = steps < 0 ? -steps : steps;
    QString out = QString::number(decimals == 0 ? size : size / 10);
    if (decimals > 0 && (alwaysDecimals || size % 10 != 0)) {
        out += QLatin1Char('.');
        out += QLatin1Char(static_cast<char>('0' + size % 10));
    }
    if (steps < 0)
        out.prepend(QLatin1Char('-'));
    return out;
}

double RoundedBoardResult(const SessionState &s, int board, double value)
{
    return BoardResultRule(s, board).shown(value);
}

QString BoardResultText(const SessionState &s, int board, const Value &value)
{
    return BoardResultRule(s, board).text(value);
}
