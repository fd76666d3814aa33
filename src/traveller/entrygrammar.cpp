// The grammar of a traveller row: contract, lead and typed score.
#include "traveller/entrygrammar.h"

#include "core/value.h"

#include <cmath>

double LeadingNumber(const QString &text)
{
    int i = 0;
    const int n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    QString num;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        num += text[i++];
    bool point = false;
    bool digits = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            num += c;
            digits = true;
        } else if (c == '.' && !point) {
            num += c;
            point = true;
        } else if (c == ' ') {
            continue;  // a blank typed inside a number is skipped: "4 20" is 420
        } else {
            break;
        }
    }
    if (!digits)
        return 0;
    if (num.endsWith('.'))
        num.chop(1);
    return num.toDouble();
}

QString InvalidContractText()
{
    return QStringLiteral("Invalid contract\nCorrect examples are 1c=n, 2d+1s, 3n-1e, 3sx-5S, 7ntxx-13s");
}

QString InvalidLeadText()
{
    return QStringLiteral("Invalid lead\nCorrect examples are s9, dq, c10 etc.");
}

// "+#;-#": a sign in front of the number, and a lone "+" for 0.
static QString SignedTricks(int n)
{
    if (n < 0)
        return QStringLiteral("-") + QString::number(-n);
    if (n == 0)
        return QStringLiteral("+");
    return QStringLiteral("+") + QString::number(n);
}

std::optional<ContractEntry> ParseContract(const QString &typed)
{
    QString s = typed.trimmed().toUpper();
    if (s.isEmpty())
        return std::nullopt;

    ContractEntry e;
    // A text starting with P is a pass whatever follows (P, PASS, P7).
    if (s.startsWith('P')) {
        e.contract = QStringLiteral("Pass");
        return e;
    }

    const QChar dec = s.back();
    if (dec != 'N' && dec != 'S' && dec != 'E' && dec != 'W')
        return std::nullopt;
    e.declarer = QString(dec);
    s.chop(1);
    if (s.isEmpty())
        return std::nullopt;

    const QChar first = s.front();
    e.level = (first >= '0' && first <= '9') ? first.unicode() - '0' : 0;
    if (e.level < 1 || e.level > 7)
        return std::nullopt;

    // The first strain found in this order; none at all means no trumps, so
    // "3n-1e" and even "3-1e" are three no-trumps.
    e.strain = QStringLiteral("NT");
    for (const char *strain : {"C", "D", "H", "S", "NT"}) {
        if (s.contains(QLatin1String(strain))) {
            e.strain = QString::fromLatin1(strain);
            break;
        }
    }

    int sign = -1;
    for (const char c : {'=', '+', '-'}) {
        sign = s.indexOf(QLatin1Char(c));
        if (sign >= 0)
            break;
    }
    if (sign < 0)
        return std::nullopt;
    if (s[sign] == '=') {
        e.tricks = 0;
        e.result = QStringLiteral("=");
    } else {
        // Held within 16 bits: "-99999999999" is no number of tricks, and is
        // refused below.
        e.tricks = Clamped16(LeadingNumber(s.mid(sign)));
        e.result = SignedTricks(e.tricks);
    }
    if (e.tricks < -(e.level + 6) || e.tricks > 7 - e.level)
        return std::nullopt;

    if (s.contains(QLatin1String("XX")))
        e.doubling = QStringLiteral("xx");
    else if (s.contains('X'))
        e.doubling = QStringLiteral("x");

    e.contract = QString::number(e.level) + e.strain + e.doubling;
    return e;
}

std::optional<QString> ParseLead(const QString &typed)
{
    const QString s = typed.trimmed().toUpper();
    if (s.isEmpty())
        return std::nullopt;
    QChar suit;
    for (const char c : {'C', 'D', 'H', 'S'}) {
        if (s.contains(QLatin1Char(c))) {
            suit = QLatin1Char(c);
            break;
        }
    }
    if (suit.isNull())
        return std::nullopt;

    static const QString ranks = QStringLiteral("123456789TAKQJX");
    static const QString shown = QStringLiteral("123456789TAKQJx");
    for (int k = 0; k < ranks.size(); ++k) {
        if (s.contains(ranks[k])) {
            const QChar r = ranks[k];
            const QString rank = (r == '1' || r == 'T') ? QStringLiteral("10") : QString(shown[k]);
            return QString(suit) + rank;
        }
    }
    return std::nullopt;
}

TypedScore ReadTypedScore(const QString &typed, bool omitTrailingZero)
{
    QString t = typed;
    TypedScore r;
    // Two passes, each turning the first of every code letter into its digit,
    // so two letters of a kind ("aa") both become digits.
    static const char letters[] = {'m', 'a', 'p', 'w'};
    for (int pass = 0; pass < 2; ++pass) {
        for (int k = 0; k < 4; ++k) {
            const int at = t.indexOf(QLatin1Char(letters[k]));
            if (at >= 0) {
                t[at] = QChar('1' + k);
                r.hadLetter = true;
            }
        }
    }
    r.s = LeadingNumber(t);
    r.e = -r.s;
    if (omitTrailingZero && !r.hadLetter) {
        r.s *= 10;
        r.e *= 10;
    }
    // A single code digit gives the same code to both sides.
    if (r.s > 0 && r.s < 5) {
        r.s *= 11;
        r.e = -r.s;
    }
    return r;
}

StoredScore StoredScoreFor(double s)
{
    StoredScore r;
    if (s > 0 && s < 45) {
        const int code = static_cast<int>(std::lround(s));
        r.ew = 9000 + code % 10;
        r.ns = 9000 + code / 10;
    } else {
        r.ns = s;
        r.ew = s == 0 ? 0 : -s;
    }
    return r;
}
