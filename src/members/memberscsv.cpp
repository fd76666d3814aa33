/*
 * Converts between the members table and comma-separated text. An import decodes the bytes, cuts
 * them into records, maps the headings of the first record to table columns, and writes each later
 * record into the row that its membership number names. Values are cleaned on the way in to what
 * the members file can hold, and each difference is collected for the user. A failed import
 * returns only a message, never a half-filled table. The rank callback runs once the rows are
 * filled, and RemoveMissingMembers is a separate step on a finished update.
 */
#include "members/memberscsv.h"

#include "core/codec.h"
#include "core/safefile.h"
#include "core/textutil.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

QString DecodeCsvText(const QByteArray &bytes)
{
    // With the mark present the rest is read as UTF-8 throughout, without the choice made line by
    // line below.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    // Text with bytes above 127 that forms valid UTF-8 was written as UTF-8:
    // the Windows-1252 reading of such byte pairs is never a real name. A
    // file put together from two sources can mix the two, so each line is
    // read by what it holds.
    QString text;
    qsizetype from = 0;
    while (from < bytes.size()) {
        qsizetype to = from;
        // Cutting at the bytes of CR and LF is possible before decoding, because UTF-8 never uses
        // them inside a longer character.
        while (to < bytes.size() && bytes[to] != '\n' && bytes[to] != '\r')
            ++to;
        // The whole run of line ends stays with its line, empty lines included, so the text keeps
        // the breaks that ReadCsvRecords looks for.
        while (to < bytes.size() && (bytes[to] == '\n' || bytes[to] == '\r'))
            ++to;
        const QByteArray line = bytes.mid(from, to - from);
        from = to;
        bool high = false;
        for (char c : line) {
            // The cast is needed because char may be signed, and then no byte would compare as
            // 0x80 or more.
            if (static_cast<unsigned char>(c) >= 0x80) {
                high = true;
                break;
            }
        }
        if (high) {
            // A new decoder for each line keeps an error in one from spoiling the next. Stateless
            // makes a character cut off at the end of the line an error, not something held back
            // for more input. The bytes C3 A9 pass as one letter, while a lone E9 before a comma
            // fails and goes to DecodeText.
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString decoded = utf8.decode(line);
            if (!utf8.hasError()) {
                text += decoded;
                continue;
            }
        }
        text += DecodeText(line);
    }
    return text;
}

QList<QStringList> ReadCsvRecords(const QByteArray &bytes)
{
    const QString t = DecodeCsvText(bytes);
    QList<QStringList> records;
    QStringList record;
    QString field;
    qsizetype i = 0;
    const qsizetype n = t.size();
    // Set by a comma, a quoted field or any character that is not a leading blank. A line of
    // blanks alone is therefore dropped, while a line of two commas is kept as three empty fields.
    bool lineHasText = false;
    auto endRecord = [&] {
        // The pending field is added even when empty, so a line ending in a comma still has its
        // last field.
        record << field;
        field.clear();
        if (lineHasText)
            records << record;
        record.clear();
        lineHasText = false;
    };
    while (i < n) {
        // Leading blanks of a field are skipped.
        while (i < n && (t[i] == ' ' || t[i] == '\t'))
            ++i;
        if (i < n && t[i] == '"') {
            // Even an empty pair of quotes counts as text, so a line holding nothing else is a
            // record.
            lineHasText = true;
            ++i;
            // Commas and line ends are ordinary characters here. A quote that is never closed
            // makes the field run to the end of the text.
            while (i < n) {
                if (t[i] == '"') {
                    // Two quotes together stand for one in the value; a single one closes the
                    // field.
                    if (i + 1 < n && t[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += t[i++];
            }
            // Anything between the closing quote and the separator is kept.
            while (i < n && t[i] != ',' && t[i] != '\r' && t[i] != '\n')
                field += t[i++];
        } else {
            while (i < n && t[i] != ',' && t[i] != '\r' && t[i] != '\n')
                field += t[i++];
            if (!field.isEmpty())
                lineHasText = true;
        }
        // The text ended without a line end; what has been gathered is added after the loop.
        if (i >= n)
            break;
        if (t[i] == ',') {
            lineHasText = true;
            record << field;
            field.clear();
            ++i;
            continue;
        }
        // A line end: CR LF, LF or CR.
        if (t[i] == '\r' && i + 1 < n && t[i + 1] == '\n')
            ++i;
        // For CR LF the line feed is now the current character, so one step passes the pair and it
        // ends one record, not two.
        ++i;
        endRecord();
    }
    // After a final line end all three are clear, so no empty record is added. Text that stops
    // just after a comma still has a record open and gets its last empty field.
    if (lineHasText || !record.isEmpty() || !field.isEmpty()) {
        lineHasText = true;
        endRecord();
    }
    return records;
}

QString QuoteCsv(const QString &value)
{
    QString v = value;
    // Inner quotes are doubled before the outer ones are added, or the outer ones would be doubled
    // too: a"b becomes "a""b".
    v.replace('"', QLatin1String("\"\""));
    return '"' + v + '"';
}

static QString plainNumber(double v)
{
    return FormatGeneralNumber(v);
}

// The number written is the row number, so rows passed over leave gaps and an import puts each
// member back in the same row. The 16 fields are the number, columns 1 to 9, the two rank codes
// each followed by its name, and columns 12 and 13.
QString MembersCsvText(const MembersTable &table, const RankNameLookup &rankName)
{
    auto name = [&](const QString &code) { return rankName ? rankName(code) : code; };
    QString out = "No,Title,Firstname,Lastname,Paid,Hometel,Worktel,Handicap,EBUno,Email,Rank#,Rank,"
                  "Rankoverride#,Rankoverride,NGSGrade,NGSBand\r\n";
    for (int r = 1; r <= table.NumMembers; ++r) {
        if (table.cell(3, r).size() < 2)
            continue;
        QStringList f;
        f << QString::number(r);
        for (int c = 1; c <= 9; ++c)
            f << table.cell(c, r);
        const QString rank = table.cell(10, r);
        const QString over = table.cell(11, r);
        f << rank << (Val(rank) > 0 ? name(rank) : QString());
        // The override is looked up by its number in plain form, the rank by its text as stored. A
        // code that is not above 0 gets an empty name.
        f << over << (Val(over) > 0 ? name(plainNumber(Val(over))) : QString());
        f << table.cell(12, r) << table.cell(13, r);
        // Quoting comes last and covers every field, numbers included, so each value is quoted
        // exactly once.
        for (auto &v : f)
            v = QuoteCsv(v);
        out += f.join(',') + "\r\n";
    }
    return out;
}

// Unlike MembersCsvText, this writes its fields without quotes, so the names must hold no comma or
// line break. A surname of one letter is enough to be listed here.
QString PlayerNumbersCsvText(const MembersTable &table)
{
    QString out = "PID,NBO,Firstname,Surname\r\n";
    for (int r = 1; r <= table.NumMembers; ++r) {
        if (table.cell(3, r).isEmpty())
            continue;
        // A number of 0 leaves the NBO field empty.
        const double ebu = Val(table.cell(8, r));
        out += QString::number(r) + ',' + (ebu == 0 ? QString() : plainNumber(ebu)) + ',' + table.cell(2, r) + ',' +
               table.cell(3, r) + "\r\n";
    }
    return out;
}

QString CharacterName(QChar c)
{
    // The code is padded to four digits and put in capitals, so 15b reads U+015B.
    const QString code = QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    // A surrogate is half of a character and cannot be shown alone, so it gets its code only; so
    // does a blank, which would not be seen.
    if (!c.isPrint() || c.isSpace() || c.isSurrogate())
        return code;
    return QString(c) + QStringLiteral(" (") + code + QLatin1Char(')');
}

QString VisibleValue(const QString &value)
{
    QString v = value;
    // A CR LF pair is folded into one character first, so it is named as one line break and not
    // two.
    v.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QString out;
    for (QChar c : v) {
        // Line breaks and tabs are tested before control characters in general, so they keep their
        // own names.
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            out += QStringLiteral("[line break]");
        else if (c == QLatin1Char('\t'))
            out += QStringLiteral("[tab]");
        else if (IsControlCharacter(c))
            out += QStringLiteral("[control character]");
        else
            out += c;
    }
    return out;
}

// The value with each character the code page lacks named.
static QString UnheldNamed(const QString &value)
{
    QString out;
    // The letter itself stays in the text before its code.
    for (QChar c : value)
        out += CodePageHolds(c) ? QString(c) : CharacterName(c);
    return out;
}

QString MemberChangesLine(int member, const QString &name, const QList<std::pair<QString, QString>> &wasAndNow,
                          bool forFile)
{
    QStringList changes;
    for (const auto &[was, now] : wasAndNow) {
        // A value of blanks alone is no value, whatever it held.
        if (was != now && !(now.isEmpty() && was.trimmed().isEmpty())) {
            // Line breaks and control characters are put into words before the code page is
            // checked, so UnheldNamed does not meet them. For member 12, "Smith, Jr" kept as
            // "Smith Jr" gives "member 12, Ann Smith Jr: Smith, Jr became Smith Jr".
            const QString before = VisibleValue(was);
            changes << (forFile ? UnheldNamed(before) : before) + QStringLiteral(" became ") + now;
        }
    }
    if (changes.isEmpty())
        return {};
    return QStringLiteral("member ") + QString::number(member) + QStringLiteral(", ") + name + QStringLiteral(": ") +
           changes.join(QStringLiteral("; "));
}

QString MemberChangesMessage(const QStringList &lines, bool unheld, int shown)
{
    if (lines.isEmpty())
        return {};
    QString text = unheld ? QStringLiteral("The members file cannot hold a comma, a line break, a blank or quote at "
                                           "the start of a value, or some letters (kept as ?), so these were changed:")
                          : QStringLiteral("The members file cannot hold a comma, a line break, or a blank or quote at "
                                           "the start of a value, so these were changed:");
    // A limit of 0 or less lists every line. With 25 lines and a limit of 20, the first 20 are
    // followed by "and 5 more".
    for (qsizetype i = 0; i < lines.size() && (shown <= 0 || i < shown); ++i)
        text += QStringLiteral("\r\n") + lines[i];
    if (shown > 0 && lines.size() > shown)
        text += QStringLiteral("\r\nand ") + QString::number(lines.size() - shown) + QStringLiteral(" more");
    return text;
}

namespace {

// What an update did to a row. None means no record has reached it, Present that one did without a
// change that counts. Missing is set only after all records are read.
enum class Status { None, Present, Updated, New, Missing };

// Columns 1 to 13 of the members table found by heading; -1 when absent. The
// later of two columns with the same heading is the one used.
struct HeadingMap {
    int number = -1;
    // Indexed by table column, giving the position of that column's field in a record. Entry 0
    // stays -1, since the membership number has its own member above.
    int column[14];
    // The fill is needed because 0 is a real position, the first field, and cannot mean absent.
    HeadingMap() { std::fill(std::begin(column), std::end(column), -1); }
};

MembersTable emptyTable(int rows)
{
    MembersTable t;
    t.NumMembers = rows;
    // The table gets a row 0 and a column 0 too, so member numbers and column numbers index it
    // directly.
    t.clear(13, rows);
    return t;
}

void growTable(MembersTable &t, int rows)
{
    // Every column grows to the same length and keeps its values. The imports index cells directly
    // after this call, so no column may stay shorter than the new row count.
    for (auto &col : t.Members)
        while (col.size() <= rows)
            col << QString();
    t.NumMembers = rows;
}

// A value as the members file can keep its characters, but not yet its code
// page: a line break, like a comma, becomes a blank.
QString cleanFieldOf(const QStringList &record, int index)
{
    // Covers both a heading the file lacks (-1) and a record with fewer fields than the headings.
    if (index < 0 || index >= record.size())
        return {};
    return CleanMemberField(record[index]);
}

// A value as the members file keeps it.
QString fieldOf(const QStringList &record, int index)
{
    return TextAsKept(cleanFieldOf(record, index));
}

// The member a record imports into, by name: each name's cleaned value, or
// the table's where the record leaves it empty.
QString ImportedName(int n, const QStringList &record, const HeadingMap &map, const MembersTable &table)
{
    // Uses the cleaned value before the code page is applied, so a letter the file will keep as
    // "?" still shows in the member's name.
    auto part = [&](int c) {
        const QString v = cleanFieldOf(record, map.column[c]);
        return v.isEmpty() ? table.cell(c, n) : v;
    };
    return part(2) + QLatin1Char(' ') + part(3);
}

// Every value the import changed so that the members file can hold it (a
// comma, a line break, a leading blank or quote, a character its code page
// lacks), by member, named in the words shown once after the import and,
// whole, in the import's report.
struct ChangedFields {
    QStringList lines;
    QStringList fileLines;  // the same for the report
    bool unheld = false;

    // Compares each mapped field as read with the form that will be kept. It looks at the record
    // alone, so a value that is cleaned is listed even if the table already holds the cleaned
    // form.
    void note(int n, const QStringList &record, const HeadingMap &map, const MembersTable &table)
    {
        QList<std::pair<QString, QString>> changes;
        for (int c = 1; c <= 13; ++c) {
            const int index = map.column[c];
            if (index < 0 || index >= record.size())
                continue;
            const QString was = record[index];
            const QString now = fieldOf(record, index);
            // The cleaned value is tested, since in the kept one such a letter is already a "?",
            // and in the raw one a removed control character could be taken for a letter.
            if (FirstCharacterNotHeld(cleanFieldOf(record, index)) >= 0)
                unheld = true;
            changes.append({was, now});
        }
        const QString name = ImportedName(n, record, map, table);
        const QString line = MemberChangesLine(n, name, changes);
        if (!line.isEmpty()) {
            // The two lists grow together, so both name the same members in the same order.
            lines << line;
            fileLines << MemberChangesLine(n, name, changes, true);
        }
    }
};

// The import's note of its changes: at most 20 members in the box.
QString ImportWarning(const ChangedFields &changed)
{
    return MemberChangesMessage(changed.lines, changed.unheld);
}

// The same note whole, for the report.
QString ImportChanges(const ChangedFields &changed)
{
    return MemberChangesMessage(changed.fileLines, changed.unheld, 0);
}

MembersImport failed(const QString &message)
{
    // Everything but the message keeps its default: ok is false and the table is empty, whatever
    // the caller had filled so far.
    MembersImport r;
    r.message = message;
    return r;
}

// The number stays a double because a file may give one too large for an int.
QString limitMessage(double number, int limit)
{
    return "Membership no. is " + FormatGeneralNumber(number) + " - it must be less than " + QString::number(limit);
}

const QString kCannotRead = QStringLiteral("Cannot read this file - ");

}  // namespace

// The position in this list is the table column, with 0 for the membership number. The Rank and
// Rankoverride name columns of the export are not in it, so an import passes over them and reads
// only the codes.
static const char *const kCsvHeadings[14] = {"No",      "Title",    "Firstname", "Lastname", "Paid",
                                             "Hometel", "Worktel",  "Handicap",  "EBUno",    "Email",
                                             "Rank#",   "Rankoverride#", "NGSGrade", "NGSBand"};

MembersImport ImportMembersCsv(const QByteArray &bytes, const MembersTable &saved, bool replace,
                               const std::function<void(MembersTable &, int)> &updateRanks)
{
    const auto records = ReadCsvRecords(bytes);
    if (records.isEmpty())
        return failed(kCannotRead + "it is empty");
    HeadingMap map;
    const QStringList &heads = records.first();
    for (int i = 0; i < heads.size(); ++i) {
        // The whole heading is compared, so "Rank" is not taken for "Rank#".
        const QString h = heads[i].trimmed();
        for (int c = 0; c <= 13; ++c) {
            if (h.compare(QLatin1String(kCsvHeadings[c]), Qt::CaseInsensitive) == 0) {
                if (c == 0)
                    map.number = i;
                else
                    map.column[c] = i;
            }
        }
    }
    // Only the number column is required. In an update, a column the file lacks leaves that column
    // of the table as it was.
    if (map.number < 0)
        return failed(kCannotRead + "it has no column headed No");

    const int before = saved.NumMembers;
    MembersImport out;
    if (replace) {
        out.table = emptyTable(before);
    } else {
        out.table = emptyTable(before);
        // Copied through cell(), which gives an empty text where the saved table is short. The
        // copy has columns up to 13 even if the saved table is wider.
        for (int c = 1; c <= 13; ++c)
            for (int r = 1; r <= before; ++r)
                out.table.Members[c][r] = saved.cell(c, r);
    }
    int rows = before;
    // Indexed by row number, so it must grow whenever the table does.
    QList<Status> status(rows + 1, Status::None);
    int stored = 0;
    ChangedFields changed;
    for (qsizetype k = 1; k < records.size(); ++k) {
        const QStringList &rec = records[k];
        const double number = Val(fieldOf(rec, map.number));
        // One number at or over the limit refuses the whole file, even after good rows. The test
        // is made on the double, because converting one that an int cannot hold is undefined.
        if (number >= 5000)
            return failed(limitMessage(number, 5000));
        // A number not above 0 is skipped, however far below it lies.
        if (!(number >= 1))
            continue;
        // A fraction is dropped, so 12.7 goes to row 12.
        const int n = int(number);
        // With 200 rows, number 250 extends the table to 250 and leaves rows 201 to 249 empty.
        if (n > rows) {
            rows = n;
            growTable(out.table, rows);
            while (status.size() <= rows)
                status << Status::None;
        }
        ++stored;
        // Noted before the row is written, so a name the record leaves empty is taken from the row
        // as it stood.
        changed.note(n, rec, map, out.table);
        bool updated = false;
        for (int c = 1; c <= 13; ++c) {
            if (map.column[c] < 0)
                continue;
            QString v = fieldOf(rec, map.column[c]);
            // Column 12 is put into two decimals before the comparison below, so 54.5 in the file
            // matches a stored 54.50 and is no change.
            if (c == 12 && !v.isEmpty() && IsNumericText(v))
                v = FormatNumber(Val(v), ".00");
            // When replacing, empty values are written too, so the last record with a given number
            // decides all mapped columns. No status is kept.
            if (replace) {
                out.table.Members[c][n] = v;
                continue;
            }
            // From here the row is known to be in the file and cannot be reported as missing.
            if (status[n] == Status::None)
                status[n] = Status::Present;
            // An empty field never erases a stored value in an update.
            if (v.isEmpty() || v == out.table.Members[c][n])
                continue;
            out.table.Members[c][n] = v;
            // A changed paid mark is stored, but does not by itself make the member count as
            // updated.
            if (c != 4)
                updated = true;
        }
        if (!replace && updated) {
            // Judged by the saved table, not the one being filled, so a second record with the
            // same number does not turn a new member into an updated one. A saved row without
            // first name and surname counts as free.
            const bool wasEmpty = n > before || (saved.cell(2, n).isEmpty() && saved.cell(3, n).isEmpty());
            status[n] = wasEmpty ? Status::New : Status::Updated;
        }
    }
    // Also catches a file that has headings and nothing below them.
    if (stored == 0)
        return failed(kCannotRead + "it holds no member with a membership number");
    out.rows = rows;
    out.warning = ImportWarning(changed);
    out.changes = ImportChanges(changed);
    // Called before the report is built, so where column 10 is shown, the "now:" lines carry the
    // recomputed ranks.
    if (updateRanks)
        updateRanks(out.table, rows);
    out.ok = true;
    // A replaced list has no report: nothing is compared with the saved table.
    if (replace)
        return out;

    // Only saved rows with a first name or surname can be missing; nameless rows are unused
    // numbers.
    for (int r = 1; r <= before; ++r)
        if (status[r] == Status::None && !(saved.cell(2, r).isEmpty() && saved.cell(3, r).isEmpty()))
            status[r] = Status::Missing;

    // The report: the columns the file has of those a change is shown for.
    static const int reportColumns[] = {5, 6, 7, 8, 9, 10, 11, 12, 13};
    QList<int> shown;
    QString heading = "No.,Name";
    for (int c : reportColumns) {
        if (map.column[c] >= 0) {
            shown << c;
            heading += ',' + QString::fromLatin1(kCsvHeadings[c]);
        }
    }
    // Takes the table as an argument so that one row can be printed both as saved and as imported.
    auto line = [&](const MembersTable &t, int r) {
        QString s = QString::number(r) + ',' + t.cell(2, r) + ' ' + t.cell(3, r);
        for (int c : shown)
            s += ',' + t.cell(c, r);
        return s;
    };
    QStringList updatedRows, newRows;
    // Going by row number puts all three lists in the order of membership numbers.
    for (int r = 1; r <= rows; ++r) {
        if (status[r] == Status::Updated)
            updatedRows << QString::number(r);
        else if (status[r] == Status::New)
            newRows << QString::number(r);
        else if (status[r] == Status::Missing)
            out.missing << r;
    }
    out.updated = int(updatedRows.size());
    out.added = int(newRows.size());
    QStringList rep;
    rep << QString::number(out.updated) + " updates have been made";
    if (out.updated > 0) {
        rep << heading;
        for (const auto &s : updatedRows) {
            const int r = s.toInt();
            // The empty line sets each was and now pair apart from the next.
            rep << "was:" + line(saved, r) << "now:" + line(out.table, r) << QString();
        }
    }
    rep << QString::number(out.added) + " new members";
    if (out.added > 0) {
        rep << heading;
        for (const auto &s : newRows)
            rep << line(out.table, s.toInt());
    }
    rep << QString();
    rep << QString::number(out.missing.size()) + " entries are in Talvidor but not in the imported file";
    if (!out.missing.isEmpty()) {
        rep << heading;
        for (int r : out.missing)
            rep << line(saved, r);
    }
    if (!out.changes.isEmpty())
        rep << QString() << out.changes;
    out.report = rep.join("\r\n") + "\r\n";
    return out;
}

// Acts on the finished import's own table and leaves its report as built. After a replacing import
// the missing list is empty and nothing happens.
void RemoveMissingMembers(MembersImport &import)
{
    for (int r : import.missing)
        for (int c = 1; c <= 13; ++c)
            import.table.setCell(c, r, QString());
}

namespace {
// The imports that replace the whole list: a fixed starting size, a limit, and
// a heading table of their own.
MembersImport importWholeList(const QList<QStringList> &records, int startRows, int limit,
                              const HeadingMap &map, const QString &numberHeading)
{
    if (map.number < 0)
        return failed(kCannotRead + "it has no column headed " + numberHeading);
    MembersImport out;
    out.table = emptyTable(startRows);
    // The starting size is also the least size of the result: starting from 1000, a highest number
    // of 300 leaves 1000 rows, and one of 1240 gives 1240.
    int rows = startRows;
    int stored = 0;
    ChangedFields changed;
    for (qsizetype k = 1; k < records.size(); ++k) {
        const QStringList &rec = records[k];
        const double number = Val(fieldOf(rec, map.number));
        // Tested before the conversion to int, as in ImportMembersCsv, and likewise refuses the
        // whole file.
        if (number >= limit)
            return failed(limitMessage(number, limit));
        // A number not above 0 is skipped, however far below it lies.
        if (!(number >= 1))
            continue;
        const int n = int(number);
        if (n > rows) {
            rows = n;
            growTable(out.table, rows);
        }
        ++stored;
        // The row is still unwritten by this record, so an empty name field falls back on what an
        // earlier record with the same number gave.
        changed.note(n, rec, map, out.table);
        // Empty fields are written as well, so the later of two records with one number wins in
        // every mapped column. Columns without a heading stay empty.
        for (int c = 1; c <= 13; ++c)
            if (map.column[c] >= 0)
                out.table.Members[c][n] = fieldOf(rec, map.column[c]);
    }
    if (stored == 0)
        return failed(kCannotRead + "it holds no member with a membership number");
    out.rows = rows;
    out.warning = ImportWarning(changed);
    out.changes = ImportChanges(changed);
    out.ok = true;
    return out;
}
}  // namespace

MembersImport ImportScorebridgeCsv(const QByteArray &bytes, const std::function<void(MembersTable &, int)> &updateRanks)
{
    const auto records = ReadCsvRecords(bytes);
    if (records.isEmpty())
        return failed(kCannotRead + "it is empty");
    HeadingMap map;
    const QStringList &heads = records.first();
    for (int i = 0; i < heads.size(); ++i) {
        // Lower case on both sides makes the match independent of how the file writes its
        // headings.
        const QString h = heads[i].trimmed().toLower();
        if (h == "player number")
            map.number = i;
        else if (h == "first name")
            map.column[2] = i;
        else if (h == "last name")
            map.column[3] = i;
        else if (h == "union/federation no")
            map.column[8] = i;
        else if (h == "email address")
            map.column[9] = i;
    }
    MembersImport out = importWholeList(records, 1000, 2000, map, "player number");
    // A failed import has no rows to work on, so ranks are computed only after success.
    if (out.ok && updateRanks)
        updateRanks(out.table, out.rows);
    return out;
}

MembersImport ImportBridgeWebsCsv(const QByteArray &bytes, const std::function<void(MembersTable &, int)> &updateRanks)
{
    // The positions follow the same column order as kCsvHeadings, with the membership number at 0.
    static const char *const heads[14] = {"CLUBID", "QVTITLE", "FIRSTNAME", "SURNAME", "QVPAID",
                                          "PHONE",  "MOBILE",  "HCAP",      "EBU",     "EMAIL",
                                          "MPRANK", "QVRANKOVER", "QVNGS",  "QVNGSBAND"};
    const auto records = ReadCsvRecords(bytes);
    if (records.isEmpty())
        return failed(kCannotRead + "it is empty");
    HeadingMap map;
    const QStringList &h = records.first();
    for (int i = 0; i < h.size(); ++i) {
        QString name = h[i].trimmed();
        // The other name is changed before the search, so one entry in the list serves both. If a
        // file has both headings, the later one is used.
        if (name == "CID")
            name = "CLUBID";
        for (int c = 0; c <= 13; ++c) {
            if (name == QLatin1String(heads[c])) {
                if (c == 0)
                    map.number = i;
                else
                    map.column[c] = i;
            }
        }
    }
    // Starts from 100 rows and grows with the highest number, up to 1999.
    MembersImport out = importWholeList(records, 100, 2000, map, "CLUBID");
    if (out.ok && updateRanks)
        updateRanks(out.table, out.rows);
    return out;
}

bool WriteBridgeWebsList(QString &data, const QString &path, QString *error)
{
    data.replace('~', QLatin1String("\r\n"));
    // The result is not tested here: if the folder cannot be made, the save below fails and gives
    // the reason.
    QDir().mkpath(QFileInfo(path).absolutePath());
    SaveResult res = SaveFileSafely(path, EncodeText(data + "\r\n"), OwnerOnlyPermissions);
    // The caller's error text is set only on failure and may be null.
    if (!res.ok && error)
        *error = res.error;
    return res.ok;
}
