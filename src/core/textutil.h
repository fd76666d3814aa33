// The text, number and date routines that nearly every part of the program
// leans on, written once so they behave the same everywhere: the numeric value
// of a text as typed boxes and the club's files give it, rounding, the
// number and date formats of the printouts and file names, and the wildcard
// matcher.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

// The numeric value of the leading number of a text, as typed or stored:
// blanks, tabs and line feeds anywhere are skipped; an optional sign, digits,
// one point and an exponent (E or D) are taken; reading stops at the first
// other character. "&H" and "&O" prefixes read hexadecimal and octal numbers.
// A text without a number gives 0.
double Val(const QString &text);

// Rounds halves to the even neighbour (the program's rounding and its
// conversion to whole numbers): 2.5 gives 2, 3.5 gives 4, -2.5 gives -2. With
// decimals, rounds to that many places, the half judged on the decimal text of
// the number.
double RoundHalfEven(double x, int decimals = 0);
// Rounds halves away from zero, as the number formats do: 2.5 gives 3.
double RoundHalfAway(double x, int decimals = 0);

// Error numbers of the whole-number conversion.
namespace ConvertErrors {
constexpr int Overflow = 6;
constexpr int TypeMismatch = 13;
}
// A text as a 16-bit (or 32-bit) whole number, for a field of that size: the
// text must read wholly as a number (blanks around it allowed; "&H" accepted);
// halves round to even. On failure gives nullopt and sets *errorNumber to
// TypeMismatch (not a number, or empty) or Overflow (out of range).
std::optional<int> TextToInt16(const QString &text, int *errorNumber = nullptr);
std::optional<qint32> TextToInt32(const QString &text, int *errorNumber = nullptr);
// True when the text reads wholly as a number, as the conversions above need.
bool IsNumericText(const QString &text);

// Formats a number with a pattern of the printouts: "0", "#", "0.0", "0.00",
// "00", "#.0", "+#;-#", "+#;-#;0", " +#; -#; 0", "0%", literal characters
// kept. Up to three sections separated by ";" serve positive, negative and
// zero values; a negative value shown by its own section loses its minus sign.
// The last shown digit is rounded half away from zero. An empty pattern gives
// the general format.
QString FormatNumber(double n, const QString &pattern);
// The general format: plain decimal notation, up to 15 significant digits,
// no needless zeros (3, 0.5, -1.25).
QString FormatGeneralNumber(double n);
// A number as a file print writes it: a blank (or the minus sign), the general
// format, a blank: 24 gives " 24 ", -3 gives "-3 ".
QString PrintNumber(double n);

// English day and month names, whatever the system's language.
QString DayName(int dayOfWeek, bool abbreviated = false);  // 1 Monday .. 7 Sunday
QString MonthName(int month, bool abbreviated = false);    // 1 January .. 12
// The day of the week counted from Sunday: 1 Sunday .. 7 Saturday (the
// numbering of the stratification defaults and the newspaper days).
int WeekdayFromSunday(const QDate &date);

// Formats a date and time with a pattern of the captions, lists and file
// names: d, dd, ddd, dddd, m, mm, mmm, mmmm, yy, yyyy, h, hh, n, nn (minutes),
// s, ss; "mm" straight after an hour part means minutes. Other characters are
// copied. For example
// "dd/mm/yy", "dddd dd mmmm yyyy", "mmmm d, yyyy", "yyyy-mm-dd", "hh:nn:ss".
QString FormatDate(const QDateTime &when, const QString &pattern);
QString FormatDate(const QDate &date, const QString &pattern);

// Reads a date as the club's settings and files write it: "dd/mm/yyyy",
// "dd/mm/yy", "d/m/yyyy", "yyyy-mm-dd" (a time after a blank is ignored).
std::optional<QDate> TextToDate(const QString &text);
// Reads a time of day: "hh:mm" or "hh:mm:ss" (24-hour), with an optional
// " AM"/" PM".
std::optional<QTime> TextToTime(const QString &text);
// The time of day as the log and the settings store write it: "14:05:09".
QString TimeText(const QTime &time);

// A control character: codes 0 to 31 (NUL, tab, line breaks and the rest),
// DEL (127) and 128 to 159, which a file of the code page gives for its
// unassigned bytes. No name or field of the club's files holds one.
bool IsControlCharacter(QChar c);
// The text without its control characters.
QString WithoutControlCharacters(const QString &text);

// Matches a text against a wildcard pattern: "*" any run of characters, "?"
// one character, "#" one digit, "[a-z]" one character of a list or range,
// "[!...]" one character not in it. Compares case-sensitively unless told
// otherwise.
bool MatchesLike(const QString &text, const QString &pattern, bool caseSensitive = true);
