// The check of a traveller score against the table of valid scores.
#include "traveller/scorecheck.h"

#include <cmath>

// True for whole numbers whose two digits both lie from 1 to 4: 23 passes, 25 and 40 do not. The
// negated range test also turns away NaN before the cast to int.
static bool IsTypedCode(double x)
{
    if (!(x >= 11 && x <= 44) || x != std::floor(x))
        return false;
    const int n = static_cast<int>(x);
    const int tens = n / 10;
    const int units = n % 10;
    return n >= 11 && n <= 44 && tens >= 1 && tens <= 4 && units >= 1 && units <= 4;
}

// Scans one group of rows of one vulnerability and doubling; the group is
// ascending, so a larger value ends the scan.
static bool InGroup(const ScoreTables &t, int v, int d, int first, int last, double a)
{
    for (int k = first; k <= last; ++k) {
        const int value = t.ScoreTable[v][d][k];
        if (value == a)
            return true;
        if (value > a)
            return false;
    }
    return false;
}

static bool InGroupAtVulnerability(const ScoreTables &t, int boardVul, int checkVul, int d,
                                   int first, int last, double a)
{
    if (checkVul == -1)
        return InGroup(t, boardVul, d, first, last, a);
    return InGroup(t, 0, d, first, last, a) || InGroup(t, 1, d, first, last, a);
}

// Looks up the size of x, undoubled rows first, and turns the doublings that hold it into a
// verdict. The mode has to be read before text is cleared, since text carries both mode and
// answer.
void CheckScoreTable(double x, bool twoSided, int &verdict, QString &text, int /*side*/,
                     const ScoreCheckRules &rules)
{
    const bool entry = text == QLatin1String("entry");
    if (!entry && (x == 0 || std::fabs(x) > 9000)) {
        verdict = VerdictPossible;
        text.clear();
        return;
    }
    // In the score box a zero or a two-digit code passes without the table, but only when both
    // sides agree on one score.
    if (entry && !twoSided && (x == 0 || IsTypedCode(x))) {
        verdict = VerdictPossible;
        text.clear();
        return;
    }
    text.clear();
    if (!rules.tables) {
        // Without a table of valid scores nothing can be judged.
        verdict = VerdictPossible;
        return;
    }
    const ScoreTables &t = *rules.tables;
    const double a = std::fabs(x);
    const int nsVul = (rules.vulnerability & 1) ? 1 : 0;
    const int ewVul = (rules.vulnerability & 2) ? 1 : 0;
    // The side that gained made its contract, or the other side went down.
    const int madeVul = x > 0 ? nsVul : ewVul;
    // With only North-South vulnerable, x = -100 reads the made rows as not vulnerable and the
    // down rows as vulnerable.
    const int downVul = x > 0 ? ewVul : nsVul;

    bool found[3] = {false, false, false};
    for (int d = 0; d <= 2; ++d) {
        // Rows 0 to 66 belong to the side that made, 67 to 79 to the side that went down. Each
        // range is ascending by itself, so each needs its own scan.
        found[d] = InGroupAtVulnerability(t, madeVul, rules.checkVul, d, 0, 66, a)
                || InGroupAtVulnerability(t, downVul, rules.checkVul, d, 67, 79, a);
        if (d == 0 && found[0])
            break;
    }
    // Doubled adds 1 and redoubled 2, so no match gives 0 and both give 3; the values of
    // ScoreVerdict must keep matching this sum.
    if (found[0])
        verdict = VerdictPossible;
    else
        verdict = (found[1] ? 1 : 0) + (found[2] ? 2 : 0);

    switch (verdict) {
    case VerdictPossible: text = twoSided ? QStringLiteral("ok") : QString(); break;
    case VerdictImpossible: text = twoSided ? QStringLiteral("inv") : QStringLiteral("invalid"); break;
    case VerdictDoubled: text = QStringLiteral("dbl"); break;
    case VerdictRedoubled: text = QStringLiteral("rdb"); break;
    default: text = twoSided ? QStringLiteral("d/r") : QStringLiteral("dbl/rdb"); break;
    }
}

void ScoreValid(const Value &nsScore, const Value &ewScore, const QString &contract, int &verdict,
                QString &text, const ScoreCheckRules &rules)
{
    if (contract.startsWith('F')) {
        text = QStringLiteral("Fouled");
        return;
    }
    // The first check overwrites text, so the second needs this copy of the mode.
    const QString mode = text;
    const float n = static_cast<float>(nsScore.toDouble());
    // Negated to be seen from North-South: 420 and -420 both become 420 and need one check, while
    // 420 and -450 are judged apart.
    const float e = -static_cast<float>(ewScore.toDouble());
    const bool twoSided = n != e && !(n >= 9000 && e >= 9000);

    CheckScoreTable(n, twoSided, verdict, text, 0, rules);
    if (!twoSided)
        return;
    int verdict2 = 0;
    QString text2 = mode;
    CheckScoreTable(e, twoSided, verdict2, text2, 1, rules);
    // Only an impossible East-West score overrides the first verdict; "ok" and "inv" then join as
    // "ok\inv".
    if (verdict2 == VerdictImpossible)
        verdict = VerdictImpossible;
    if (verdict == VerdictPossible)
        text.clear();
    else
        text = text + "\\" + text2;
}
