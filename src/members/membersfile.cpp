// Reading and writing the members file.
#include "members/membersfile.h"

#include "core/prompter.h"
#include "core/appcontext.h"
#include "core/codec.h"
#include "core/errorreport.h"
#include "core/safefile.h"
#include "core/textutil.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>

MembersTable &TheMembers()
{
    static MembersTable table;
    return table;
}

QString MembersTable::cell(int column, int row) const
{
    if (column < 0 || column >= Members.size() || row < 0 || row >= Members[column].size())
        return {};
    return Members[column][row];
}

void MembersTable::setCell(int column, int row, const QString &text)
{
    if (column >= 0 && column < Members.size() && row >= 0 && row < Members[column].size())
        Members[column][row] = text;
}

void MembersTable::clear(int columns, int rows)
{
    Members.clear();
    for (int c = 0; c <= columns; ++c) {
        QStringList col;
        for (int r = 0; r <= rows; ++r)
            col << QString();
        Members << col;
    }
}

// A number in a 14-character print zone: a blank (or sign), the digits, a blank.
static QString printZone(int n)
{
    QString s = (n < 0 ? QString() : QStringLiteral(" ")) + QString::number(n) + " ";
    return s.leftJustified(14, ' ');
}

QString CleanMemberField(const QString &text)
{
    bool plain = text.isEmpty() || (text[0] != QLatin1Char(' ') && text[0] != QLatin1Char('"'));
    for (qsizetype i = 0; plain && i < text.size(); ++i)
        plain = !IsControlCharacter(text[i]) && text[i] != QLatin1Char(',');
    if (plain)
        return text;
    QString s = text;
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    s.replace(QLatin1String(", "), QLatin1String(" "));
    for (auto &ch : s)
        if (ch == ',' || ch == '\r' || ch == '\n' || ch == '\t')
            ch = ' ';
    s = WithoutControlCharacters(s);
    // The reader skips a field's leading blanks and takes a field that then
    // begins with a double quote as quoted, so neither may begin one. Such a
    // field has every quote made an apostrophe, so its quotes still match.
    qsizetype start = 0;
    while (start < s.size() && s[start] == ' ')
        ++start;
    s.remove(0, start);
    if (s.startsWith(QLatin1Char('"')))
        s.replace(QLatin1Char('"'), QLatin1Char('\''));
    return s;
}

bool IsPaidMark(const QString &paid)
{
    return !paid.isEmpty() && paid.compare(QLatin1String("N"), Qt::CaseInsensitive) != 0;
}

MemberCounts CountMembers(const MembersTable &table)
{
    MemberCounts n;
    for (int r = 1; r <= table.NumMembers; ++r) {
        if (table.cell(3, r).isEmpty())
            continue;
        ++n.names;
        if (IsPaidMark(table.cell(4, r)))
            ++n.members;
    }
    return n;
}

bool SaveMembersFile(const MembersTable &table, int rows, int columns, const QString &fileDate)
{
    const QString path = TheMembers().MembersPath;
    const QString cannot = QStringLiteral("Membership file cannot be saved") + "\r\n";
    if (TheMembers().MembersUnreadable) {
        App().prompter->message(cannot + "the file " + path + " could not be read, so it has been left as it was");
        return false;
    }
    if (rows < 0 || rows > MaxMembersRows) {
        App().prompter->message(cannot + "it can hold no more than " + QString::number(MaxMembersRows) +
                                " members, not " + QString::number(rows));
        return false;
    }
    QString text;
    text.reserve((rows + 1) * (columns + 16));
    text += printZone(rows) + printZone(columns) + CleanMemberField(fileDate) + "\r\n";
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= columns; ++c) {
            if (c > 1)
                text += ',';
            text += CleanMemberField(table.cell(c, r));
        }
        text += "\r\n";
    }
    SaveResult res = SaveFileSafely(path, EncodeText(text), OwnerOnlyPermissions);
    if (res.ok)
        return true;
    QString msg = cannot;
    if (res.denied)
        msg += "the file " + path + "\r\nis in use by another program or is read-only";
    else
        msg += res.error + " for file " + path;
    App().prompter->message(msg);
    return false;
}

// Reads fields one after another, a line end separating two fields as a comma does.
class MemberFieldReader {
public:
    explicit MemberFieldReader(const QString &text) : t_(text) {}
    bool atEnd() const { return pos_ >= t_.size(); }
    // The next field; false past the end.
    bool next(QString &out)
    {
        out.clear();
        if (atEnd())
            return false;
        while (pos_ < t_.size() && (t_[pos_] == ' ' || t_[pos_] == '\t'))
            ++pos_;
        if (pos_ < t_.size() && t_[pos_] == '"') {
            qsizetype end = t_.indexOf('"', pos_ + 1);
            if (end < 0)
                end = t_.size();
            out = t_.mid(pos_ + 1, end - pos_ - 1);
            pos_ = end + 1;
            while (pos_ < t_.size() && t_[pos_] != ',' && t_[pos_] != '\r' && t_[pos_] != '\n')
                ++pos_;
        } else {
            qsizetype start = pos_;
            while (pos_ < t_.size() && t_[pos_] != ',' && t_[pos_] != '\r' && t_[pos_] != '\n')
                ++pos_;
            out = t_.mid(start, pos_ - start);
        }
        skipSeparator();
        return true;
    }
private:
    void skipSeparator()
    {
        if (pos_ >= t_.size())
            return;
        if (t_[pos_] == ',') {
            ++pos_;
        } else if (t_[pos_] == '\r') {
            ++pos_;
            if (pos_ < t_.size() && t_[pos_] == '\n')
                ++pos_;
        } else if (t_[pos_] == '\n') {
            ++pos_;
        }
    }
    QString t_;
    qsizetype pos_ = 0;
};

// The canonical decimal form of a number: 00123 gives 123, 0.50 gives 0.5.
static QString canonical(double n)
{
    return FormatGeneralNumber(n);
}

// The table without members: row 0 alone, as a file of no rows reads.
static void noMembers(MembersTable &m)
{
    m.NumMembers = 0;
    m.MembersOldFormat = false;
    m.MembersDate.clear();
    m.clear(13, 0);
    m.MemberNames = QStringList{QString()};
    m.MemberEBU = QStringList{QString()};
    m.MemberHandicap = QList<QVariant>{QVariant()};
}

void LoadMembersFile()
{
    auto &m = TheMembers();
    const QString place = QStringLiteral("ModTalvidor");
    m.MembersUnreadable = false;
    QString err;
    auto bytes = ReadWholeFile(m.MembersPath, &err);
    if (!bytes) {
        ReportError(place, 53, QStringLiteral("File not found"), 1);
        // A file that is there but cannot be read is not written over.
        m.MembersUnreadable = QFileInfo::exists(m.MembersPath);
        m.clear(13, m.NumMembers);
        m.MemberNames = QStringList();
        m.MemberEBU = QStringList();
        m.MemberHandicap.clear();
        for (int r = 0; r <= m.NumMembers; ++r) {
            m.MemberNames << QStringLiteral(" ");
            m.MemberEBU << QStringLiteral("0");
            m.MemberHandicap << QVariant();
        }
        return;
    }
    // A file whose header cannot be read, or gives counts the format cannot
    // hold, is not read at all: read as an empty list, the next save would
    // write that list over every member the file holds.
    auto refuse = [&m, &place](int number, const QString &description, int line) {
        ReportError(place, number, description, line);
        m.MembersUnreadable = true;
        noMembers(m);
    };
    QString text = DecodeText(*bytes);
    // The header: two numbers separated by blanks (or a comma), then the date.
    qsizetype eol = text.indexOf('\n');
    QString header = eol < 0 ? text : text.left(eol);
    QString body = eol < 0 ? QString() : text.mid(eol + 1);
    header.remove('\r');
    static const QRegularExpression headRe(QStringLiteral("^\\s*(-?\\d+)\\s*,?\\s*(-?\\d+)\\s*,?\\s*([^,]*)"));
    auto hm = headRe.match(header);
    if (!hm.hasMatch()) {
        if (!text.trimmed().isEmpty())
            return refuse(13, QStringLiteral("Type mismatch"), 2);
        // An empty file holds no member to lose.
        ReportError(place, 62, QStringLiteral("Input past end of file"), 2);
        noMembers(m);
        return;
    }
    const double rowCount = hm.captured(1).toDouble();
    const double columnCount = hm.captured(2).toDouble();
    if (rowCount > MaxMembersRows || columnCount > 32767)
        return refuse(6, QStringLiteral("Overflow"), 2);
    if (rowCount < 0 || (columnCount < 1 && rowCount > 0))
        return refuse(9, QStringLiteral("Subscript out of range"), 2);
    const int rows = int(rowCount);
    int columns = int(columnCount);
    m.MembersDate = hm.captured(3).trimmed();
    // No members file has anywhere near 100 columns: such a header is damaged.
    if (columns < 0 || columns > 100)
        columns = 13;
    m.NumMembers = rows;
    m.MembersOldFormat = columns < 11;
    int width = qMax(13, columns);
    m.clear(width, rows);
    m.MemberNames.clear();
    m.MemberEBU.clear();
    m.MemberHandicap.clear();
    m.MemberNames << QString();
    m.MemberEBU << QString();
    m.MemberHandicap << QVariant();
    MemberFieldReader rd(body);
    bool reported = false;
    static const QRegularExpression numRe(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= columns; ++c) {
            QString f;
            if (!rd.next(f)) {
                if (!reported) {
                    // One report for a short file; the rows left stay empty.
                    ReportError(place, 62, QStringLiteral("Input past end of file"), 6);
                    reported = true;
                }
                continue;
            }
            m.Members[c][r] = f;
        }
        m.MemberNames << m.Members[2][r] + " " + m.Members[3][r];
        const QString h = m.Members[7][r];
        m.MemberHandicap << (numRe.match(h).hasMatch() ? QVariant(Val(h)) : QVariant());
        QString e = m.Members[8][r];
        if (e.trimmed().compare(QLatin1String("guest"), Qt::CaseInsensitive) == 0)
            e = QStringLiteral("88888888");
        m.MemberEBU << canonical(Val(e));
    }
}

QString DuplicateEbuNumbersMessage(const MembersTable &table)
{
    const int n = std::min<int>(table.NumMembers, int(table.MemberEBU.size()) - 1);
    QHash<QString, int> held;
    for (int j = 1; j <= n; ++j)
        ++held[table.MemberEBU[j]];
    QStringList lines;
    for (int i = 1; i <= n && i < table.MemberNames.size(); ++i) {
        const QString &ebu = table.MemberEBU[i];
        const double v = Val(ebu);
        if (table.MemberNames[i].size() < 3 || v <= 0 || v == 88888888)
            continue;
        if (held.value(ebu) >= 2)
            lines << table.MemberNames[i] + " - " + ebu;
    }
    if (lines.isEmpty())
        return {};
    QString msg = "There are " + QString::number(lines.size()) + " duplicated EBU numbers in the database";
    if (lines.size() <= 49)
        msg += "\r\n" + lines.join("\r\n");
    return msg;
}
