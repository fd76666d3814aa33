// The session details list of the terminal options dialog.
#include "terminals/sessiondetails.h"

#include "engine/resultsfile.h"
#include "engine/sectiontitle.h"
#include "engine/sessionstate.h"

namespace {

QString n(int v) { return QString::number(v); }

QString roundList(const QList<int> &rounds)
{
    QStringList parts;
    for (int r : rounds)
        parts << n(r);
    return parts.join(QLatin1String(", "));
}

// An index outside the array reads as 0, which the callers take as "not set" for that round or
// pair.
int at(const Array1<int> &a, int i) { return a.inRange(i) ? a(i) : 0; }

QString playerName(const SessionState &s, int row)
{
    return s.Sess1Players.inRange(row, 1) ? s.Sess1Players(row, 1).toText() : QString();
}

} // namespace

// Each section is selected first because the values read below are those of the current section.
// The section count is taken once, before the first selection.
SessionDetails DescribeSession(SessionState &s)
{
    SessionDetails d;
    QStringList &out = d.lines;
    const int sections = s.NumSections;
    for (int sec = 1; sec <= sections; ++sec) {
        SelectSection(s, sec);
        if (sections > 1) {
            out << "SECTION " + n(sec) + " OF " + n(sections) + " - " + SectionTitle(s.SectionName[size_t(sec)]);
            // The section number as a letter: 1 gives A, 2 gives B.
            out << "Section " + QString(QChar('A' + s.CurSection - 1));
        }
        // Everything below depends on a movement, so the list ends here, with the lines of the
        // earlier sections kept.
        if (s.NumSets == 0) {
            out << QStringLiteral("Movement must be set up");
            d.movementMissing = true;
            return d;
        }
        // A sit-out makes the last table a half table: "3½ tables".
        out << (s.Phantom != 0 ? n(s.NumTables - 1) + QChar(0xBD) : n(s.NumTables)) + " tables";
        out << s.MovementDesc;
        if (s.TeamsScoring == 0)
            out << n(s.Winners) + " winner" + (s.Winners == 2 ? "s" : "");
        out << n(s.NumBoards) + " boards in play";

        QList<int> notPlayed;
        for (int r = 1; r <= s.NumRounds; ++r)
            if (at(s.RoundNotPlayed, r) != 0)
                notPlayed << r;
        const int k = int(notPlayed.size());
        if (k == 0) {
            out << "All " + n(s.NumRounds) + " rounds will be played";
        } else {
            out << "Round" + QString(k == 1 ? " " : "s ") + roundList(notPlayed) + " of " + n(s.NumRounds) +
                       " will not be played";
            out << "Only " + n(s.NumRounds - k) + " rounds out of " + n(s.NumRounds) + " will be played";
        }
        // Rounds really played: 8 rounds with 1 left out give 7, and at 3 boards a round that
        // makes 21 boards.
        const int p = s.NumRounds - k;
        out << n(p) + " rounds of " + n(s.BoardsPerRound) + " boards = " + n(p * s.BoardsPerRound) + " to be played";

        if (s.Phantom == 0) {
            out << QStringLiteral("No sitout");
        } else {
            // A pair that sits out plays one round fewer: 6 rounds of 3 boards, 18 instead of 21.
            out << " (" + n((p - 1) * s.BoardsPerRound) + " for sitting out pairs)";
            QString place;
            // Searches round 1 for the table where the phantom pair number stands and stops at the
            // first one found, since `place` is then no longer empty.
            for (int t = 1; t <= s.NumTables && place.isEmpty(); ++t) {
                const int ns = s.Movement.inRange(t, 1, 2) ? s.Movement(t, 1, 1) : 0;
                const int ew = s.Movement.inRange(t, 1, 2) ? s.Movement(t, 1, 2) : 0;
                if (ns == s.Phantom)
                    place = n(t) + " North/South";
                else if ((s.Winners == 2 ? ew + s.NumTables : ew) == s.Phantom)
                    place = n(t) + " East/West";
            }
            if (s.Winners == 1) {
                out << "Sitout - no pair " + n(s.Phantom);
                out << " (round 1 - no pair at table " + place + ")";
            } else {
                out << "Sitout - no pair at table " + place;
            }
        }

        // Arrow switches are listed for one-winner movements only.
        if (s.Winners == 1) {
            QList<int> arrows;
            for (int r = 1; r <= s.NumRounds; ++r)
                if (at(s.RoundArrow, r) == 1)
                    arrows << r;
            if (arrows.isEmpty())
                out << QStringLiteral("No arrow switch (other than built into the movement)");
            else
                out << "Arrow switch round" + QString(arrows.size() == 1 ? " " : "s ") + roundList(arrows) +
                           (s.ArrowMode == 2 ? " - at " + n(s.ArrowTables) + " table(s) only" : QString());
        }

        if (s.CurSession == 2) {
            bool any = false;
            for (int pair = 1; pair <= s.NumPairs; ++pair) {
                if (at(s.Sess2Withdrawn, pair) != 1)
                    continue;
                any = true;
                // Leads from the pair's number in session 2 to its row in the session 1 player
                // list. The partner stands MergedPairs rows further on: row 4 with 20 merged pairs
                // goes with row 24. A row outside the list gives an empty name.
                const int q = s.Sess2Pair.inRange(pair) ? s.Sess2Pair(pair).toInt() : 0;
                out << playerName(s, q) + " & " + playerName(s, q + s.MergedPairs) + " have withdrawn";
            }
            if (!any)
                out << QStringLiteral("No withdrawn pairs");
        }
        // Two empty lines close each section, the last one included.
        out << QString() << QString();
    }
    return d;
}
