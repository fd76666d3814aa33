// The members window's handicap commands as plain operations on its grid:
// clearing the handicaps, marking non-qualifiers, applying a calculation from
// past results, handicaps from NGS grades with their report, and the
// handicap list file saved and loaded. Each finds a row's member by the
// membership number in its "No." cell, so a sorted grid is served alike.
#pragma once

#include "members/handicapcalc.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

class MembersGrid;

// The non-qualifier mark.
inline const QString NonQualifierMark = QStringLiteral("-50");

// A handicap as a cell shows it: the text unchanged, a number in its shortest
// form (7 significant digits), empty for none.
QString HandicapCellText(const Value &v);

void ClearHandicaps(MembersGrid &grid);
void MarkNonQualifiers(MembersGrid &grid);
// OldHandicaps before the calculation: each row's Handicap text at its number.
QList<Value> GridHandicaps(const MembersGrid &grid, int numMembers);
// Rewrites every Handicap cell from an accepted calculation.
void ApplyHandicapResults(MembersGrid &grid, int numMembers, const QList<HandiResult> &results, bool dnq);

// The handicap of an NGS grade (rounded half to even first): none (nullopt)
// for a grade of 0 or less.
std::optional<int> HandicapFromGrade(const QString &grade);
struct NgsHandicaps {
    QList<HandiResult> given;    // graded named rows
    QList<HandiResult> without;  // named rows without a grade
};
NgsHandicaps CalculateNgsHandicaps(const MembersGrid &grid);
QString NgsHandicapQuestion(const NgsHandicaps &n);
// ShowHandicap: the text of "QVh1.txt" for the NGS calculation.
QString NgsHandicapReport(const NgsHandicaps &n);
void ApplyNgsHandicaps(MembersGrid &grid, const NgsHandicaps &n);

// HandicapListFile: one line per member with a handicap, in number order.
QByteArray HandicapListBytes(const MembersGrid &grid, int numMembers);
// One line of a handicap list file: the membership number, the name and the
// handicap text as written.
struct HandicapListEntry {
    double number = 0;
    QString name;
    QString handicap;
};
QList<HandicapListEntry> ReadHandicapList(const QByteArray &bytes);
// Loads the lines into the rows whose number and name match exactly; the
// number of cells written.
int LoadHandicapList(MembersGrid &grid, int numMembers, const QByteArray &bytes);
