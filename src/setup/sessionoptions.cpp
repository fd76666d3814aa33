/*
 * Turns what the director types into checked values and writes dates back as text. The field
 * checks pass their text through one reader, which rounds and clamps it, then return either a
 * value to store or a refusal message. Date parsing tries fixed patterns in turn and lets QDate
 * reject impossible days. Nothing typed is kept between calls, but a date without a year can
 * depend on the clock.
 */
#include "setup/sessionoptions.h"

#include "core/appcontext.h"
#include "core/clock.h"
#include "core/textutil.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

int TypedWholeNumber(const QString &text)
{
    // Rounding comes before the range test, so 2.5 gives 2 and 3.5 gives 4. The clamp keeps the
    // cast to int defined; a NaN fails v > 0 and becomes -32768.
    const double v = RoundHalfEven(Val(text));
    if (!std::isfinite(v) || v > 32767 || v < -32768)
        return v > 0 ? 32767 : -32768;  // far outside every range checked here
    return static_cast<int>(v);
}

int LargestBoardsPerRound(int numSets, bool teams)
{
    // Guards the division below, which drops the remainder: 3 sets of pairs allow 50 / 3 = 16.
    if (numSets < 1)
        return 1;
    return (teams ? 70 : 50) / numSets;
}

int PreferredBoardsPerRound(int prefMax, int roundsToPlay, int largest)
{
    // 26 boards over 7 rounds give 3. The upper limit is applied last, so it wins over the minimum
    // of 2: with largest at 1 the result is 1.
    int bpr = roundsToPlay > 0 ? prefMax / roundsToPlay : 0;
    if (bpr < 2)
        bpr = 2;
    if (bpr > largest)
        bpr = largest;
    return bpr;
}

FieldCheck CheckBoardsPerRound(const QString &typed, int largest)
{
    FieldCheck c;
    const int n = TypedWholeNumber(typed);
    if (n >= 1 && n <= largest) {
        c.ok = true;
        c.value = n;
    } else {
        c.message = "Boards per round must be between 0 and " + QString::number(largest);
    }
    return c;
}

FieldCheck CheckRoundsToPlay(const QString &typed, int numRounds)
{
    // Checked on the whole number stored, so 1.4 cannot slip through as 1.
    FieldCheck c;
    const int r = TypedWholeNumber(typed);
    if (r <= 1 || r > numRounds) {
        c.message = "The number of rounds must be between 2 and " + QString::number(numRounds);
    } else {
        c.ok = true;
        c.value = r;
    }
    return c;
}

FieldCheck CheckPhantomPair(const QString &typed, int numTables, int winners, bool eastWest)
{
    FieldCheck c;
    // One winner allows twice as many numbers as two winners: 7 tables give 14 or 7. With two
    // winners, East/West pair 3 is stored as 3 + 7 = 10.
    const int limit = numTables * (3 - winners);
    const int s = TypedWholeNumber(typed);
    if (s <= 0 || s > limit) {
        c.message = "Pair number must be between 1 and " + QString::number(limit);
        return c;
    }
    c.ok = true;
    c.value = s + (winners == 2 && eastWest ? numTables : 0);
    return c;
}

static int monthFromText(const QString &word)
{
    bool isNum = false;
    // A number is returned unchecked, even 13; the date test in ParseSessionDate refuses it, as it
    // does the 0 for an unknown word.
    const int n = word.toInt(&isNum);
    if (isNum)
        return n;
    const QString w = word.toLower();
    for (int m = 1; m <= 12; ++m) {
        const QString full = MonthName(m).toLower();
        if (w == full || (w.size() == 3 && full.startsWith(w)) || (m == 9 && w == "sept"))
            return m;
    }
    return 0;
}

static int fullYear(const QString &y)
{
    const int n = y.toInt();
    if (y.size() == 4)
        return n;
    // Two-digit years: 00-29 are this century, 30-99 the last.
    return n < 30 ? 2000 + n : 1900 + n;
}

static int thisYear(int currentYear)
{
    if (currentYear > 0)
        return currentYear;
    return App().clock ? App().clock->today().year() : QDate::currentDate().year();
}

std::optional<QDate> ParseSessionDate(const QString &typed, int currentYear)
{
    const QString t = typed.trimmed();
    static const QRegularExpression iso(R"(^(\d{4})-(\d{1,2})-(\d{1,2})$)");
    if (auto m = iso.match(t); m.hasMatch()) {
        QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (d.isValid())
            return d;
        return std::nullopt;
    }
    // Day, month, year: the month a number or an English name, optional
    // weekday name in front ("Monday 14 December 2026") and "14th" style days;
    // without a year, this year.
    static const QRegularExpression dmy(
        R"(^(?:[A-Za-z]+,?\s+)?(\d{1,2})(?:st|nd|rd|th)?[\s/\-.]+([A-Za-z]+|\d{1,2})(?:[\s/\-.,]+(\d{4}|\d{2}))?$)");
    // The month's name first: "May 14 2024", "May 14, 2024", "May 14".
    static const QRegularExpression mdy(
        R"(^(?:[A-Za-z]+,?\s+)?([A-Za-z]+)\.?\s+(\d{1,2})(?:st|nd|rd|th)?(?:[\s,]+(\d{4}|\d{2}))?$)");
    // A year group that did not match captures as empty text. 29 February without a year is
    // therefore accepted only when the current year is a leap year.
    auto dateOf = [currentYear](int day, int month, const QString &yearText) -> std::optional<QDate> {
        const int year = yearText.isEmpty() ? thisYear(currentYear) : fullYear(yearText);
        QDate d(year, month, day);
        if (month < 1 || !d.isValid())
            return std::nullopt;
        return d;
    };
    // A weekday in front can make a month-first text look day-first
    // ("December 1 26"), so both readings are tried.
    if (const auto m = dmy.match(t); m.hasMatch())
        if (auto d = dateOf(m.captured(1).toInt(), monthFromText(m.captured(2)), m.captured(3)))
            return d;
    // Also reached when the day-first pattern matched but gave no date: "December 1 26" fails
    // there as month 26 and becomes 1 December 2026 here. Day-first wins where both numbers could
    // be months, so 3/4/2026 is 3 April.
    if (const auto m = mdy.match(t); m.hasMatch())
        return dateOf(m.captured(2).toInt(), monthFromText(m.captured(1)), m.captured(3));
    return std::nullopt;
}

QString DateLong(const QDate &d)
{
    return QString("%1 %2 %3").arg(d.day()).arg(MonthName(d.month())).arg(d.year(), 4, 10, QChar('0'));
}

QString DateLongPadded(const QDate &d)
{
    return QString("%1 %2 %3")
        .arg(d.day(), 2, 10, QChar('0'))
        .arg(MonthName(d.month()))
        .arg(d.year(), 4, 10, QChar('0'));
}

QString DateShort(const QDate &d)
{
    return d.toString("dd/MM/yyyy");
}

QString InvalidDateMessage(const QDate &current)
{
    return "That is not a valid date\nEnter date in the form " + DateShort(current);
}
