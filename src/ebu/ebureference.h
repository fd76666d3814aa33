// The tables read from the EBU reference files: the EBU members, the county
// and rank names, and the ranks offered for choice. They are the program's,
// not a session's, and change only when the files are read again.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class QIODevice;
class FieldReader;

struct EBUMemberRecord {
    qint32 EBUNumber = 0;
    QString FirstName;
    QString Surname;
    QString CountyCode;
    QString TownOrPostcode;
    QString RankCode;
};

// A two-column code table: row 0 empty, rows 1.. code and name.
struct CodeTable {
    QList<std::pair<QString, QString>> rows{{QString(), QString()}};
    int lastRow() const { return int(rows.size()) - 1; }
    void reset() { rows = {{QString(), QString()}}; }
};

struct EbuTables {
    // Positions 1..NumEBUMembers in the order of the file; position 0 is empty.
    std::vector<EBUMemberRecord> EBUMembers{EBUMemberRecord()};
    int NumEBUMembers = 0;
    CodeTable CountyNames;
    CodeTable RankCodes;
    CodeTable RankChoices;
    int NumRankChoices = 0;

    // Lookups kept beside the list so a search does not walk 60,000 records:
    // positions by EBU number (the first of each number) and positions sorted
    // by upper-case surname.
    QHash<qint32, int> byNumber;
    std::vector<int> bySurname;
    QStringList upperSurnames;  // index = position
    void rebuildIndexes();
};

EbuTables &TheEbuTables();
// The position of the first EBU member with this number; 0 when none.
int FindEBUMember(qint32 number);

// Reads the three CSV reference files (members, counties, ranks), always all
// three; true when the members file was read to its end.
bool ReadEBUFiles();
bool ReadEBUMembersFile();
void ReadCountyNamesFile();
void ReadRankCodesFile();
void BuildRankChoices();

// The number of fields in the next line of the reader (delimiters + 1; quotes
// are not considered); the line is consumed.
int CountLineFields(FieldReader &file, const QString &delimiter);
// The count for a line of text.
int CountLineFields(const QString &line, const QString &delimiter);
// The name a code table gives a code, or the code itself.
QString LookupCodeName(const QString &code, const CodeTable &table);
// Form-encoded UTF-8 ("Jo+Ann", "O%27Brien", "Ren%C3%A9e") as text.
QString DecodeEBUName(const QString &text);

// The members list read from a whole file's bytes into `tables`; false with
// `error` and `step` when a line is short or a number does not fit.
bool ParseEBUMembers(const QByteArray &bytes, EbuTables &tables, QString &error, int &step);
