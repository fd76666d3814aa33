// The progress of a terminal session: how many results each round of each
// section should bring, how many have come, the boards each table still has
// to play in its current round, the progress caption ("All Done" when every
// expected result is in) and the state of every table from the terminals
// database.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class SessionState;
class TerminalsDb;

struct ExpectedCounts {
    std::vector<std::vector<int>> byRound;  // (section 0..NumSections, round 0..maxRounds)
    std::vector<int> bySection;             // (section 0..NumSections)
    std::vector<int> sectionRounds;         // NumRounds of each section
    std::vector<QString> sectionNames;      // (section 0..NumSections)
    int total = 0;
    int maxRounds = 1;
    int gridRounds = 0;                     // columns of rounds in the grid
    int expected(int section, int round) const;
};

// Loads each section's results file in turn (the last one stays current).
ExpectedCounts SetProgressCounts(SessionState &s);

enum class CellColour { Complete, Partial, Nothing };

struct ProgressCell {
    int section = 0;
    int round = 0;
    int received = 0;
    CellColour colour = CellColour::Nothing;
};

enum class LabelColour { AllDone, ButtonFace, Unchanged };

struct ProgressView {
    QList<ProgressCell> cells;               // the played rounds of every section
    QList<QStringList> toGo;                 // round, table, boards still to play
    QString caption;
    LabelColour colour = LabelColour::Unchanged;
    bool allDone = false;
    int section1Round = 0;                   // the current round of section 1
    int totalReceived = 0;
    int displayFlag = -1;
};

// Counts the results in the travellers of every section (loaded in turn;
// with one section the state in memory as it stands). Results in a round
// that expects none are shown in the totals but never keep "All Done" away.
ProgressView CheckProgress(SessionState &s, const ExpectedCounts &e, bool suppressTowardsEnd = false);

// The automatic display of the rankings: once a window load, when section
// 1's current round is 4 and the option is on.
bool AutoDisplayDue(const ProgressView &v, int autoDisplayFlag, int autoDisplayShown);

// Table status pictures: 1 logged on, 2 not logged on, 3 names not entered.
struct TableEntry {
    int section = 0;
    int table = 0;
    QString label;    // "3", or the section's name, a blank and the table
    int picture = 2;
};

struct TableStatus {
    QList<TableEntry> tables;
    int tablesWithoutNumbers = 0;
    bool unreadNumbers = false;  // a number entered at a table has not been read
    bool ok = true;              // the database answered every query
};

// Reads Tables and PlayerNumbers (the phantom pair's "-1" seats skipped).
// Missing numbers stop counting once any result of a round has arrived.
TableStatus ReadTableStatus(TerminalsDb &db, const SessionState &s, const std::vector<QString> &sectionNames);
