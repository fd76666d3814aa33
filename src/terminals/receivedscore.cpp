#include "terminals/receivedscore.h"

#include "engine/contractscore.h"
#include "traveller/entrygrammar.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// The longest text a column of the tables' results holds (the remarks).
constexpr qsizetype kLongestColumn = 255;

// No table sends a character that cannot be shown: one there means the row
// was not written by a table as it should have been.
bool Readable(const QString &text)
{
    for (const QChar c : text)
        if (!c.isPrint())
            return false;
    return true;
}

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
        out.message = "Invalid Contract - Board / Contract / Dec / Result" + ShownReceivedText(contract) + "/"
                      + QString::number(board) + "/" + ShownReceivedText(declarer) + "/" + ShownReceivedText(result);
        return out;
    };
    if (!Readable(contract))
        return invalidContract();
    if (contract.trimmed() == QLatin1String("PASS")) {
        out.pass = true;
        out.score = 0;
        out.contract = QStringLiteral("Pass");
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
    if ((!nsDeclares && !ewDeclares) || !Readable(declarer))
        return invalidContract();

    int tricks = 0;
    if (!Readable(result) || (result.trimmed() != QLatin1String("=") && !WholeNumber(result, tricks))) {
        out.fault = ReceivedScoreFault::InvalidResult;
        out.message = "Invalid Result" + ShownReceivedText(result);
        return out;
    }
    if (level + tricks > 7 || level + tricks < -6) {
        out.fault = ReceivedScoreFault::Inconsistent;
        out.message = "Inconsistent Contract / Result " + ShownReceivedText(contract) + "/" + ShownReceivedText(result);
        return out;
    }
    out.tricks = tricks;
    // Kept as a typed contract is: the received separator and blanks go.
    out.contract = QString::number(level) + strain + doubling;
    // Scored by the rule a typed result is, so that the two never differ.
    int ns = 0, ew = 0;
    ContractScore(board, level, strain, doubling, QString::number(tricks), nsDeclares ? "N" : "E", ns, ew);
    out.score = ns;
    return out;
}

std::optional<QString> ReceivedLead(const QString &received)
{
    QString card = received;
    card.remove(QLatin1Char(' '));
    // Plain letters only: a look-alike of a suit letter is no card.
    static const QRegularExpression oneCard(
        QStringLiteral("^(?:[CDHScdhs](?:10|[1-9TJQKAXtjqkax])|(?:10|[1-9TJQKAXtjqkax])[CDHScdhs])$"));
    if (!oneCard.match(card).hasMatch())
        return std::nullopt;
    return ParseLead(card);
}

QString ShownReceivedText(const QString &text)
{
    QString out;
    const qsizetype n = std::min(text.size(), kLongestColumn);
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            const bool shown = QChar::isPrint(QChar::surrogateToUcs4(c, text.at(i + 1)));
            out += shown ? text.mid(i, 2) : QStringLiteral("?");
            ++i;
            continue;
        }
        out += c.isPrint() ? c : QLatin1Char('?');
    }
    if (text.size() > kLongestColumn)
        out += QStringLiteral("...");
    return out;
}
