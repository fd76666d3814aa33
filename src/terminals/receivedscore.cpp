#include "terminals/receivedscore.h"

#include "engine/contractscore.h"

namespace {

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
    // Scored by the rule a typed result is, so that the two never differ.
    int ns = 0, ew = 0;
    ContractScore(board, level, strain, doubling, QString::number(tricks), nsDeclares ? "N" : "E", ns, ew);
    out.score = ns;
    return out;
}
