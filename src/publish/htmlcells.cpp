/*
 * Turns stored values and names into escaped table cells and gathers page lines until bytes()
 * joins and encodes them. The cell writers escape their text through CellText, while line() takes
 * markup as it stands, so callers must escape any names they put there.
 */
#include "publish/htmlcells.h"

#include "core/codec.h"
#include "core/textutil.h"
#include "core/value.h"
#include "engine/sessionstate.h"
#include "results/figures.h"

QString HtmlEscape(const QString &text)
{
    // Control characters (a name typed at a table, an import) have no place
    // in a page: they are dropped; tabs and line ends are white space.
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        const bool space = c == u'\t' || c == u'\n' || c == u'\r';
        if (space || !IsControlCharacter(c))
            kept += c;
    }
    return kept.toHtmlEscaped();
}

QString CellText(const Value &value)
{
    const QString text = value.isNull() ? QString() : StoredFigureText(value);
    // The non-breaking space is added after the escaping choice, since escaping it would show its
    // letters on the page.
    return text.isEmpty() ? QStringLiteral("&nbsp;") : HtmlEscape(text);
}

void HtmlPage::WrRow(const Value &value)
{
    line("<td>" + CellText(value) + "</td>");
}

void HtmlPage::WrRowRight(const Value &value)
{
    line("<td style=\"text-align: right;\">" + CellText(value) + "</td>");
}

QByteArray HtmlPage::bytes() const
{
    QString text;
    for (const auto &l : lines_)
        text += l + "\r\n";
    return EncodeText(text);
}

// "John Smith" gives "JS"; starting with a blank as the previous character makes the first letter
// count.
QString GetInits(const QString &name)
{
    QString out;
    QChar before = ' ';
    for (QChar c : name) {
        if (before == ' ')
            out += c;
        before = c;
    }
    return out;
}

QString PlayerName(const SessionState &s, int row)
{
    // A row outside the array gives an empty name instead of a bad access.
    if (!s.PlayerNames.inRange(row, 1))
        return QString();
    const Value &v = s.PlayerNames(row, 1);
    return v.isNull() ? QString() : v.toText();
}

QStringList GetShortNames(const SessionState &s)
{
    // One extra entry lets pair numbers index the list directly; entry 0 stays empty.
    QStringList names(s.NumPairs + 1);
    for (int p = 1; p <= s.NumPairs; ++p)
        names[p] = GetInits(PlayerName(s, p)) + "/" + GetInits(PlayerName(s, p + s.NumPairs));
    return names;
}
