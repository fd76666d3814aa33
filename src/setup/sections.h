// The sections of a session: their default names and colours, the number of
// sections asked for, the empty files of sections whose movement is not yet
// entered, and the commands of the multiple-sections window (rename, append,
// import, delete, the combine state and the split-tie check). Section 1's
// results file holds the number of sections and their names, so whatever
// changes them saves section 1's file.
#pragma once

#include <QDate>
#include <QString>

class SessionState;

constexpr int kMaxSections = 26;

// "red", "blue", "green", then "Section 4" ... "Section 26", with the colours
// of the first three.
void SetDefaultSectionNames(SessionState &s);

// The smallest number of sections: 2 in the second session of a quali-final.
int SmallestSectionCount(const SessionState &s);
// The typed number of sections, or the refusal message.
struct SectionCount {
    bool ok = false;
    int value = 0;
    QString message;
};
SectionCount CheckSectionCount(const QString &typed, int smallest);
// The notice before section 1 is set up (empty for one section).
QString SectionOneNotice(const SessionState &s);
// Writes the empty results file of every section after the first of a
// session being set up: files of those sections left by an older session of
// the date, and its combined-sections file, go to the trash first. When the
// director keeps one (the trash cannot take it), the director is told and
// nothing is written: false, with the session as it was.
bool WriteFurtherSections(SessionState &s);

// "7 tables", or "6½ tables" with a phantom pair; a line break and the movement.
QString SectionDescription(const SessionState &s);

struct CombineView {
    bool enabled = true;
    bool visible = true;
    QString label;
    int totalTables = 0;
};
// Looks at every section (loading each in turn, then the current one again).
CombineView RefreshCombineState(SessionState &s);

// The refusal of a new name for `section` ("" when it may be used).
QString RenameRefusal(const SessionState &s, int section, const QString &name);
// Renames `section` and saves section 1's file; the section is current afterwards.
void RenameSection(SessionState &s, int section, const QString &name);

// The name a new section `section` is given: "New " and the first number
// that no section before it is named with.
QString NewSectionName(const SessionState &s, int section);
// Appends a section with no movement; it is current afterwards. Its name.
QString AppendSection(SessionState &s);
// After an import appended the imported event as a further section: makes
// it the section `listed`, which the list shows, and removes the file the
// import wrote under its own number and date. False when the section could
// not be saved (the user has been told).
bool AdoptImportedSection(SessionState &s, int listed, const QDate &sessionDate);

enum class SectionDeleted {
    Failed,     // the section's file would not go: nothing changed
    Deleted     // gone; the later sections renumbered
};
// Deletes section `d`: its results file and handicap file go to the trash,
// the combined-sections file too, and the later sections' files take the
// numbers below. A file the trash cannot take is deleted for good when the
// director agrees; when the director keeps it, or a rename fails, every
// file is put back as it was.
SectionDeleted DeleteSection(SessionState &s, int d);

// The pairs of the first session of the event dated as `s`, over its
// sections as their files hold them; 0 while a section has no movement yet.
int SessionOnePairs(const SessionState &s);
// The second session's tables left for its further sections: half the first
// session's pairs, less the tables set up so far, rounded half to even.
int TablesLeft(int sess1Pairs, int tablesSoFar);
// In a quali-final, what the director is told when the first session has too
// few pairs for a final of FinalPairs pairs and a secondary final of two
// tables or more, which the second session must have; "" when it has enough
// or its pairs are not known yet.
QString QualiFinalShortfall(const SessionState &s);
// The same for a first session of `sess1Pairs` pairs and a final of
// `finalPairs`: the second session's further sections find the tables its
// set-up will find (TablesLeft).
QString QualiFinalShortfall(int sess1Pairs, int finalPairs);
// The notice when a further section of the second session finds fewer than 2
// tables left: the count, and the way on without that section.
QString TablesLeftNotice(int tablesLeft);

// Whether the pairs ranked FinalPairs - 1, FinalPairs and FinalPairs + 1 of
// the combined ranking share a place across the qualifying line.
bool SplitTieAtQualifyingLine(const SessionState &s);
QString SplitTieMessage();
