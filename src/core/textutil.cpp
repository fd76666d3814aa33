#include "core/textutil.h"

#include "core/value.h"

#include <QRegularExpression>
#include <QVector>
#include <cmath>
#include <cstdlib>

// ---- numbers ----

double Val(const QString &textIn)
{
    QString t;
    t.reserve(textIn.size());
    for (QChar c : textIn)
        if (c != ' ' && c != '\t' && c != '\n')
            t += c;
    if (t.size() >= 2 && t[0] == '&') {
        QChar kind = t[1].toUpper();
        int base = kind == 'H' ? 16 : 8;
        qsizetype i = (kind == 'H' || kind == 'O') ? 2 : 1;
        quint64 value = 0;
        int digits = 0;
        for (; i < t.size(); ++i) {
            int d = base == 16 ? QString(t[i]).toInt(nullptr, 16) : t[i].digitValue();
            bool isDigit = base == 16 ? t[i].isDigit() || (t[i].toUpper() >= 'A' && t[i].toUpper() <= 'F')
                                      : (t[i] >= '0' && t[i] <= '7');
            if (!isDigit)
                break;
            value = value * base + static_cast<quint64>(d);
            if (value > 0xFFFFFFFFull)
                return 0;
            ++digits;
        }
        // A short hexadecimal or octal number is a 16-bit whole number, a
        // longer one a 32-bit one: &HFFFF is -1.
        if (value <= 0xFFFF && (base == 16 ? digits <= 4 : value <= 0xFFFF)) {
            if (value > 0x7FFF)
                return static_cast<double>(static_cast<qint64>(value) - 0x10000);
            return static_cast<double>(value);
        }
        if (value > 0x7FFFFFFF)
            return static_cast<double>(static_cast<qint64>(value) - 0x100000000LL);
        return static_cast<double>(value);
    }
    QByteArray num;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        num += static_cast<char>(t[i++].unicode());
    bool point = false;
    bool digits = false;
    for (; i < t.size(); ++i) {
        if (t[i].isDigit() && t[i].unicode() < 128) {
            num += static_cast<char>(t[i].unicode());
            digits = true;
        } else if (t[i] == '.' && !point) {
            num += '.';
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0;
    if (i < t.size() && (t[i].toUpper() == 'E' || t[i].toUpper() == 'D')) {
        qsizetype j = i + 1;
        QByteArray exp = "e";
        if (j < t.size() && (t[j] == '+' || t[j] == '-'))
            exp += static_cast<char>(t[j++].unicode());
        bool expDigits = false;
        for (; j < t.size() && t[j].isDigit() && t[j].unicode() < 128; ++j) {
            exp += static_cast<char>(t[j].unicode());
            expDigits = true;
        }
        if (expDigits)
            num += exp;
    }
    double v = std::strtod(num.constData(), nullptr);
    return std::isfinite(v) ? v : 0.0;
}

namespace {

// x scaled by 10^decimals, cleared of binary noise by going through its
// 15-digit decimal text, so that 2.675 to two places is judged as 267.5.
double Scaled(double x, int decimals)
{
    double y = x * std::pow(10.0, decimals);
    return QString::number(y, 'g', 15).toDouble();
}

}  // namespace

double RoundHalfEven(double x, int decimals)
{
    if (!std::isfinite(x))
        return x;
    double y = Scaled(x, decimals);
    double r = std::nearbyint(y);  // the default rounding mode: halves to even
    double fl = std::floor(y);
    if (y - fl == 0.5)
        r = std::fmod(fl, 2.0) == 0 ? fl : fl + 1;
    return decimals == 0 ? r : r / std::pow(10.0, decimals);
}

double RoundHalfAway(double x, int decimals)
{
    if (!std::isfinite(x))
        return x;
    double y = Scaled(x, decimals);
    double r = std::copysign(std::floor(std::fabs(y) + 0.5), y);
    if (r == 0)
        r = 0;  // no negative zero
    return decimals == 0 ? r : r / std::pow(10.0, decimals);
}

namespace {

const QRegularExpression &NumberPattern()
{
    static const QRegularExpression re(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?$"));
    return re;
}

const QRegularExpression &RadixPattern()
{
    static const QRegularExpression re(QStringLiteral("^&([hH][0-9A-Fa-f]+|[oO]?[0-7]+)$"));
    return re;
}

std::optional<double> StrictNumber(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (RadixPattern().match(t).hasMatch())
        return Val(t);
    if (!NumberPattern().match(t).hasMatch())
        return std::nullopt;
    return Val(t);
}

}  // namespace

bool IsNumericText(const QString &text)
{
    return StrictNumber(text).has_value();
}

std::optional<int> TextToInt16(const QString &text, int *errorNumber)
{
    auto v = TextToInt32(text, errorNumber);
    if (!v)
        return std::nullopt;
    if (*v < -32768 || *v > 32767) {
        if (errorNumber)
            *errorNumber = ConvertErrors::Overflow;
        return std::nullopt;
    }
    return *v;
}

std::optional<qint32> TextToInt32(const QString &text, int *errorNumber)
{
    auto d = StrictNumber(text);
    if (!d) {
        if (errorNumber)
            *errorNumber = ConvertErrors::TypeMismatch;
        return std::nullopt;
    }
    double r = RoundHalfEven(*d);
    if (r < -2147483648.0 || r > 2147483647.0) {
        if (errorNumber)
            *errorNumber = ConvertErrors::Overflow;
        return std::nullopt;
    }
    if (errorNumber)
        *errorNumber = 0;
    return static_cast<qint32>(r);
}

// ---- number formats ----

namespace {

struct FormatToken {
    enum Kind { Zero, Hash, Point, Comma, Literal };
    Kind kind;
    QString text;
};

QStringList SplitSections(const QString &pattern)
{
    QStringList out;
    QString cur;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        QChar c = pattern[i];
        if (c == '"')
            quoted = !quoted;
        if (c == '\\' && i + 1 < pattern.size()) {
            cur += c;
            cur += pattern[++i];
            continue;
        }
        if (c == ';' && !quoted) {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    out << cur;
    return out;
}

QVector<FormatToken> Tokenize(const QString &section, bool *percent)
{
    QVector<FormatToken> tokens;
    bool seenPoint = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        QChar c = section[i];
        if (c == '0') {
            tokens.push_back({FormatToken::Zero, {}});
        } else if (c == '#') {
            tokens.push_back({FormatToken::Hash, {}});
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
            tokens.push_back({FormatToken::Point, {}});
        } else if (c == ',') {
            tokens.push_back({FormatToken::Comma, {}});
        } else if (c == '"') {
            qsizetype end = section.indexOf('"', i + 1);
            if (end < 0)
                end = section.size();
            tokens.push_back({FormatToken::Literal, section.mid(i + 1, end - i - 1)});
            i = end;
        } else if (c == '\\' && i + 1 < section.size()) {
            tokens.push_back({FormatToken::Literal, QString(section[++i])});
        } else {
            if (c == '%')
                *percent = true;
            tokens.push_back({FormatToken::Literal, QString(c)});
        }
    }
    return tokens;
}

bool IsDigitToken(const FormatToken &t) { return t.kind == FormatToken::Zero || t.kind == FormatToken::Hash; }

// Formats the size of a number with one section's placeholders.
QString FormatSection(double size, const QString &section, bool *allZero)
{
    bool percent = false;
    QVector<FormatToken> tokens = Tokenize(section, &percent);
    if (percent)
        size *= 100;
    int pointAt = -1;
    int firstDigit = -1;
    int lastIntDigit = -1;
    int fracCount = 0;
    for (int i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == FormatToken::Point)
            pointAt = i;
        else if (IsDigitToken(tokens[i])) {
            if (firstDigit < 0)
                firstDigit = i;
            if (pointAt < 0)
                lastIntDigit = i;
            else
                ++fracCount;
        }
    }
    // Thousands are grouped when a comma stands between two integer placeholders.
    bool group = false;
    for (int i = 0; i < tokens.size(); ++i)
        if (tokens[i].kind == FormatToken::Comma && firstDigit >= 0 && i > firstDigit && i < lastIntDigit &&
            (pointAt < 0 || i < pointAt))
            group = true;

    double rounded = RoundHalfAway(size, fracCount);
    *allZero = rounded == 0;
    QString fixed = QString::number(rounded, 'f', fracCount);
    QString intDigits = fixed.section('.', 0, 0);
    QString fracDigits = fracCount > 0 ? fixed.section('.', 1, 1) : QString();
    if (intDigits == "0")
        intDigits.clear();
    if (group && intDigits.size() > 3) {
        QString g;
        int n = 0;
        for (qsizetype i = intDigits.size() - 1; i >= 0; --i) {
            g.prepend(intDigits[i]);
            if (++n % 3 == 0 && i > 0)
                g.prepend(',');
        }
        intDigits = g;
    }

    QVector<QString> out(tokens.size());
    // Integer placeholders take the digits from the right; the leftmost one
    // takes whatever is left over.
    int intEnd = pointAt >= 0 ? pointAt : tokens.size();
    int firstInt = -1;
    for (int i = 0; i < intEnd; ++i)
        if (IsDigitToken(tokens[i])) {
            firstInt = i;
            break;
        }
    qsizetype remaining = intDigits.size();
    for (int i = intEnd - 1; i >= 0; --i) {
        const FormatToken &t = tokens[i];
        if (IsDigitToken(t)) {
            if (i == firstInt) {
                out[i] = remaining > 0 ? intDigits.left(remaining) : (t.kind == FormatToken::Zero ? "0" : "");
                remaining = 0;
            } else if (remaining > 0) {
                out[i] = intDigits.mid(remaining - 1, 1);
                --remaining;
            } else {
                out[i] = t.kind == FormatToken::Zero ? "0" : "";
            }
        } else if (t.kind == FormatToken::Literal) {
            out[i] = t.text;
        }
    }
    // The fraction: trailing optional places drop their zeros.
    if (pointAt >= 0) {
        out[pointAt] = ".";
        int k = 0;
        QVector<int> fracTokens;
        for (int i = pointAt + 1; i < tokens.size(); ++i) {
            if (IsDigitToken(tokens[i])) {
                out[i] = fracDigits.mid(k++, 1);
                fracTokens.push_back(i);
            } else if (tokens[i].kind == FormatToken::Literal) {
                out[i] = tokens[i].text;
            }
        }
        for (int j = fracTokens.size() - 1; j >= 0; --j) {
            int i = fracTokens[j];
            if (tokens[i].kind == FormatToken::Hash && out[i] == "0")
                out[i].clear();
            else
                break;
        }
        if (firstInt < 0 && !intDigits.isEmpty())
            out[pointAt] = intDigits + ".";
    } else {
        for (int i = intEnd; i < tokens.size(); ++i)
            if (tokens[i].kind == FormatToken::Literal)
                out[i] = tokens[i].text;
    }
    QString result;
    for (const QString &s : out)
        result += s;
    return result;
}

}  // namespace

QString FormatNumber(double n, const QString &pattern)
{
    if (pattern.isEmpty())
        return FormatGeneralNumber(n);
    QStringList sections = SplitSections(pattern);
    bool allZero = false;
    if (n == 0 && sections.size() >= 3 && !sections[2].isEmpty())
        return FormatSection(0, sections[2], &allZero);
    if (n < 0 && sections.size() >= 2 && !sections[1].isEmpty())
        return FormatSection(-n, sections[1], &allZero);
    QString s = FormatSection(std::fabs(n), sections[0], &allZero);
    if (n < 0 && !allZero)
        s.prepend('-');
    return s;
}

QString FormatGeneralNumber(double n) { return FormatGeneral(n, 15); }

QString PrintNumber(double n)
{
    QString s = FormatGeneralNumber(n);
    return (s.startsWith('-') ? QString() : QStringLiteral(" ")) + s + QStringLiteral(" ");
}

// ---- dates ----

QString DayName(int dayOfWeek, bool abbreviated)
{
    static const char *names[8] = {"", "Monday", "Tuesday", "Wednesday", "Thursday",
                                   "Friday", "Saturday", "Sunday"};
    if (dayOfWeek < 1 || dayOfWeek > 7)
        return {};
    QString s = QString::fromLatin1(names[dayOfWeek]);
    return abbreviated ? s.left(3) : s;
}

QString MonthName(int month, bool abbreviated)
{
    static const char *names[13] = {"", "January", "February", "March", "April", "May", "June",
                                    "July", "August", "September", "October", "November", "December"};
    if (month < 1 || month > 12)
        return {};
    QString s = QString::fromLatin1(names[month]);
    return abbreviated ? s.left(3) : s;
}

int WeekdayFromSunday(const QDate &date)
{
    return date.isValid() ? date.dayOfWeek() % 7 + 1 : 0;
}

QString FormatDate(const QDateTime &when, const QString &pattern)
{
    const QDate d = when.date();
    const QTime t = when.time();
    QString out;
    bool afterHour = false;
    qsizetype i = 0;
    auto run = [&](QChar c) {
        qsizetype n = 0;
        while (i + n < pattern.size() && pattern[i + n].toLower() == c)
            ++n;
        return n;
    };
    while (i < pattern.size()) {
        QChar c = pattern[i].toLower();
        if (c == 'd') {
            qsizetype n = run('d');
            if (n == 1)
                out += QString::number(d.day());
            else if (n == 2)
                out += QString::number(d.day()).rightJustified(2, '0');
            else if (n == 3)
                out += DayName(d.dayOfWeek(), true);
            else
                out += DayName(d.dayOfWeek());
            i += n;
            afterHour = false;
        } else if (c == 'm') {
            qsizetype n = run('m');
            if (afterHour && n <= 2) {
                out += n == 1 ? QString::number(t.minute()) : QString::number(t.minute()).rightJustified(2, '0');
            } else if (n == 1) {
                out += QString::number(d.month());
            } else if (n == 2) {
                out += QString::number(d.month()).rightJustified(2, '0');
            } else if (n == 3) {
                out += MonthName(d.month(), true);
            } else {
                out += MonthName(d.month());
            }
            i += n;
            afterHour = false;
        } else if (c == 'y') {
            qsizetype n = run('y');
            if (n >= 3)
                out += QString::number(d.year()).rightJustified(4, '0');
            else if (n == 2)
                out += QString::number(d.year() % 100).rightJustified(2, '0');
            else
                out += QString::number(d.dayOfYear());
            i += n;
            afterHour = false;
        } else if (c == 'h') {
            qsizetype n = run('h');
            out += n == 1 ? QString::number(t.hour()) : QString::number(t.hour()).rightJustified(2, '0');
            i += n;
            afterHour = true;
        } else if (c == 'n') {
            qsizetype n = run('n');
            out += n == 1 ? QString::number(t.minute()) : QString::number(t.minute()).rightJustified(2, '0');
            i += n;
            afterHour = false;
        } else if (c == 's') {
            qsizetype n = run('s');
            out += n == 1 ? QString::number(t.second()) : QString::number(t.second()).rightJustified(2, '0');
            i += n;
            afterHour = false;
        } else {
            out += pattern[i];
            ++i;
        }
    }
    return out;
}

QString FormatDate(const QDate &date, const QString &pattern)
{
    return FormatDate(QDateTime(date, QTime(0, 0)), pattern);
}

std::optional<QDate> TextToDate(const QString &textIn)
{
    QString text = textIn.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    text = text.section(' ', 0, 0);
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    static const QRegularExpression dmy(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2}|\\d{4})$"));
    QDate d;
    if (auto m = iso.match(text); m.hasMatch()) {
        d = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    } else if (auto m2 = dmy.match(text); m2.hasMatch()) {
        int year = m2.captured(3).toInt();
        // Two-digit years 00 to 29 are this century's, 30 to 99 the last's.
        if (m2.captured(3).size() == 2)
            year += year < 30 ? 2000 : 1900;
        d = QDate(year, m2.captured(2).toInt(), m2.captured(1).toInt());
    }
    if (!d.isValid())
        return std::nullopt;
    return d;
}

std::optional<QTime> TextToTime(const QString &textIn)
{
    QString text = textIn.trimmed();
    static const QRegularExpression re(
        QStringLiteral("^(?:\\S+\\s+)?(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*([AaPp][Mm])?$"));
    auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    int h = m.captured(1).toInt();
    int mi = m.captured(2).toInt();
    int s = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    QString ampm = m.captured(4).toUpper();
    if (!ampm.isEmpty()) {
        if (h < 1 || h > 12)
            return std::nullopt;
        if (ampm == "AM" && h == 12)
            h = 0;
        else if (ampm == "PM" && h != 12)
            h += 12;
    }
    QTime t(h, mi, s);
    if (!t.isValid())
        return std::nullopt;
    return t;
}

QString TimeText(const QTime &time) { return time.toString(QStringLiteral("HH:mm:ss")); }

// ---- the wildcard matcher ----

namespace {

struct LikeToken {
    enum Kind { Char, Any, Star, Digit, Set };
    LikeToken(Kind k, QChar c = QChar()) : kind(k), ch(c) {}
    Kind kind;
    QChar ch;
    bool negated = false;
    QVector<QPair<QChar, QChar>> ranges;
};

QVector<LikeToken> ParseLike(const QString &p, bool caseSensitive)
{
    auto fold = [&](QChar c) { return caseSensitive ? c : c.toLower(); };
    QVector<LikeToken> out;
    for (qsizetype i = 0; i < p.size(); ++i) {
        QChar c = p[i];
        if (c == '*') {
            out.push_back(LikeToken(LikeToken::Star));
        } else if (c == '?') {
            out.push_back(LikeToken(LikeToken::Any));
        } else if (c == '#') {
            out.push_back(LikeToken(LikeToken::Digit));
        } else if (c == '[') {
            qsizetype end = p.indexOf(']', i + 1);
            if (end < 0) {  // no closing bracket: a plain character
                out.push_back(LikeToken(LikeToken::Char, fold(c)));
                continue;
            }
            LikeToken t(LikeToken::Set);
            qsizetype j = i + 1;
            if (j < end && p[j] == '!') {
                t.negated = true;
                ++j;
            }
            for (; j < end; ++j) {
                if (j + 2 < end && p[j + 1] == '-') {
                    t.ranges.push_back({fold(p[j]), fold(p[j + 2])});
                    j += 2;
                } else {
                    t.ranges.push_back({fold(p[j]), fold(p[j])});
                }
            }
            out.push_back(t);
            i = end;
        } else {
            out.push_back(LikeToken(LikeToken::Char, fold(c)));
        }
    }
    return out;
}

bool MatchOne(const LikeToken &t, QChar c)
{
    switch (t.kind) {
    case LikeToken::Char: return t.ch == c;
    case LikeToken::Any: return true;
    case LikeToken::Digit: return c >= '0' && c <= '9';
    case LikeToken::Set: {
        bool in = false;
        for (const auto &r : t.ranges)
            if (c >= r.first && c <= r.second)
                in = true;
        return in != t.negated;
    }
    case LikeToken::Star: return true;
    }
    return false;
}

}  // namespace

bool MatchesLike(const QString &textIn, const QString &pattern, bool caseSensitive)
{
    const QString text = caseSensitive ? textIn : textIn.toLower();
    const QVector<LikeToken> tokens = ParseLike(pattern, caseSensitive);
    // Greedy matching with one backtrack point for the last star.
    qsizetype ti = 0, pi = 0, starP = -1, starT = 0;
    while (ti < text.size()) {
        if (pi < tokens.size() && tokens[pi].kind == LikeToken::Star) {
            starP = pi++;
            starT = ti;
        } else if (pi < tokens.size() && MatchOne(tokens[pi], text[ti])) {
            ++pi;
            ++ti;
        } else if (starP >= 0) {
            pi = starP + 1;
            ti = ++starT;
        } else {
            return false;
        }
    }
    while (pi < tokens.size() && tokens[pi].kind == LikeToken::Star)
        ++pi;
    return pi == tokens.size();
}

bool IsControlCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

QString WithoutControlCharacters(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && !IsControlCharacter(text[i]))
        ++i;
    if (i == text.size())
        return text;
    QString out = text.left(i);
    for (; i < text.size(); ++i)
        if (!IsControlCharacter(text[i]))
            out += text[i];
    return out;
}
