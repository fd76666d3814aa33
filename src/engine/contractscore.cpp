// Contract scores, score texts, rounding and the method's precision steps.
#include "engine/contractscore.h"

#include "engine/sessionstate.h"
#include "core/scoretables.h"

#include <algorithm>
#include <cmath>

namespace {

// The leading number of a text, as a decimal reader takes it: blanks, a sign,
// digits and a fraction; a text without one reads 0.
double LeadingNumber(const QString &text)
{
    int i = 0;
    const int n = text.size();
    while (i < n && text[i].isSpace())
        ++i;
    int start = i;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    int digitsFrom = i;
    while (i < n && text[i].isDigit())
        ++i;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && text[i].isDigit())
            ++i;
    }
    // No digit was read, only nothing or a lone point, so "=", "+" and "." all give 0, while ".5"
    // still passes as a number.
    if (i == digitsFrom || (i == digitsFrom + 1 && text[digitsFrom] == '.'))
        return 0.0;
    bool ok = false;
    double v = text.mid(start, i - start).toDouble(&ok);
    return ok ? v : 0.0;
}

double Sgn(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

// A numeric 0 is not blank, which is what lets a passed-out board be told from a missing score.
bool IsBlankValue(const Value &v)
{
    return v.isNull() || v.isEmpty() || (v.isText() && v.toText().isEmpty());
}

} // namespace

void ContractScore(int board, int level, const QString &strain, const QString &doubling,
                   const QString &result, const QString &declarer, int &nsScore, int &ewScore)
{
    nsScore = 0;
    ewScore = 0;
    if (level == 0)
        return;

    // The side number is also the side's bit in the vulnerability: 1 for North-South, 2 for
    // East-West, both bits when both are vulnerable.
    const int side = (declarer == "N" || declarer == "S") ? 1 : 2;
    const bool vul = (BoardVulnerability(board) & side) != 0;
    // No contract has 99 tricks over or under; a typed or stored result
    // beyond that scores as that many, never as a number no int holds.
    const int r = static_cast<int>(std::nearbyint(std::clamp(LeadingNumber(result), -99.0, 99.0)));
    // Any doubling text longer than two characters counts as redoubled.
    const int d = std::min<int>(doubling.size(), 2);
    const QChar s = strain.isEmpty() ? QChar() : strain[0];

    int score = 0;
    if (r >= 0) {
        int trickValue = 0;
        int trickScore = 0;
        if (s == 'C' || s == 'D') {
            trickValue = 20;
            trickScore = level * 20;
        } else if (s == 'H' || s == 'S') {
            trickValue = 30;
            trickScore = level * 30;
        } else if (s == 'N') {
            trickValue = 30;
            trickScore = level * 30 + 10;
        }
        // Doubling comes before the bonus test, so it can lift a part score to game: two spades
        // doubled give 60 x 2 = 120 and earn the game bonus.
        if (d == 1)
            trickScore *= 2;
        else if (d == 2)
            trickScore *= 4;

        int bonus = trickScore >= 100 ? (vul ? 500 : 300) : 50;
        // Adds 500 for a small slam and 1000 for a grand slam, or 750 and 1500 when vulnerable, on
        // top of the game bonus.
        if (level >= 6)
            bonus += (level - 5) * 250 * (vul ? 3 : 2);

        int over = 0;
        // Besides the overtricks this holds the 50 or 100 for making a doubled or redoubled
        // contract, due even when r is 0. Four hearts doubled, vulnerable, with one over: 240 +
        // 500 + 250 = 990.
        if (d == 0)
            over = r * trickValue;
        else if (d == 1)
            over = r * (vul ? 200 : 100) + 50;
        else
            over = r * (vul ? 400 : 200) + 100;
        score = trickScore + bonus + over;
    } else {
        const int n = -r;
        int penalty = 0;
        if (d == 0) {
            penalty = n * (vul ? 100 : 50);
        } else {
            // Doubled and vulnerable, the first tricks down cost 200, 500, 800. Not vulnerable
            // they cost 100, 300, 500, and from the fourth on each adds 300, so four down is 700 +
            // 100 = 800.
            if (vul)
                penalty = 300 * n - 100;
            else
                penalty = 200 * n - 100 + (n > 3 ? 100 * (n - 3) : 0);
            if (d == 2)
                penalty *= 2;
        }
        score = -penalty;
    }

    // The score so far is from declarer's side, so it changes sign when East-West declared.
    nsScore = side == 1 ? score : -score;
    ewScore = -nsScore;
}

QString ScoreText(const Value &score, const Value &other, int style)
{
    if (IsBlankValue(score) || !score.isNumeric())
        return QString();
    const double v = score.toDouble();
    if (v == 9001)
        return style == 0 ? QStringLiteral("Ave-") : QStringLiteral("40%");
    if (v == 9002)
        return style == 0 ? QStringLiteral("Ave ") : QStringLiteral("50%");
    if (v == 9003)
        return style == 0 ? QStringLiteral("Ave+") : QStringLiteral("60%");
    // Codes above 9100 show the number of their split record: 9105 gives "W5".
    if (v > 9003)
        return QStringLiteral("W") + FormatGeneral(v - 9100);
    // Only the side that gained shows its score; a side whose score is not
    // the mirror of the other's (an adjusted partner) shows it too.
    const bool mirrored = !IsBlankValue(other) && other.isNumeric() && v == -other.toDouble();
    const bool otherKnown = !IsBlankValue(other) && other.isNumeric();
    // For 420 against -420 only the 420 is shown. For 420 against -100 both are, since neither
    // mirrors the other. A negative score whose partner score is blank shows nothing.
    if (v > 0 || (otherKnown && !mirrored))
        return FormatGeneral(v);
    return QString();
}

void GetScoreTexts(QString &nsText, QString &ewText, const Value &nsScore, const Value &ewScore,
                   int style)
{
    // The North-South score alone decides that a board was passed out; ewScore is not looked at.
    if (!IsBlankValue(nsScore) && nsScore.isNumeric() && nsScore.toDouble() == 0) {
        nsText = style == 0 ? QStringLiteral("All") : QString();
        ewText = style == 0 ? QStringLiteral("Pass") : QString();
        return;
    }
    nsText = ScoreText(nsScore, ewScore, style);
    ewText = ScoreText(ewScore, nsScore, style);
}

double RoundToUnit(double value, double unit)
{
    if (unit == 0)
        return value;
    // The half is added in the direction of the sign before the fraction is cut off: with unit 10,
    // 25 becomes 30 and -25 becomes -30.
    return unit * std::trunc(value / unit + Sgn(value) * 0.5);
}

Value RoundToUnit(const Value &value, double unit)
{
    if (IsBlankValue(value) || unit == 0)
        return value;
    return Value(RoundToUnit(value.toDouble(), unit));
}

double RoundWithTie(double value, double unit, double tie)
{
    // Kept in single precision so that decimal halves (0.15 / 0.1) count as halves.
    float q = static_cast<float>(value / unit + Sgn(value) * 0.5);
    // Once the half is added, a whole q means an exact tie, and taking 1 off sends it toward zero.
    // With unit 0.1, 0.15 gives q = 2, so it rounds to 0.1 when tie is 0.5 but to 0.2 when tie is
    // 0.1. The unit must not be 0 here.
    if (q == std::trunc(q) && value > 0 && value < tie)
        q -= 1;
    return unit * std::trunc(static_cast<double>(q));
}

Value RoundWithTie(const Value &value, double unit, double tie)
{
    if (IsBlankValue(value))
        return value;
    return Value(RoundWithTie(value.toDouble(), unit, tie));
}

double RoundUpToUnit(double value, double unit)
{
    if (unit == 0)
        return value;
    const double m = RoundToUnit(std::fabs(value) / unit, unit * 0.01);
    // A count of units a hair above a whole number (1.2 / 0.00001 is
    // 120000.00000000001) is that whole number, not one unit more.
    const double whole = std::round(m);
    // The tolerance grows with the count, so large counts with a larger rounding error are still
    // recognised as whole.
    const double units = std::fabs(m - whole) <= 1e-9 * std::max(1.0, whole) ? whole : std::ceil(m);
    // The work is done on the magnitude and the sign put back, so negative values move away from
    // zero: -25 with unit 10 counts 2.5 units, goes up to 3 and gives -30.
    return Sgn(value) * unit * units;
}

Value RoundUpToUnit(const Value &value, double unit)
{
    if (IsBlankValue(value))
        return value;
    return Value(RoundUpToUnit(value.toDouble(), unit));
}

void SetMethodPrecision(SessionState &s, bool qualiFinal)
{
    if (s.ScoreMethod == QLatin1String("Pairs")) {
        // A qualifying final works in steps ten times coarser than other pairs events, while the
        // shown step is the same.
        s.CalcStep = qualiFinal ? 0.0001 : 0.00001;
        s.ShowStep = 0.1;
    } else if (s.ScoreMethod == QLatin1String("Aggregate")) {
        s.CalcStep = 10;
        s.ShowStep = 10;
    } else if (s.ScoreMethod == QLatin1String("Butler") || s.ScoreMethod == QLatin1String("Cross-Imp")) {
        s.CalcStep = 0.01;
        s.ShowStep = 0.01;
    }
}

void SetMethodPrecision(SessionState &s)
{
    SetMethodPrecision(s, s.IsQualiFinal());
}
