// Typing rules of the name boxes.
#include "names/nametyping.h"

#include "core/codec.h"
#include "core/textutil.h"

// capNext is read only for lower-case letters. Other accepted characters leave it alone, so "3com"
// in an empty box becomes "3Com", while the apostrophe in "o'brien" does not make the b a capital.
TypedCharacter TypeNameCharacter(QChar c, bool boxEmpty, bool &capNext)
{
    if (boxEmpty)
        capNext = true;
    if (c == QLatin1Char(' ') || c == QLatin1Char('.') || c == QLatin1Char('-')) {
        capNext = true;
        return {TypedAction::Accept, c};
    }
    // Accented letters are letters too: "éric" reads "Éric", not "éRic".
    if (c.isLower() && IsCodePageCharacter(c)) {
        const QChar upper = c.toUpper();
        // A capital the code page lacks is not used: "µ" would turn into a Greek capital letter,
        // so it stays as typed. The flag is spent either way.
        const QChar out = capNext && upper != c && IsCodePageCharacter(upper) ? upper : c;
        capNext = false;
        return {TypedAction::Accept, out};
    }
    if (c.isUpper() && IsCodePageCharacter(c)) {
        capNext = false;
        return {TypedAction::Accept, c};
    }
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
        capNext = false;
        return {TypedAction::Swallow, c};
    }
    if (c == QLatin1Char('#'))
        return {TypedAction::ToggleAutofill, c};
    if (c == QLatin1Char('"'))
        return {TypedAction::Beep, c};
    if (!IsCodePageCharacter(c))
        return {TypedAction::NotInCodePage, c};
    return {TypedAction::Accept, c};
}

QString CapitaliseAsTyped(const QString &text)
{
    QString out;
    bool capNext = false;
    for (QChar c : text) {
        // Emptiness is judged by what has been accepted so far, so a refused character at the
        // front does not cost the first letter its capital.
        TypedCharacter t = TypeNameCharacter(c, out.isEmpty(), capNext);
        if (t.action == TypedAction::Accept)
            out += t.ch;
    }
    return out;
}

bool IsCodePageCharacter(QChar c)
{
    // A character beyond U+FFFF reaches this test as two halves, and each half is refused by
    // itself.
    if (c.isSurrogate())
        return false;
    // A real question mark encodes to itself, and the comparison below would take it for a missing
    // character.
    if (c == QLatin1Char('?'))
        return true;
    // The codec writes "?" for every character the code page lacks.
    return EncodeText(QString(c)) != QByteArrayLiteral("?");
}

QString CodePageRefusal(QChar c)
{
    return QStringLiteral("The character ") + c +
           QStringLiteral(" cannot be saved with the results, so it cannot be used in a name");
}

// Only filters: capitals are left as they are and "#" stays in, since here it is plain text and
// not a switch. firstRefused is written only when something was dropped, so the caller should give
// it a recognisable starting value.
QString WithoutRefusedCharacters(const QString &text, QChar *firstRefused)
{
    QString out;
    out.reserve(text.size());
    bool noted = false;
    for (QChar c : text) {
        const bool refused = c == QLatin1Char('"') || !IsCodePageCharacter(c) || IsControlCharacter(c);
        if (!refused) {
            out += c;
        } else if (!noted && firstRefused) {
            *firstRefused = c;
            noted = true;
        }
    }
    return out;
}

// Finds the longest numeric beginning itself, so the conversion never meets the text behind it:
// "-3.5x" gives -3.5, while a lone "+" or "." has no digit and gives 0.
double NameNumber(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    bool digits = false;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 0x80) {
        ++i;
        digits = true;
    }
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < text.size() && text[i].isDigit() && text[i].unicode() < 0x80) {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return 0;
    return text.mid(start, i - start).toDouble();
}

bool SplitName(const QString &name, QString &first, QString &surname)
{
    first.clear();
    surname.clear();
    const qsizetype blank = name.lastIndexOf(QLatin1Char(' '));
    if (blank < 0)
        return false;
    first = name.left(blank);
    surname = name.mid(blank + 1);
    // "Lloyd " has its last blank at the end and so no surname. Both outputs are emptied again, so
    // a false result never leaves half a name.
    if (first.isEmpty() || surname.isEmpty()) {
        first.clear();
        surname.clear();
        return false;
    }
    return true;
}
