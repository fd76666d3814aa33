// The EBU-number lookup: the hand-over between a caller (the members window,
// the players' names window) and the lookup window, the choice of the row the
// window highlights, and the members window's single and whole-list lookups.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class MembersGrid;

// EBULookupRequest: the caller searches, fills the request, shows the window
// and reads the answer when it has closed.
struct EbuLookupRequest {
    QList<int> EBUMatches;  // entries 1 to n: positions in the EBU members list (entry 0 unused)
    QString LookupName;
    QString LookupFirst;
    QString LookupSurname;
    QString LookupKey;
    QString LookupEBU = QStringLiteral("0");
    bool LookupAll = false;
    int LookupCount = 0;
    QString LookupResult;  // "", an EBU number, "STOP" or "NO CHANGE"
    QString LookupResultFirst;
    QString LookupResultSurname;
    QString LookupResultRank;

    int matchCount() const { return EBUMatches.isEmpty() ? 0 : int(EBUMatches.size()) - 1; }
};
EbuLookupRequest &TheLookupRequest();

// The row (1 to n) to highlight among the listed first names (entry 0
// unused): the first matching `lookupFirst` as a pattern (case counts), else
// the first whose initial is not before its initial, else 1.
int PickLookupRow(const QStringList &forenames, const QString &lookupFirst);

// A name found holds characters that a file of the program (`file`, as "the
// members file") cannot keep: shown and saved, each is "?", and the director
// is told in these words. "" when the file keeps the whole name.
QString NameNotKeptMessage(const QString &name, const QString &file);
// The same, once, for a run of lookups that found several: `first` says
// which was the first ("member 2, Anna Lloyd").
QString NamesNotKeptMessage(const QString &first, const QString &file);

// The members window's side of the lookup. `showWindow` shows the lookup
// window modally over the request.
struct MemberLookup {
    std::function<void()> showWindow;
    std::function<QString(const QString &code)> rankName;  // null: the code itself
};
// "Lookup player's EBU number" on one grid row; true when the row changed.
bool LookupMemberRow(MembersGrid &grid, int row, const MemberLookup &how);
// "Lookup all missing EBU numbers": rows 1 to the last in the grid's order;
// the number of rows changed. "Stop all lookups" ends the run at once.
int LookupAllMemberRows(MembersGrid &grid, const MemberLookup &how);
