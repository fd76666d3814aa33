#include "terminals/receivedscore.h"

#include <algorithm>
#include <array>

namespace {

bool VulnerableSide(int board, bool northSouth)
{
    const int k = ((board - 1) % 16 + 16) % 16 + 1;
    static const std::array<int, 8> ns{2, 4, 5, 7, 10, 12, 13, 15};
    static const std::array<int, 8> ew{3, 4, 6, 7, 9, 10, 13, 16};
    const auto &list = northSouth ? ns : ew;
    return std::find(list.begin(), list.end(), k) != list.end();
}

const std::array<int, 14> DoubledNotVul{0, 100, 300, 500, 800, 1100, 1400, 1700, 2000, 2300, 2600, 2900, 3200, 3500};
const std::array<int, 14> DoubledVul{0, 200, 500, 800, 1100, 1400, 1700, 2000, 2300, 2600, 2900, 3200, 3500, 3800};

bool WholeNumber(const QString &text, int &n)
{
    bool ok = false;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    n = t.toInt(&ok);
    return ok;
}

} // namespace

ReceivedScore CalculateScore(int board, const QString &contract, const QString &declarer, const QString &result)
{
    ReceivedScore out;
    out.score = 1;
    out.declarer = declarer.trimmed();
    const auto invalidContract = [&] {
        out.fault = ReceivedScoreFault::InvalidContract;
        out.score = 1;
        out.message = "Invalid Contract - Board / Contract / Dec / Result" + contract + "/" + QString::number(board)
                      + "/" + declarer + "/" + result;
        return out;
    };
    if (contract.trimmed() == QLatin1String("PASS")) {
        out.pass = true;
        out.score = 0;
        return out;
    }
    if (contract.isEmpty() || !contract.at(0).isDigit() || contract.at(0).unicode() > '9')
        return invalidContract();
    const int level = contract.at(0).unicode() - '0';
    // The strain starts after the separator; the doubling is what follows
    // it, so that "3 N x" is doubled as "3 NT x" is.
    const QString rest = contract.mid(2).trimmed();
    QString strain, doubling;
    if (rest.startsWith(QLatin1String("NT"))) {
        strain = "NT";
        doubling = rest.mid(2).trimmed();
    } else if (rest.startsWith('N')) {
        strain = "NT";
        doubling = rest.mid(1).trimmed();
    } else if (!rest.isEmpty() && QStringLiteral("CDHS").contains(rest.at(0))) {
        strain = rest.left(1);
        doubling = rest.mid(1).trimmed();
    }
    if (level < 1 || level > 7 || strain.isEmpty()
        || !(doubling.isEmpty() || doubling == QLatin1String("x") || doubling == QLatin1String("xx")))
        return invalidContract();
    const bool nsDeclares = out.declarer == "N" || out.declarer == "S" || out.declarer == "NS";
    const bool ewDeclares = out.declarer == "E" || out.declarer == "W" || out.declarer == "EW";
    if (!nsDeclares && !ewDeclares)
        return invalidContract();

    int tricks = 0;
    if (result.trimmed() != QLatin1String("=") && !WholeNumber(result, tricks)) {
        out.fault = ReceivedScoreFault::InvalidResult;
        out.message = "Invalid Result" + result;
        return out;
    }
    if (level + tricks > 7 || level + tricks < -6) {
        out.fault = ReceivedScoreFault::Inconsistent;
        out.message = "Inconsistent Contract / Result " + contract + "/" + result;
        return out;
    }
    out.tricks = tricks;
    const bool vul = VulnerableSide(board, nsDeclares);
    const int t = (strain == "C" || strain == "D") ? 20 : 30;
    const int dbl = doubling.isEmpty() ? 1 : (doubling == "x" ? 2 : 4);
    const int effective = level * dbl;
    int score = 0;
    if (tricks >= 0) {
        const int overtrick = dbl == 1 ? t : (dbl == 2 ? (vul ? 200 : 100) : (vul ? 400 : 200));
        int bonus = 0;
        const bool game = (strain == "NT" && effective >= 3) || ((strain == "H" || strain == "S") && effective >= 4)
                          || ((strain == "C" || strain == "D") && effective >= 5);
        if (game) {
            bonus = vul ? 500 : 300;
            if (level == 6)
                bonus += vul ? 750 : 500;
            else if (level == 7)
                bonus += vul ? 1500 : 1000;
        } else {
            bonus = 50;
        }
        int points = level * t + (strain == "NT" ? 10 : 0);
        if (dbl == 2)
            points = points * 2 + 50;
        else if (dbl == 4)
            points = points * 4 + 100;
        score = points + tricks * overtrick + bonus;
        if (ewDeclares)
            score = -score;
    } else {
        const int n = -tricks;
        if (dbl == 1)
            score = n * (vul ? 100 : 50);
        else
            score = (vul ? DoubledVul : DoubledNotVul)[size_t(n)] * (dbl == 4 ? 2 : 1);
        if (nsDeclares)
            score = -score;
    }
    out.score = score;
    return out;
}
