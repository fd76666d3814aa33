/*
 * Turns the downloaded CSV files into the shared tables of members, counties and ranks. A file is
 * read whole and parsed into a local table, which replaces the shared one only on success; after a
 * failure the old members list stays, while a county or rank table is left empty. Rows count from
 * 1, with row 0 as a filler, so position 0 can mean "not found". The members' indexes hold
 * positions in the list and must be rebuilt whenever it changes.
 */
#include "ebu/ebureference.h"

#include "core/appcontext.h"
#include "core/codec.h"
#include "core/errorreport.h"
#include "core/fieldfile.h"
#include "core/prompter.h"
#include "core/safefile.h"
#include "core/settingsstore.h"
#include "core/textutil.h"
#include "ebu/ebufiles.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

static const QString kPlace = QStringLiteral("modMPs");
static const QString kCRLF = QStringLiteral("\r\n");

EbuTables &TheEbuTables()
{
    static EbuTables tables;
    return tables;
}

int FindEBUMember(qint32 number)
{
    // An unknown number gives 0, the position of the blank record, so callers must test for it or
    // compare the number found.
    const auto &t = TheEbuTables();
    return t.byNumber.value(number, 0);
}

void EbuTables::rebuildIndexes()
{
    byNumber.clear();
    byNumber.reserve(NumEBUMembers);
    // upperSurnames is numbered like the list, from 1, while bySurname has no filler and holds
    // list positions from index 0.
    upperSurnames = QStringList(NumEBUMembers + 1);
    bySurname.resize(NumEBUMembers);
    for (int i = 1; i <= NumEBUMembers; ++i) {
        upperSurnames[i] = EBUMembers[i].Surname.toUpper();
        bySurname[i - 1] = i;
    }
    // Inserted from the last, so the first record of a number is the one kept.
    for (int i = NumEBUMembers; i >= 1; --i)
        byNumber.insert(EBUMembers[i].EBUNumber, i);
    // The stable sort keeps people of the same surname in the order of the list.
    std::stable_sort(bySurname.begin(), bySurname.end(),
                     [this](int a, int b) { return upperSurnames[a] < upperSurnames[b]; });
}

int CountLineFields(const QString &line, const QString &delimiter)
{
    if (delimiter.isEmpty())
        return 1;
    int count = 1;
    // Delimiters are counted wherever they stand, inside quotes too: "a,b,c" gives 3 and an empty
    // line gives 1.
    for (qsizetype at = line.indexOf(delimiter); at >= 0; at = line.indexOf(delimiter, at + 1))
        ++count;
    return count;
}

int CountLineFields(FieldReader &file, const QString &delimiter)
{
    // This uses up a line of the reader, so the callers open a second reader on the same bytes for
    // the data itself.
    const QString line = file.rawLine();
    if (!file.ok()) {
        ReportError(kPlace, file.errorNumber(), file.errorString(), 1);
        return 1;
    }
    return std::min(CountLineFields(line, delimiter), 32767);
}

QString LookupCodeName(const QString &code, const CodeTable &table)
{
    // The comparison is exact, including case. A code not in the table is returned as its own
    // name.
    for (int i = 1; i <= table.lastRow(); ++i)
        if (table.rows[i].first == code)
            return table.rows[i].second;
    return code;
}

static int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Undoes URL encoding: "O%27Brien" becomes "O'Brien". The bytes are collected first and read as
// UTF-8 at the end, because one letter may be written as several encoded bytes.
QString DecodeEBUName(const QString &text)
{
    if (text.isEmpty())
        return QString();
    // Most names need no decoding at all.
    if (!text.contains('%') && !text.contains('+')) {
        bool ascii = true;
        for (QChar c : text)
            ascii = ascii && c.unicode() < 0x80;
        if (ascii)
            return text;
    }
    QString plus = text;
    // Done before the percent codes are read, so that an encoded plus ("%2B") stays a plus.
    plus.replace('+', ' ');
    const QByteArray in = EncodeText(plus);
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] != '%') {
            out += in[i];
            continue;
        }
        // The two characters after it, read as hexadecimal up to the first
        // that is not a digit; both are consumed whatever they hold.
        int value = 0;
        // "%41" gives "A", while "%4Z" gives the value 4 and the Z is lost.
        qsizetype k = i + 1;
        for (; k < in.size() && k <= i + 2; ++k) {
            int d = hexDigit(in[k]);
            if (d < 0)
                break;
            value = value * 16 + d;
        }
        out += char(value);
        // Held to the last byte, so that a percent sign near the end does not take the index past
        // the text.
        i = std::min(i + 2, in.size() - 1);
    }
    return QString::fromUtf8(out);
}

// `tables` is changed only when the whole file has been read; one bad record rejects the file.
// `step` tells the caller's message how far the reading had come.
bool ParseEBUMembers(const QByteArray &bytes, EbuTables &tables, QString &error, int &step)
{
    FieldReader file(bytes);
    step = 3;
    int n = CountLineFields(file, QStringLiteral(","));
    FieldReader reader(bytes);
    // Starts with the blank record 0. The reserve below is only an estimate of the number of
    // records and does not limit them.
    std::vector<EBUMemberRecord> records(1);
    records.reserve(std::max<qsizetype>(16, bytes.size() / 40));
    while (!reader.atEnd()) {
        step = 41;
        QString f[6];
        for (auto &field : f)
            field = reader.nextAsRead();
        step = 43;
        // The first line sets the number of columns for the file. Those after the sixth are read
        // and dropped, so that the next record starts at its own first field.
        for (int k = 7; k <= n; ++k)
            reader.nextAsRead();
        if (!reader.ok()) {
            error = reader.errorString();
            return false;
        }
        step = 44;
        // Plain digits (nearly every line) need no general number reading.
        bool plain = false;
        const qlonglong whole = f[0].toLongLong(&plain);
        // Halves go to the even number, so 2.5 becomes 2. The range test is written as a negation
        // so that a value that is not a number fails it too.
        const double number = plain ? double(whole) : RoundHalfEven(Val(f[0]));
        if (!(number >= -2147483648.0 && number <= 2147483647.0)) {
            error = QStringLiteral("Overflow");
            return false;
        }
        // No control character of the file, written as it is or encoded
        // ("%00"), reaches a name or code: from here they go into the
        // members file, the results files and the terminals' database.
        EBUMemberRecord r;
        r.EBUNumber = static_cast<qint32>(number);
        // Decoding comes first, since an encoded control character can be removed only once it is
        // decoded. The file holds the first name before the surname.
        r.Surname = WithoutControlCharacters(DecodeEBUName(f[2]));
        r.FirstName = WithoutControlCharacters(DecodeEBUName(f[1]));
        r.CountyCode = WithoutControlCharacters(f[3]);
        r.TownOrPostcode = WithoutControlCharacters(f[4]);
        r.RankCode = WithoutControlCharacters(f[5]);
        records.push_back(std::move(r));
    }
    tables.EBUMembers = std::move(records);
    tables.NumEBUMembers = int(tables.EBUMembers.size()) - 1;
    tables.rebuildIndexes();
    return true;
}

bool ReadEBUMembersFile()
{
    const QString path = TheEbuFiles().EBUFiles[0].LocalPath;
    if (!QFileInfo(path).isFile()) {
        App().prompter->message("Cannot find the EBU database" + kCRLF + path);
        return false;
    }
    QString error;
    int step = 3;
    // If this fails the parse is not tried, and the message shows the read error with the step
    // still at 3.
    const auto bytes = ReadWholeFile(path, &error);
    // A failed read leaves the list that was held before.
    EbuTables parsed;
    if (bytes && ParseEBUMembers(*bytes, parsed, error, step)) {
        auto &t = TheEbuTables();
        // Moved field by field, because the shared object also holds the county and rank tables,
        // which must survive a new members list.
        t.EBUMembers = std::move(parsed.EBUMembers);
        t.NumEBUMembers = parsed.NumEBUMembers;
        t.byNumber = std::move(parsed.byNumber);
        t.bySurname = std::move(parsed.bySurname);
        t.upperSurnames = std::move(parsed.upperSurnames);
        return true;
    }
    App().prompter->message("Error in reading the EBU members database " + path + kCRLF + error + " line " +
                            QString::number(step));
    return false;
}

// The county and rank files: code and name in two columns, the rank file
// holding the name first.
static void readCodeFile(int record, CodeTable &table, bool nameFirst, const QString &what)
{
    // Emptied before anything else, so a missing or unreadable file leaves no names from an
    // earlier reading.
    table.reset();
    auto &rec = TheEbuFiles().EBUFiles[record];
    if (!rec.Found)
        return;
    // Cleared until the reading has succeeded: an error, or a file without a single row, leaves
    // the record marked as not found.
    rec.Found = 0;
    QString error;
    const auto bytes = ReadWholeFile(rec.LocalPath, &error);
    int step = 3;
    CodeTable read;
    if (bytes) {
        FieldReader first(*bytes);
        const int n = CountLineFields(first, QStringLiteral(","));
        FieldReader reader(*bytes);
        while (!reader.atEnd()) {
            step = 41;
            const QString a = reader.nextAsRead();
            const QString b = reader.nextAsRead();
            if (!reader.ok())
                break;  // the file ends inside a line: what was read stands
            step = 42;
            for (int k = 3; k <= n; ++k)
                reader.nextAsRead();
            if (!reader.ok()) {
                error = reader.errorString();
                break;
            }
            const QString first = WithoutControlCharacters(a), second = WithoutControlCharacters(b);
            // Rows always hold the code first, whichever way round the file has them, so
            // LookupCodeName serves both tables.
            read.rows.push_back(nameFirst ? std::make_pair(second, first) : std::make_pair(first, second));
        }
    }
    if (!error.isEmpty()) {
        App().prompter->message("Error in reading the EBU " + what + " database " + rec.LocalPath + kCRLF +
                                error + " line " + QString::number(step));
        return;
    }
    table = read;
    if (table.lastRow() >= 1)
        rec.Found = -1;
}

void ReadCountyNamesFile()
{
    readCodeFile(1, TheEbuTables().CountyNames, false, QStringLiteral("county"));
}

void ReadRankCodesFile()
{
    auto &t = TheEbuTables();
    readCodeFile(2, t.RankCodes, true, QStringLiteral("rankcodes"));
    if (TheEbuFiles().EBUFiles[2].Found) {
        // The choices are built before the extra row is added, so this call does not offer
        // "Unknown". Code "1" is what UpdateMemberRanks gives a member whose number is not in the
        // list.
        BuildRankChoices();
        t.RankCodes.rows.push_back({QStringLiteral("1"), QStringLiteral("Unknown")});
    }
}

void BuildRankChoices()
{
    auto &t = TheEbuTables();
    t.RankChoices.reset();
    const int stars = Options().StratStar;
    for (int i = 1; i <= t.RankCodes.lastRow(); ++i) {
        // Starred ranks' names begin with their number of stars ("2* Master").
        if (Val(t.RankCodes.rows[i].second) <= stars)
            t.RankChoices.rows.push_back(t.RankCodes.rows[i]);
    }
    t.NumRankChoices = t.RankChoices.lastRow();
}

bool ReadEBUFiles()
{
    // The result speaks for the members file alone. The other two are read even when it fails, and
    // their own Found marks tell how they went.
    const bool members = ReadEBUMembersFile();
    ReadCountyNamesFile();
    ReadRankCodesFile();
    return members;
}
