// The terminals' session database: tables and columns.
#include "terminals/terminalsschema.h"

namespace {

using T = ColumnType;

// These short makers let the tables below read as plain lists. A ColumnDef keeps only the pointer
// to its name, so pass string literals or other text that lives for the whole run.
ColumnDef B(const char *n) { return {n, T::Boolean}; }
ColumnDef I(const char *n) { return {n, T::Integer}; }
ColumnDef D(const char *n) { return {n, T::DateTime}; }
ColumnDef S(const char *n, int size) { return {n, T::Text, size}; }
// Differs from S only in zeroLength: a Z column takes the empty string, while an S column must
// hold Null or at least one character.
ColumnDef Z(const char *n, int size) { return {n, T::Text, size, false, true}; }
ColumnDef Auto(const char *n) { return {n, T::Long, 0, true}; }

// Shared by ReceivedData and IntermediateData, so a column added or moved here changes both tables
// alike.
QList<ColumnDef> receivedColumns()
{
    return {Auto("ID"),       I("Section"),    I("Table"),      I("Round"),      I("Board"),
            I("PairNS"),      I("PairEW"),     I("Declarer"),   Z("NS/EW", 2),   Z("Contract", 10),
            Z("Result", 10),  Z("LeadCard", 10), Z("Remarks", 255), D("DateLog"), D("TimeLog"),
            B("Processed"),   B("Processed1"), B("Processed2"), B("Processed3"), B("Processed4"),
            B("Erased")};
}

// Gives 18 columns: section and board, then four suits for each of the four hands.
QList<ColumnDef> handColumns()
{
    QList<ColumnDef> c{I("Section"), I("Board")};
    static const char *names[16] = {"NorthSpades", "NorthHearts", "NorthDiamonds", "NorthClubs",
                                    "EastSpades",  "EastHearts",  "EastDiamonds",  "EastClubs",
                                    "SouthSpades", "SouthHearts", "SouthDiamonds", "SouthClubs",
                                    "WestSpades",  "WestHearts",  "WestDiamonds",  "WestClubs"};
    // Thirteen characters leave room for a whole suit at one character a card, and Z lets a void
    // be stored as an empty string.
    for (const char *n : names)
        c << Z(n, 13);
    return c;
}

QList<ColumnDef> settingsColumns()
{
    return {B("ShowResults"),          B("ShowOwnResult"),        B("RepeatResults"),
            I("MaximumResults"),       B("ShowPercentage"),       B("GroupSections"),
            I("ScorePoints"),          I("EnterResultsMethod"),   B("ShowPairNumbers"),
            B("IntermediateResults"),  I("AutopowerOffTime"),     I("VerificationTime"),
            I("ShowContract"),         B("LeadCard"),             B("MemberNumbers"),
            B("MemberNumbersNoBlankEntry"), B("BoardOrderVerification"), B("AutoShutDownBPC"),
            B("TreatNotPlayedAsAverage"), S("BM2PINcode", 4),     B("BM2ConfirmNP"),
            B("BM2TDCall"),            B("BM2RemainingBoards"),   B("BM2NextSeatings"),
            B("BM2ScoreRecap"),        B("BM2AutoShowScoreRecap"), B("BM2ScoreCorrection"),
            B("BM2AutoBoardNumber"),   B("BM2FirstBoardManually"), B("BM2ValidateLeadCard"),
            B("BM2NumberEntryEachRound"), B("BM2NumberEntryPreloadValues"), I("BM2ResultsOverview"),
            I("BM2ShowPlayerNames"),   I("BM2Ranking"),           I("BM2GameSummary"),
            I("BM2SummaryPoints"),     I("BM2PairNumberEntry"),   B("BM2ResetFunctionKey"),
            I("BM2NameSource"),        I("BM2ViewHandrecord"),    I("BM2EnterHandrecord")};
}

} // namespace

// Built on the first call and kept for the program's run, so references and pointers into it stay
// valid. Only the columns made with Auto are numbered by the database; the ID columns of Section
// and Session are ordinary 16-bit values.
const QList<TableDef> &TerminalsTables()
{
    static const QList<TableDef> tables = {
        {"Clients", {Auto("ID"), S("Computer", 255)}},
        {"Section", {I("ID"), S("Letter", 3), I("Tables"), I("MissingPair"), I("EWMoveBeforePlay"),
                     I("ScoringType")}},
        {"Tables", {I("Section"), I("Table"), I("ComputerID"), I("Status"), I("LogOnOff"),
                    I("UpdateFromRound"), I("CurrentRound"), I("CurrentBoard"), I("Group")}},
        {"RoundData", {I("Section"), I("Table"), I("Round"), I("NSPair"), I("EWPair"), I("LowBoard"),
                       I("HighBoard"), S("CustomBoards", 255)}},
        {"ReceivedData", receivedColumns()},
        {"IntermediateData", receivedColumns()},
        {"PlayerNumbers", {I("Section"), I("Table"), S("Direction", 2), Z("Number", 16), D("TimeLog"),
                           Z("Name", 18), B("Processed"), B("Updated")}},
        {"HandRecord", handColumns()},
        {"Settings", settingsColumns()},
        {"Session", {I("ID"), S("Name", 40), D("Date"), D("Time"), S("GUID", 80), I("Status"),
                     B("ShowInApp")}},
    };
    return tables;
}

// Ignores case, as SQLite does for table names. The pointer leads into the static list, so the
// caller must not delete it; an unknown name gives null.
const TableDef *FindTerminalsTable(const QString &name)
{
    for (const TableDef &t : TerminalsTables())
        if (name.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// Doubles any quote inside the name, so a"b becomes "a""b". Quoting is what lets a reserved word
// such as Table, or a name with a slash, serve as a column.
QString QuoteName(const QString &name)
{
    return '"' + QString(name).replace('"', QLatin1String("\"\"")) + '"';
}

static QString columnSql(const ColumnDef &c)
{
    const QString n = QuoteName(QString::fromLatin1(c.name));
    // Returns before the type is looked at, because SQLite numbers rows itself only for a column
    // declared exactly INTEGER PRIMARY KEY. AUTOINCREMENT also keeps the numbers of deleted rows
    // from being used again.
    if (c.autoNumber)
        return n + " INTEGER PRIMARY KEY AUTOINCREMENT";
    // CHECK passes on NULL, so every column accepts Null as the file format wants.
    switch (c.type) {
    // Only -1 and 0 pass, so a true value written as 1 is refused.
    case ColumnType::Boolean:
        return n + " BOOLEAN CHECK (" + n + " IN (-1, 0))";
    // SQLite's declared type merely steers conversion, so the CHECK does the enforcing. Without
    // the typeof test 3.5 would pass the range; with it 3.5 and 32768 are both refused, while 3.0
    // is stored as the integer 3 and accepted.
    case ColumnType::Integer:
        return n + " SMALLINT CHECK (" + n + " IS NULL OR (typeof(" + n + ") = 'integer' AND " + n +
               " BETWEEN -32768 AND 32767))";
    case ColumnType::Long:
        return n + " INTEGER CHECK (" + n + " IS NULL OR (typeof(" + n + ") = 'integer' AND " + n +
               " BETWEEN -2147483648 AND 2147483647))";
    case ColumnType::DateTime:
        return n + " DATETIME";
    // SQLite ignores the size in VARCHAR(n), so length() enforces it. Letter, made by S with size
    // 3, gets the check length("Letter") <= 3 AND "Letter" <> ''.
    case ColumnType::Text: {
        QString check = "length(" + n + ") <= " + QString::number(c.size);
        if (!c.zeroLength)
            check += " AND " + n + " <> ''";
        return n + " VARCHAR(" + QString::number(c.size) + ") CHECK (" + check + ")";
    }
    }
    return n;
}

// Columns come out in list order. There is no IF NOT EXISTS, so running the statement where the
// table already exists fails and leaves that table as it was.
QString CreateTableSql(const TableDef &table)
{
    QStringList cols;
    for (const ColumnDef &c : table.columns)
        cols << columnSql(c);
    return "CREATE TABLE " + QuoteName(QString::fromLatin1(table.name)) + " (" + cols.join(", ") + ")";
}
