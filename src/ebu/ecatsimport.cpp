/*
 * Turns three tab-separated files into one new section of a session and saves it. The files are
 * taken in the order C, P, R, and each is located, has its line breaks repaired if needed, is
 * split into records and has its fields checked. The order matters, because the C file sets the
 * board count and the P file the pair and table counts against which the results are checked. Work
 * is done on a copy of the session, and refusals travel as ImportFailure exceptions to one handler
 * that shows the message. The copy replaces the caller's session in the last step.
 */
#include "ebu/ecatsimport.h"

#include "core/appcontext.h"
#include "core/codec.h"
#include "core/prompter.h"
#include "core/safefile.h"
#include "core/settingsstore.h"
#include "core/textutil.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "movements/movementfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <vector>

namespace {

const QString kCRLF = QStringLiteral("\r\n");

// The largest section the program handles: the traveller takes board numbers
// of two digits, and a movement seats at most MaxMovementSets tables. An
// event beyond them is refused before anything is sized for it.
constexpr int kMaxBoards = 99;
constexpr int kMaxPairs = 2 * MaxMovementSets;

// A failure of the import: the message's last line.
struct ImportFailure {
    // An empty detail means the user cancelled or refused, and the handler then shows nothing. A
    // leading character 1 marks a file with too few fields; the handler strips it and adds a line
    // break after the text.
    QString detail;
};

// Tries names until one is free: for C.txt these are C.txtX, C.txtX2, C.txtX3 and so on.
QString backupNameFor(const QString &path)
{
    QString name = path + "X";
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = path + "X" + QString::number(n);
    return name;
}

// A record of a tab-separated file and the line of the file it came from.
struct Record {
    QStringList fields;
    int line = 0;
    // A field past the end of the record reads as an empty string, so optional columns need no
    // length check by the caller.
    QString value(int field) const { return fields.value(field); }
};

// The records of a tab-separated file: every line's fields 0 to F - 2, F
// being the field count of the first line.
struct TabFile {
    int fieldCount = 0;
    std::vector<Record> records;
};

// Where in the file a refusal arose, as the user counts: lines and fields from 1.
QString at(const Record &record, int field)
{
    return QStringLiteral("Line %1, field %2: ").arg(record.line).arg(field + 1);
}

// The first line fixes the width F, and its last field is dropped from each record. With F = 20,
// lines of 20 or 19 fields give 19 values, a line of 18 is skipped and one of 21 stops the import.
// The first line itself fits by definition, so the result holds at least one record and callers
// may use front().
TabFile readTabFile(const QString &path)
{
    TabFile t;
    const auto bytes = ReadWholeFile(path);
    if (!bytes)
        throw ImportFailure{QStringLiteral("File not found")};
    QStringList lines = DecodeText(*bytes).split(QStringLiteral("\r\n"));
    // Text ending in CR LF splits into one empty piece after the last line, which must not count
    // as a line. An empty file is left with no lines by this and is refused below.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        throw ImportFailure{QStringLiteral("Input past end of file")};
    t.fieldCount = int(lines.first().count('\t')) + 1;
    for (int n = 0; n < lines.size(); ++n) {
        QStringList fields = lines[n].split('\t');
        if (fields.size() > t.fieldCount)
            throw ImportFailure{QStringLiteral("Line %1: %2 fields where the first line has %3")
                                    .arg(n + 1)
                                    .arg(fields.size())
                                    .arg(t.fieldCount)};
        if (fields.size() < t.fieldCount - 1)
            continue;  // a record cut short is not used
        fields = fields.mid(0, t.fieldCount - 1);
        // The line number is stored because skipped lines make a record's position in the vector
        // differ from its line in the file.
        t.records.push_back({fields, n + 1});
    }
    return t;
}

// A blank field counts as 0, so a caller that needs a real value has to refuse 0 itself, as the
// board and pair number checks do. The range is tested on the double, because converting one that
// does not fit in an int is undefined in C++.
int number(const Record &record, int field)
{
    const QString text = record.value(field).trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        throw ImportFailure{at(record, field) + "\"" + text + "\" is not a number"};
    if (v < -2147483648.0 || v > 2147483647.0)
        throw ImportFailure{at(record, field) + text + " is too large"};
    return int(RoundHalfEven(v));
}

// A traveller keeps its scores in 16 bits: a larger one would make a section
// that could not be read back.
Value scoreValue(const Record &record, int field)
{
    // A blank score gives an empty Value here, where number() would give 0.
    const QString text = record.value(field).trimmed();
    if (text.isEmpty())
        return Value();
    const int score = number(record, field);
    if (score < -32768 || score > 32767)
        throw ImportFailure{at(record, field) + "the score " + text + " is too large for a traveller"};
    return Value(score);
}

// The file expected beside another: its name with the first letter replaced.
QString expectedBeside(const QString &path, QChar letter)
{
    const QFileInfo info(path);
    QString name = info.fileName();
    if (!name.isEmpty())
        name[0] = letter;
    return info.absolutePath() + "/" + name;
}

}  // namespace

bool RepairLineBreaks(const QString &path)
{
    const auto bytes = ReadWholeFile(path);
    if (!bytes || bytes->isEmpty()) {
        App().prompter->message("The file " + path + " is not readable");
        return false;
    }
    // The test looks at the text before the first CR, or at the whole file when it has none. A
    // line feed found there is a bare one, and the file is rewritten; a file whose first line ends
    // in CR LF is left untouched.
    const qsizetype firstCR = bytes->indexOf('\r');
    const QByteArray firstLine = firstCR < 0 ? *bytes : bytes->left(firstCR);
    if (!firstLine.contains('\n'))
        return true;
    // Every line is kept: each bare line feed becomes CR LF, and an earlier
    // backup is never deleted.
    const QString backup = backupNameFor(path);
    // The original is moved aside before the new text is written, so its bytes stay on disk under
    // one name or the other. If the write fails, the rename is undone.
    if (!QFile::rename(path, backup)) {
        App().prompter->message("The file " + path + " is not readable");
        return false;
    }
    App().prompter->message("Attempting to repair " + path + kCRLF + "The file has been renamed " + backup);
    QByteArray fixed;
    fixed.reserve(bytes->size() + bytes->count('\n'));
    for (qsizetype i = 0; i < bytes->size(); ++i) {
        const char c = bytes->at(i);
        // Line feeds that already follow a CR are left alone, so "a\nb\r\n" becomes "a\r\nb\r\n"
        // and no CR is doubled.
        if (c == '\n' && (i == 0 || bytes->at(i - 1) != '\r'))
            fixed += '\r';
        fixed += c;
    }
    if (!fixed.endsWith("\r\n"))
        fixed += "\r\n";
    if (!SaveFileSafely(path, fixed).ok) {
        QFile::rename(backup, path);
        App().prompter->message("The file " + path + " is not readable");
        return false;
    }
    return true;
}

int ImportEcats(SessionState &s, const EcatsFileChooser &choose, const QString &dateGiven,
                const EcatsConfirm &confirm)
{
    Prompter &ask = *App().prompter;
    ask.message("3 files are needed - C.txt, P.txt, R.txt" + kCRLF +
                "The files must start with the letters C, P and R but may include other information" + kCRLF +
                "e.g. C28Nov.txt" + kCRLF + kCRLF + "Start by opening the C file");
    // The import works on a copy: a failure leaves the open session as it was.
    SessionState t = s;
    t.Handicapped = 0;
    QString failureText;
    try {
        QString cPath = choose(QStringLiteral("C.txt"));
        if (cPath.isEmpty())
            return -1;
        // Set again before each file is read, so that the handler's message names the file being
        // worked on when something throws.
        failureText = "Error reading file " + cPath;
        if (!RepairLineBreaks(cPath))
            return -1;
        const TabFile c = readTabFile(cPath);
        // fieldCount - 2 is the index of the last value readTabFile keeps, so this test ensures
        // that field 17, the title, is present.
        if (c.fieldCount - 2 < 17)
            throw ImportFailure{"\x01- needs at least 17 fields"};
        const Record event = c.records.front();
        t.Winners = number(event, 1) != 0 || event.value(1).trimmed().compare("true", Qt::CaseInsensitive) == 0 ? 2 : 1;
        t.NumBoards = number(event, 2);
        t.BoardsPerRound = number(event, 3);
        if (t.NumBoards > kMaxBoards)
            throw ImportFailure{at(event, 2) + "the event has " + QString::number(t.NumBoards) +
                                " boards: a section can have at most " + QString::number(kMaxBoards)};
        if (t.NumBoards < 1)
            throw ImportFailure{at(event, 2) + "the event has no boards"};
        if (t.BoardsPerRound < 1)
            throw ImportFailure{at(event, 3) + "no boards are played in a round"};
        // The boards per round are known to be at least 1 here, so the division is defined. A
        // count that does not divide evenly is rounded: 26 boards at 3 a round give 8.67, hence 9
        // sets.
        t.NumSets = int(RoundHalfEven(double(t.NumBoards) / t.BoardsPerRound));
        // dateGiven serves as a flag: when it has text, the date already in the copied session
        // stands and field 16 is not read.
        if (dateGiven.isEmpty()) {
            const auto date = TextToDate(event.value(16).trimmed());
            if (!date)
                throw ImportFailure{at(event, 16) + "\"" + event.value(16).trimmed() + "\" is not a date"};
            t.SessionDate = *date;
        }
        t.SessionTitle = event.value(17);
        const QString sectionName = c.fieldCount - 2 >= 18 ? event.value(18) : QString();

        // Looks for the next file under the current one's name with a new first letter, C28Nov.txt
        // leading to P28Nov.txt, and asks the user when it is absent. The R file is sought beside
        // the P file, so a P file picked in another folder moves the search there.
        auto openBeside = [&](const QString &from, QChar letter) {
            QString path = expectedBeside(from, letter);
            if (!QFileInfo::exists(path)) {
                ask.message("Cannot find the file " + path + kCRLF + "Please open the " + letter + " file");
                path = choose(path);
                if (path.isEmpty())
                    throw ImportFailure{QString()};  // cancelled: silently
            }
            return path;
        };
        const QString pPath = openBeside(cPath, 'P');
        failureText = "Error reading file " + pPath;
        if (!RepairLineBreaks(pPath))
            return -1;
        const TabFile p = readTabFile(pPath);
        if (p.fieldCount - 2 < 4)
            throw ImportFailure{"\x01- needs at least 4 fields"};
        struct PairEntry {
            QString names[2], ebu[2], stratum;
        };
        // Indexed by pair number with position 0 unused, so the size is kept at NumPairs + 1.
        // Records may come in any order; a number given twice keeps the later record, and a number
        // left out keeps empty strings.
        std::vector<PairEntry> pairs(2);
        t.NumPairs = 0;
        for (const Record &record : p.records) {
            const int n = number(record, 2);
            if (n > kMaxPairs)
                throw ImportFailure{at(record, 2) + "pair number " + QString::number(n) +
                                    ": a section can have at most " + QString::number(kMaxPairs) + " pairs"};
            if (n < 1)
                throw ImportFailure{at(record, 2) + "\"" + record.value(2).trimmed() + "\" is not a pair number"};
            if (n > t.NumPairs) {
                t.NumPairs = n;
                pairs.resize(n + 1);
            }
            PairEntry &e = pairs[n];
            // A listed pair without a first name gets a space, because an empty first name is what
            // marks the phantom pair further down.
            e.names[0] = record.value(4).isEmpty() ? QStringLiteral(" ") : record.value(4);
            e.names[1] = record.value(5);
            e.ebu[0] = record.value(7);
            e.ebu[1] = record.value(8);
            e.stratum = record.value(9);
        }
        // An odd highest number is rounded up to fill the last table: 13 pairs become 14 on 7
        // tables. The added entry has no names, which makes it the phantom unless a lower number
        // was left out.
        if (t.NumPairs % 2) {
            ++t.NumPairs;
            pairs.resize(t.NumPairs + 1);
        }
        t.NumTables = t.NumPairs / 2;
        if (t.NumTables < 1)
            throw ImportFailure{QStringLiteral("No pair is listed")};

        int importExisting = 0;
        if (confirm) {
            // The callback may alter the state it is given, but pairs has already been sized and
            // checked against these numbers. They are put back afterwards so that the later loops
            // stay within the vector.
            const int winners = t.Winners, boards = t.NumBoards, perRound = t.BoardsPerRound, sets = t.NumSets,
                      tables = t.NumTables, pairsCount = t.NumPairs;
            const QStringList details{QStringLiteral("Imported file from folder:"), QFileInfo(pPath).absolutePath() + "/",
                                      t.SessionTitle, QString::number(t.NumTables) + " tables"};
            importExisting = confirm(t, details);
            if (importExisting < 0) {
                s.Cancelled = 0;
                return -1;
            }
            t.Winners = winners;
            t.NumBoards = boards;
            t.BoardsPerRound = perRound;
            t.NumSets = sets;
            t.NumTables = tables;
            t.NumPairs = pairsCount;
        }
        if (t.NumSections >= 26)
            throw ImportFailure{QStringLiteral("The session already has 26 sections")};
        t.NumSections += 1;
        t.CurSection = t.NumSections;
        QString newName = sectionName;
        // A section that joins an existing session must have a name to be listed under in the
        // first section's file, so an unnamed third section becomes "Section 3". For a new session
        // an empty name leaves the entry in SectionName as it was.
        if (importExisting > 0 && newName.isEmpty())
            newName = "Section " + QString::number(t.CurSection);
        if (!newName.isEmpty())
            t.SectionName[t.CurSection] = newName;
        // Added to the open session (its date given), the section is that
        // session's, session 2's included: its file is named as the session's
        // others, never over session 1's section of the same number.
        if (dateGiven.isEmpty()) {
            t.NumSessions = 1;
            t.CurSession = 1;
        }
        BuildResultsFileName(t);
        t.SectionHandiDone[t.CurSection] = 0;
        t.SectionStratified[t.CurSection] = 0;

        t.Phantom = 0;
        t.HalfTable = 0;
        // The search stops at the first entry with an empty first name, so one pair at most
        // becomes the phantom. HalfTable is set along with it.
        for (int n = 1; n <= t.NumPairs; ++n)
            if (pairs[n].names[0].isEmpty()) {
                t.Phantom = n;
                t.HalfTable = -1;
                pairs[n].names[0] = QStringLiteral("Phantom pair");
                break;
            }
        // No traveller can be longer than the number of tables, so the arrays are sized for that
        // before the results are read. The sizes must be set before DimSessionArrays is called,
        // and the filling must follow it.
        t.TravRows = t.NumTables;
        t.NumRounds = t.NumTables;
        t.DimSessionArrays();
        for (int b = 1; b <= t.NumBoards; ++b)
            for (int r = 1; r <= t.TravRows; ++r)
                for (int side = 1; side <= 2; ++side)
                    t.TravScore(b, r, side) = Value::null();

        int highest = -1;
        // The two players of a pair sit NumPairs apart in the player arrays: with 14 pairs, pair 3
        // has its players at 3 and 17.
        for (int n = 1; n <= t.NumPairs; ++n) {
            t.PlayerNames(n, 1) = Value(pairs[n].names[0]);
            t.PlayerNames(n + t.NumPairs, 1) = Value(pairs[n].names[1]);
            t.PlayerEBU(n) = pairs[n].ebu[0];
            t.PlayerEBU(n + t.NumPairs) = pairs[n].ebu[1];
            int stratum = 0;
            if (Options().Affiliated && !pairs[n].stratum.isEmpty()) {
                // Letters A to F become 0 to 5, and the highest one found gives the number of
                // strata: with C as the furthest letter, highest is 2 and NumStrata 3. When no
                // letter is accepted highest stays -1, and the Stratified setting is not touched.
                stratum = pairs[n].stratum[0].unicode() - 'A';
                if (stratum >= 0 && stratum <= 5)
                    highest = std::max(highest, stratum);
                else
                    stratum = 0;  // a letter outside A to F ranks with the top level
            }
            t.PairStratum(n) = stratum;
            t.PlayerStratum(n) = stratum;
            t.PlayerStratum(n + t.NumPairs) = stratum;
        }
        if (highest >= 0) {
            t.Stratified = -1;
            t.SectionStratified[t.CurSection] = -1;
            t.NumStrata = highest + 1;
        }

        const QString rPath = openBeside(pPath, 'R');
        failureText = "Error reading file " + rPath;
        if (!RepairLineBreaks(rPath))
            return -1;
        const TabFile r = readTabFile(rPath);
        if (r.fieldCount - 2 < 17)
            throw ImportFailure{"\x01- needs at least 17 fields"};
        // Counts the results seen for each board, which gives every record the next free row of
        // its traveller: the third result for board 5 goes to row 3, wherever it stands in the
        // file.
        std::vector<int> rows(t.NumBoards + 1, 0);
        int travRows = 0;
        for (const Record &record : r.records) {
            const int b = number(record, 3);
            if (b < 1 || b > t.NumBoards)
                throw ImportFailure{at(record, 3) + "board " + record.value(3).trimmed() +
                                    " is not one of the event's " + QString::number(t.NumBoards) + " boards"};
            Value ns = scoreValue(record, 6), ew = scoreValue(record, 7);
            // A positive score on one side sets the other to its negative: 620 beside a blank
            // becomes 620 and -620. The first side is tested first, so it decides when both are
            // positive.
            if (ns.toDouble() > 0)
                ew = Value(-ns.toDouble());
            if (ew.toDouble() > 0)
                ns = Value(-ew.toDouble());
            const QString adjusted = record.value(14);
            if (!adjusted.isEmpty()) {
                // An adjusted entry replaces both scores with codes. Its first character is
                // skipped and two two-digit numbers are read, so "A6040" gives 60 and 40, hence
                // 9003 and 9001; a number between 41 and 51 gives 9002.
                auto code = [](double pct) { return pct <= 41 ? 9001 : pct >= 51 ? 9003 : 9002; };
                ns = Value(code(Val(adjusted.mid(1, 2))));
                ew = Value(code(Val(adjusted.mid(3, 2))));
            }
            const int row = ++rows[b];
            // This check also keeps the writes below inside the arrays, whose rows were sized for
            // NumTables.
            if (row > t.NumTables)
                throw ImportFailure{at(record, 3) + "board " + QString::number(b) + " has more results than the " +
                                    QString::number(t.NumTables) + " tables can play"};
            travRows = std::max(travRows, row);
            const int nsPair = number(record, 4), ewPair = number(record, 5);
            // Zero passes, so a blank pair field is accepted.
            for (int field : {4, 5}) {
                const int pair = field == 4 ? nsPair : ewPair;
                if (pair < 0 || pair > t.NumPairs)
                    throw ImportFailure{at(record, field) + "pair " + QString::number(pair) +
                                        " is not one of the event's " + QString::number(t.NumPairs) + " pairs"};
            }
            t.TravPairs(b, row, 0) = 0;
            t.TravPairs(b, row, 1) = nsPair;
            t.TravPairs(b, row, 2) = ewPair;
            t.TravScore(b, row, 1) = ns;
            t.TravScore(b, row, 2) = ew;
            QString contract = record.value(9);
            contract.remove(' ');
            t.TravText(b, row, 0) = contract;
            t.TravText(b, row, 1) = record.value(11);
            t.TravText(b, row, 2) = record.value(10);
            if (record.value(10).isEmpty())
                continue;
            // Turns the trick count into a result against the contract. "4 S" has become "4S" and
            // reads as 4, so 10 tricks give 10 - 4 - 6 = 0, written "=", while 11 give +1 and 8
            // give -2.
            const double d = std::trunc(Val(record.value(10)) - Val(contract) - 6);
            t.TravText(b, row, 2) = d == 0 ? QStringLiteral("=") : FormatNumber(d, QStringLiteral("+#;-#"));
        }
        // The travellers are as long as the fullest board.
        if (travRows > 0)
            t.TravRows = travRows;
        // A file cut short loses whole boards without a word from the
        // reading: every board is expected to have as many results as the
        // fullest one, and the director decides before anything is saved.
        QStringList shortBoards;
        int found = 0;
        for (int b = 1; b <= t.NumBoards; ++b) {
            found += rows[b];
            if (rows[b] < travRows)
                shortBoards << QString::number(b);
        }
        if (travRows == 0 || !shortBoards.isEmpty()) {
            // With 24 boards and 7 results on the fullest, 168 are expected. If one board has 5,
            // found is 166 and that board is listed.
            const int expected = std::max(travRows, 1) * t.NumBoards;
            const QString text = "The file " + rPath + " holds " + QString::number(found) + " results where " +
                                 QString::number(expected) + " are expected" + kCRLF + "Boards short of results: " +
                                 (travRows == 0 ? QStringLiteral("all") : shortBoards.join(QStringLiteral(", "))) +
                                 kCRLF + kCRLF + "Do you want to import it as it is?";
            if (ask.message(text, Buttons::YesNo, Icon::Question) != Answer::Yes)
                throw ImportFailure{QString()};  // refused: nothing saved
        }

        t.Movement.redim(t.NumTables, t.NumRounds, 2);
        t.Movement(1, 1, 1) = -1;  // a section without a movement
        t.MovementPath.clear();
        t.MovementDesc = QStringLiteral("Imported from Ecats");

        SaveResultsFile(t);
        // SaveResultsFile reports through SaveOK, where -1 means success.
        if (t.SaveOK != -1)
            throw ImportFailure{QStringLiteral("The section could not be saved")};
        // Added to an existing session: its first section lists the new one.
        if (importExisting > 0) {
            // The new section is saved by now. The state then switches to section 1 and is loaded
            // from that section's file, written before the new one existed, so the count and the
            // new name have to be set again before saving.
            const int sections = t.NumSections;
            t.CurSection = 1;
            BuildResultsFileName(t);
            if (!LoadResultsFile(t))
                throw ImportFailure{QStringLiteral("The session's first section could not be read")};
            t.NumSections = sections;
            t.SectionName[sections] = newName;
            SaveResultsFile(t);
            if (t.SaveOK != -1)
                throw ImportFailure{QStringLiteral("The section could not be saved")};
        }
    } catch (const ImportFailure &f) {
        if (!f.detail.isEmpty()) {
            const bool fieldCount = f.detail.startsWith(QChar(1));
            ask.message("Unable to import Ecats files" + kCRLF + failureText +
                        (fieldCount ? kCRLF + f.detail.mid(1) + kCRLF : kCRLF + f.detail));
        }
        return -1;
    } catch (const std::exception &e) {
        // ImportFailure does not derive from std::exception, so this handler takes the other
        // errors, such as a failed allocation.
        ask.message("Unable to import Ecats files" + kCRLF + failureText + kCRLF +
                    QString::fromLatin1(e.what()));
        return -1;
    }
    // Imported data reaches the caller's session here and nowhere earlier, which is why the
    // returns above need no undoing. After joining an existing session, the state handed over is
    // the one loaded for section 1.
    s = t;
    return 0;
}
