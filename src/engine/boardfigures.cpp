#include "engine/boardfigures.h"

#include "core/textutil.h"
#include "engine/contractscore.h"
#include "engine/sessionstate.h"

#include <cfloat>
#include <cmath>

int FigureDigits(double n)
{
    const bool single = std::isfinite(n) && std::fabs(n) <= double(FLT_MAX) && double(float(n)) == n;
    return single ? 7 : 15;
}

double FigureValue(double n)
{
    return std::isfinite(n) ? FormatGeneral(n, FigureDigits(n)).toDouble() : 0.0;
}

int BoardFigureDecimals(const SessionState &s)
{
    return s.ScoreMethod == QLatin1String("Butler") || s.ScoreMethod == QLatin1String("Aggregate") ? 0 : 1;
}

double ShownBoardResult(const SessionState &s, int board, double value)
{
    const int decimals = BoardFigureDecimals(s);
    const double scale = std::pow(10.0, decimals);
    // Half the board's match-point top: its entries give a top of 2n - 2.
    double tie = 0;
    if (s.ScoreMethod == QLatin1String("Pairs") && s.BoardEntries.inRange(board))
        tie = s.BoardEntries(board) - 1;
    const double shown = RoundWithTie(FigureValue(value), 1.0 / scale, tie);
    // The step's binary noise taken out (0.1 x 30 is 3.0000000000000004);
    // a figure rounded to nothing has no sign.
    const double clean = std::round(shown * scale) / scale;
    return clean == 0 ? 0.0 : clean;
}

QString BoardResultText(const SessionState &s, int board, const Value &value)
{
    if (!value.isNumber())
        return value.isNull() || value.isEmpty() ? QString() : value.toText();
    const double shown = ShownBoardResult(s, board, value.toDouble());
    if (s.ScoreMethod == QLatin1String("Cross-Imp"))
        return QString::number(shown, 'f', BoardFigureDecimals(s));
    return FormatGeneralNumber(shown);
}
