// The members list as comma-separated text: the csv export and the export
// for Vorn's programs, the csv import (replace or update, with its change
// report), the Scorebridge players import, and the members list downloaded
// from BridgeWebs. Each import builds a new members table and never touches
// the grid, the saved table or the file: the window shows the table only when
// the import went through.
#pragma once

#include "members/membersfile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

// Records of a comma-separated file, its first record the headings. Read as
// spreadsheets write them: UTF-8 (with or without a byte-order mark) or
// Windows-1252; CR LF, LF or CR line ends; a quoted field may hold commas,
// line breaks and doubled quotes. Each line is one record, so a line with a
// field too many or too few never shifts the records after it. Empty lines
// are passed over.
QList<QStringList> ReadCsvRecords(const QByteArray &bytes);
// The text of a file in UTF-8 (marked) or, line by line, UTF-8 where the line
// reads as UTF-8 and Windows-1252 where it does not.
QString DecodeCsvText(const QByteArray &bytes);
// A value written in double quotes, a quote inside doubled.
QString QuoteCsv(const QString &value);

using RankNameLookup = std::function<QString(const QString &code)>;

// MembersCsv: the heading line and one line of 16 quoted fields per member
// whose surname has at least 2 characters. `rankName` turns a code into its
// name (null: the code itself).
QString MembersCsvText(const MembersTable &table, const RankNameLookup &rankName);
// PlayerNumbersCsv: "PID,NBO,Firstname,Surname" and one line per member with a surname.
QString PlayerNumbersCsvText(const MembersTable &table);

// The outcome of an import.
struct MembersImport {
    bool ok = false;
    QString message;     // why it failed, as shown to the user
    // Shown once when the import went through: every member whose values
    // were changed so that the file can hold them (a comma or line break now
    // a blank, a leading blank gone, a leading quote an apostrophe, a letter
    // its code page lacks now "?"), with each value as it was and as it
    // became; the first 20 members, then how many more.
    QString warning;
    // The same list whole, for the import's report, each letter the file
    // cannot hold named by its code.
    QString changes;
    MembersTable table;  // rows 0 to rows
    int rows = 0;
    // The csv import's update: the report "QV4.txt" and the missing members.
    QString report;
    int updated = 0;
    int added = 0;
    QList<int> missing;
};

// A character as a message names it: itself and its code ("Ł (U+0141)"),
// or its code alone when it cannot be seen ("U+0085").
QString CharacterName(QChar c);
// A value with its line breaks, tabs and other control characters named.
QString VisibleValue(const QString &value);
// One member's values changed so that the members file can hold them:
// "member n, name: was became now; ..." for each pair that differs; "" when
// none does. `forFile`: the line goes into a file kept in the code page, so
// each letter of a value as it was that the code page lacks is named by its
// code after the "?" it becomes there ("Wi? (U+015B)niewska").
QString MemberChangesLine(int member, const QString &name, const QList<std::pair<QString, QString>> &wasAndNow,
                          bool forFile = false);
// The note of such changes: its heading and the first `shown` lines (all when
// `shown` is 0), then how many more; "" when there are none. `unheld`: some
// letter was kept as "?".
QString MemberChangesMessage(const QStringList &lines, bool unheld, int shown = 20);

// The csv import (`mnuImportcsv`) of a file's bytes: `replace` starts from an
// empty table, otherwise from a copy of `saved`. Numbers of 5000 or more are
// refused. `updateRanks` (an affiliated club) recomputes column 10.
MembersImport ImportMembersCsv(const QByteArray &bytes, const MembersTable &saved, bool replace,
                               const std::function<void(MembersTable &, int)> &updateRanks = {});
// Empties the 13 columns of each missing row, keeping the row and its number.
void RemoveMissingMembers(MembersImport &import);
// The Scorebridge players list: numbers below 2000, four columns kept.
MembersImport ImportScorebridgeCsv(const QByteArray &bytes,
                                   const std::function<void(MembersTable &, int)> &updateRanks = {});
// The BridgeWebs members list (ImportPlayers): headings matched exactly, CID
// taken as CLUBID, numbers below 2000.
MembersImport ImportBridgeWebsCsv(const QByteArray &bytes,
                                  const std::function<void(MembersTable &, int)> &updateRanks = {});
// ImportPlayers' first steps: every "~" of `data` becomes CR LF (the caller's
// text is changed), and the list is written to `path` followed by CR LF.
// False when the file cannot be written; `error` then says why.
bool WriteBridgeWebsList(QString &data, const QString &path, QString *error = nullptr);
