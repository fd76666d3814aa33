// The HTML pages' shared pieces: a page written line by line (each item a
// line ended by CR LF, Windows-1252), its table cells, and the pairs' short
// names (initials, "AB/CD") that head the board tables.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class SessionState;
class Value;

class HtmlPage {
public:
    void line(const QString &text) { lines_ << text; }
    // One cell holding the value ("&nbsp;" when empty); the text is escaped,
    // since names arrive from the tables and from imports.
    void WrRow(const Value &value);
    void WrRowRight(const Value &value);
    QStringList lines() const { return lines_; }
    QByteArray bytes() const;

private:
    QStringList lines_;
};

// A value's text in a cell: Null and empty give "&nbsp;", a number its
// figure as the results window shows it, a text escaped.
QString CellText(const Value &value);
// Text escaped for HTML (&, <, >, "), control characters dropped.
QString HtmlEscape(const QString &text);
// The first character of a name and every character after a blank.
QString GetInits(const QString &name);
// Entries 1..NumPairs: initials of player 1, "/", initials of player 2.
QStringList GetShortNames(const SessionState &s);
// A player's name as stored (row p for player 1, p + NumPairs for player 2).
QString PlayerName(const SessionState &s, int row);
