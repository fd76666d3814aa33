// The USEBIO files of a teams-of-four event (1.0 and 1.1), the dispatcher
// between them and the team model worked out from the home v away match.
#include "submission/usebiowriters.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/settingsstore.h"
#include "ebu/ebunumbers.h"
#include "ebu/masterpoints.h"
#include "engine/boardfigures.h"
#include "engine/calculate.h"
#include "engine/combine.h"
#include "engine/impvp.h"
#include "engine/pairnames.h"
#include "engine/ranking.h"
#include "engine/sessionstate.h"
#include "results/figures.h"
#include "results/printedtexts.h"
#include "submission/submissionhooks.h"
#include "submission/usebio.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Builds the USEBIO XML for a teams-of-four match from the results held in a SessionState. The
// dispatcher picks the format and, for 1.1, scores a copy by cross-IMPs if the session uses
// another method; the writers then turn the state into a UsebioTeams model and walk it by session,
// team, match and board. Both writers load sessions into the same state as they go, so whatever is
// needed from the combined results must be read before SelectSession replaces them. The rescore
// method kept in TheUsebio() is shared with the helpers here, and Finish closes and saves the
// document.
const QString TeamsType = QStringLiteral("TEAMS_OF_FOUR");
// The mark the match scoring leaves on the sit-out pair's team.
constexpr double SitOutMark = -999999;

// Null and empty cells count as 0, so a missing figure adds nothing to a sum and is not taken for
// the sit-out mark.
double Num(const Value &v) { return v.isNull() || v.isEmpty() ? 0 : v.toDouble(); }

bool IsPivot(const SessionState &s) { return s.MovementDesc.toLower().contains(QLatin1String("pivot")); }

// A pair's points on a board as the traveller and the results window show
// them; Null (no result: an element with empty content) and Empty (left
// out) as they are.
Value ShownPoints(const SessionState &s, int board, int pair)
{
    // Only a number is turned into display text; formatting a Null or Empty would lose the
    // difference the writer relies on.
    const Value v = CellOf(s.PairBoardResult, board, pair);
    return v.isNumber() ? Value(BoardResultText(s, board, v)) : v;
}

// The first traveller row of the board in which the pair plays (in the
// round, when one is given), and the seat it takes there (1 NS, 2 EW).
int RowOfPair(const SessionState &s, int board, int pair, int round, int *seat)
{
    // Rows are tried from 1 upwards and the search ends at the first row outside the array.
    // Testing column 2 covers columns 0 to 2, which hold the round, the North-South pair and the
    // East-West pair.
    for (int r = 1; r <= s.TravRows; ++r) {
        if (!s.TravPairs.inRange(board, r, 2))
            break;
        // A round of 0 accepts a row from any round, which is how the 1.1 writer calls this.
        if (round > 0 && s.TravPairs(board, r, 0) != round)
            continue;
        for (int side = 1; side <= 2; ++side) {
            // The sign of a stored pair number is ignored, so a cell holding -7 still matches pair
            // 7.
            if (std::abs(s.TravPairs(board, r, side)) == pair) {
                *seat = side;
                return r;
            }
        }
    }
    *seat = 0;
    // Row 0 together with seat 0 means the pair has no row on this board; callers must test the
    // row before indexing the travellers with it.
    return 0;
}

// Ends both writers. The closing text is the sentence that names the format in the success
// message, and nothing is shown here if the save fails.
void Finish(SessionState &s, UsebioDocument &doc, bool both, const QString &closing)
{
    UsebioSettings &u = TheUsebio();
    if (both) {
        // The session loop leaves one session selected, so the two are combined again before
        // points are awarded over both. The award is called for what it leaves in the session; the
        // count and list are local and dropped.
        TheSubmissionHooks().combineSessions(s);
        Array1<Value> awards;
        int awarded = 0;
        AwardMasterPoints(s, awarded, awards);
    }
    doc.end();
    // The save stands first in the condition so that the file is written even when the message is
    // switched off.
    if (SaveUsebioFile(doc, u.UMSFilePath) && u.ShowUMSMessage)
        App().prompter->message("The UMS submission file:\r\n" + u.UMSFilePath + "\r\n" + closing +
                                    MissingEBUNumbersText(s),
                                Buttons::OK);
}

// A current section of 0 stands for all sections, giving 1 to NumSections; with three sections the
// list is 1, 2, 3. Any other value gives a list of just that section.
std::vector<int> SectionsWritten(const SessionState &s)
{
    std::vector<int> sections;
    if (s.CurSection != 0) {
        sections.push_back(s.CurSection);
    } else {
        for (int c = 1; c <= s.NumSections; ++c)
            sections.push_back(c);
    }
    return sections;
}

// Settles the section of each pair for the sections written.
void SettleSections(SessionState &s)
{
    // A single section takes all the session's boards. The view of all sections needs the pair
    // labels instead, because SectionOf reads them, so this must run after a session is selected
    // and before teams are filtered by section.
    if (s.CurSection != 0) {
        s.SectionBoards.redim(s.CurSection);
        s.SectionBoards(s.CurSection) = s.NumBoards;
    } else {
        BuildPairLabels(s);
    }
}

// In a single-section view every pair is given that section without looking at its label.
// Otherwise a pair outside the labels gets 0, which matches no section written, so its team is
// left out.
int SectionOf(const SessionState &s, int pair)
{
    if (s.CurSection != 0)
        return s.CurSection;
    return pair >= 0 && pair < s.PairLabels.size() ? s.PairLabels[pair].Section : 0;
}

// Session 3 is the view of both sessions together and takes its own total; a single session counts
// 1 when one section is chosen.
int SectionCount(const SessionState &s)
{
    if (s.CurSession == 3)
        return s.AllSections;
    return s.CurSection != 0 ? 1 : s.NumSections;
}

// The awards of the results in memory: the team's award at its number.
void TeamAwards(SessionState &s, Array1<Value> &awards, Array1<Value> &green)
{
    // Sized before the flag is tested, so the caller gets a list of the current size even when no
    // points are awarded, while the green list is then left empty.
    awards.redim(std::max(s.NumPairs, 0));
    green = Array1<Value>();
    if (TheUsebio().MPsAwardedFlag != QLatin1String("Y"))
        return;
    int awarded = 0;
    AwardTeamMasterPoints(s, awarded, awards);
    // Read after the award call, and copied, so that later changes to the session do not alter the
    // figures about to be written.
    green = s.PairMPs;
}

// A team number beyond the list gives a Null value instead of an out-of-range read, as happens
// with the empty green list.
Value Award(const Array1<Value> &list, int k) { return list.inRange(k) ? list(k) : Value(); }

// Recalculates after a reload while a 1.1 file is written under Cross-Imp.
void Rescore(SessionState &s)
{
    // An empty method means that the session is being written by its own scoring, so nothing is
    // recalculated. The same holds when the state already has the wanted method, which spares a
    // needless calculation.
    const QString method = TheUsebio().UsebioRescoreMethod;
    if (method.isEmpty() || s.ScoreMethod == method)
        return;
    s.ScoreMethod = method;
    CalculateSession(s, 1);
}

}  // namespace

// Searches both pair lists, so the answer does not depend on which side the pair sits. Team 0 is
// the answer for an unknown pair, and callers skip it.
int UsebioTeams::teamOf(int pair) const
{
    for (int k = 1; k <= teams; ++k)
        if (firstPair[k] == pair || secondPair[k] == pair)
            return k;
    return 0;
}

// The first pair of a team is A and the second B. With 8 tables, team 1 has pairs 1 and 5, so pair
// 5 is labelled 1B; a pair in no team gets an empty label.
QString UsebioTeams::label(int pair) const
{
    const int k = teamOf(pair);
    if (k == 0)
        return {};
    return QString::number(k) + (firstPair[k] == pair ? QStringLiteral("A") : QStringLiteral("B"));
}

// Works only from the results in memory, so the model describes whichever session, or combination,
// was loaded when it was called and must be built again after a change. The order inside matters:
// pairs first, then opponents, then figures, and places last.
UsebioTeams BuildUsebioTeams(const SessionState &s)
{
    UsebioTeams t;
    // Half the tables belong to each side's first pairs. Fewer than two tables make no match, and
    // the model is returned with no teams.
    const int h = s.NumTables / 2;
    t.teams = h >= 1 ? s.NumTables : 0;
    t.rounds = std::max(s.NumRounds, 0);
    const int n = t.teams;
    // All lists have one extra element, so teams and rounds are indexed from 1. In the figures,
    // opponent 0 is the team's total.
    t.firstPair.assign(n + 1, 0);
    t.secondPair.assign(n + 1, 0);
    t.figure.assign(n + 1, std::vector<double>(n + 1, 0));
    t.TeamPlace.assign(n + 1, QString());
    t.TeamOpponent.assign(n + 1, std::vector<int>(t.rounds + 1, 0));
    t.TeamFirstBoard.assign(n + 1, std::vector<int>(t.rounds + 1, 0));
    t.TeamLastBoard.assign(n + 1, std::vector<int>(t.rounds + 1, 0));
    t.TeamWins.assign(n + 1, 0);
    t.TeamDraws.assign(n + 1, 0);
    t.TeamHandicap.assign(n + 1, 0);
    t.sitsOut.assign(n + 1, false);
    if (n == 0)
        return t;

    // The away teams are the North-South pairs k and k + h, the home teams the
    // East-West pairs numbered NumTables higher: the match's own teams.
    for (int k = 1; k <= n; ++k) {
        // With 8 tables, h is 4: team 2 gets pairs 2 and 6, while team 6 gets 8 + 2 = 10 and 14.
        // The writers and label rely on this numbering.
        t.firstPair[k] = k <= h ? k : s.NumTables + (k - h);
        t.secondPair[k] = t.firstPair[k] + h;
    }

    // Each team's opponent and boards round by round, from the travellers.
    for (int b = 1; b <= s.NumBoards; ++b) {
        for (int r = 1; r <= s.TravRows; ++r) {
            if (!s.TravPairs.inRange(b, r, 2))
                break;
            const int round = s.TravPairs(b, r, 0);
            // A row with no valid round is passed over, as the round indexes the lists sized
            // above.
            if (round < 1 || round > t.rounds)
                continue;
            for (int side = 1; side <= 2; ++side) {
                const int k = t.teamOf(std::abs(s.TravPairs(b, r, side)));
                // The other seat is 3 - side, so 1 gives 2 and 2 gives 1. Each row therefore fills
                // in the match for both teams.
                const int o = t.teamOf(std::abs(s.TravPairs(b, r, 3 - side)));
                if (k == 0 || o == 0)
                    continue;
                t.TeamOpponent[k][round] = o;
                int &first = t.TeamFirstBoard[k][round];
                int &last = t.TeamLastBoard[k][round];
                // Zero marks a range not yet started. Boards 4, 5 and 6 give first 4 and last 6;
                // the writers output every number between the two, so a round's boards must run
                // consecutively.
                if (first == 0 || b < first)
                    first = b;
                if (b > last)
                    last = b;
            }
        }
    }

    for (int k = 1; k <= n; ++k) {
        // A team sits out if its total carries the mark or if either of its pairs is the phantom.
        // Such a team gets no place and is not listed.
        t.sitsOut[k] = Num(CellOf(s.TeamVsIMPs, k, 0, 0)) <= SitOutMark ||
                       (s.Phantom > 0 && (t.firstPair[k] == s.Phantom || t.secondPair[k] == s.Phantom));
        // A pair's two players are held at rows p and p + NumPairs, so with 16 pairs pair 3 uses
        // rows 3 and 19. The team's handicap is the sum over its four players.
        for (int p : {t.firstPair[k], t.secondPair[k]})
            for (int row : {p, p + s.NumPairs})
                t.TeamHandicap[k] += s.PlayerHandicap.inRange(row) ? Num(s.PlayerHandicap(row)) : 0;
    }

    // The figures by the teams method; victory points by match, from the
    // IMP margin against each opponent met, and their sum.
    for (int k = 1; k <= n; ++k) {
        // A set, because meeting the same opponent in several rounds must count as one match in
        // the victory points, wins and draws.
        std::set<int> met;
        for (int r = 1; r <= t.rounds; ++r)
            if (t.TeamOpponent[k][r] > 0)
                met.insert(t.TeamOpponent[k][r]);
        for (int o = 0; o <= n; ++o) {
            // Method 1 takes the IMP cells and method 3 converts the margin to victory points, but
            // only against opponents met: a zero margin would otherwise earn points for a match
            // never played. Other methods use the total as it stands.
            if (s.TeamsScoring == 1)
                t.figure[k][o] = Num(CellOf(s.TeamVsIMPs, k, o, 0));
            else if (s.TeamsScoring == 3)
                t.figure[k][o] =
                    o > 0 && met.count(o) ? VPsForMargin(s.MatchVPTable, Num(CellOf(s.TeamVsTotal, k, o, 0))) : 0;
            else
                t.figure[k][o] = Num(CellOf(s.TeamVsTotal, k, o, 0));
        }
        if (s.TeamsScoring == 3) {
            double sum = 0;
            for (int o : met)
                sum += t.figure[k][o];
            // Replaces the 0 set above for opponent 0, because victory points are converted match
            // by match and a conversion of the overall margin would give a different total.
            t.figure[k][0] = sum;
        }
        // A match is won on a positive margin and drawn on none; a draw is
        // not counted among the wins.
        for (int o : met) {
            if (t.sitsOut[o])
                continue;
            const double f = t.figure[k][o];
            // The level score is 10 in victory points and 0 otherwise. A figure of 12 is a win by
            // victory points, 10 a draw and 8 neither.
            const double even = s.TeamsScoring == 3 ? 10 : 0;
            if (f > even)
                ++t.TeamWins[k];
            else if (f == even)
                ++t.TeamDraws[k];
        }
    }

    // Places over the teams that played, sit-out team last.
    std::vector<float> scores(n + 1, 0);
    // The sit-out mark lies far below real scores, which keeps that team from pushing others down
    // the ranking; its own place is blanked afterwards.
    for (int k = 1; k <= n; ++k)
        scores[k] = t.sitsOut[k] ? float(SitOutMark) : float(t.figure[k][0]);
    std::vector<int> order(n + 1, 0);
    std::vector<QString> places(n + 1);
    RankScores(1, n, scores, order, places, 1);
    for (int k = 1; k <= n; ++k)
        t.TeamPlace[k] = t.sitsOut[k] ? QString() : places[k];
    return t;
}

void RecalculateForUsebio(SessionState &s)
{
    // In memory only: the results files keep the session's own method.
    if (s.CurSession == 3) {
        // Combining comes first, since Rescore must work on the state it leaves. The wanted method
        // has to be in TheUsebio() before this call.
        TheSubmissionHooks().combineSessions(s);
        Rescore(s);
    } else {
        CalculateSession(s, s.CurSection == 0 ? 1 : 0);
    }
}

void WriteUsebioTeams(SessionState &s)
{
    UsebioSettings &u = TheUsebio();
    s.CalcPrompts = 0;
    bool v11 = Options().Usebio > 0;
    if (v11 && IsPivot(s)) {
        v11 = false;
        App().prompter->message(QStringLiteral("The UMS file will be created without NGS information since the "
                                               "session\r\nis either a Pivot or Handicap event"),
                                Buttons::OK);
    }
    if (!v11) {
        WriteUsebioTeams10(s);
    } else {
        // Cleared before and after the write, since a method left over from one file would make
        // Rescore recalculate a session that needs no change.
        u.UsebioRescoreMethod.clear();
        if (s.ScoreMethod != QLatin1String("Cross-Imp")) {
            // The file is written from a copy scored by cross-IMPs: the
            // session and its results files keep their own method.
            SessionState work = s;
            work.ScoreMethod = QStringLiteral("Cross-Imp");
            u.UsebioRescoreMethod = work.ScoreMethod;
            RecalculateForUsebio(work);
            WriteUsebioTeams11(work);
            // The scale is the one value carried back from the copy; all other changes made while
            // writing are discarded with it.
            s.MPScale = work.MPScale;
        } else {
            WriteUsebioTeams11(s);
        }
        u.UsebioRescoreMethod.clear();
    }
    s.CalcPrompts = -1;
}

void WriteUsebioTeams10(SessionState &s)
{
    const UsebioSettings &u = TheUsebio();
    const bool both = s.CurSession == 3;
    UsebioDocument doc;
    doc.prologue(QStringLiteral("1.0"));
    doc.club();
    doc.eventHeader(s, TeamsType, false, true);
    UsebioTeams copies;
    // Taken before the loop selects single sessions, so the totals, places and match scores in
    // both session blocks come from the combined results.
    if (both)
        copies = BuildUsebioTeams(s);
    doc.WriteXmlElement("SESSION_COUNT", Value(both ? 2 : 1));
    doc.WriteXmlElement("SECTION_COUNT", Value(SectionCount(s)));
    if (s.TeamsScoring == 1 || s.TeamsScoring == 2)
        doc.WriteXmlElement("SCORING_METHOD", QStringLiteral("IMP"));
    else if (s.TeamsScoring == 3)
        doc.WriteXmlElement("SCORING_METHOD", QStringLiteral("VP"));
    doc.chargeAndFlag(s);
    doc.contact(Options().P2PName);

    const std::vector<int> sessions = both ? std::vector<int>{1, 2} : std::vector<int>{s.CurSession};
    for (const int session : sessions) {
        doc.sessionStart(session);
        Array1<Value> awards, green;
        // Must come before SelectSession, so that the first pass awards on the combined results.
        TeamAwards(s, awards, green);
        if (both)
            SelectSession(s, session);
        const UsebioTeams played = BuildUsebioTeams(s);
        if (!both)
            copies = played;
        SettleSections(s);
        // For two sessions the points are written in the first block only, so the same award does
        // not appear twice.
        const bool withPoints = u.MPsAwardedFlag == QLatin1String("Y") && (!both || session == 1);
        for (const int c : SectionsWritten(s)) {
            doc.sectionStart(s, c);
            doc.open("<PARTICIPANTS EVENT_TYPE=\"" + TeamsType + "\">");
            for (int k = 1; k <= played.teams; ++k) {
                // A team belongs to the section of its first pair.
                if (SectionOf(s, played.firstPair[k]) != c || played.sitsOut[k])
                    continue;
                // The session's model may have more teams than the combined one; such a team gets
                // zeros and an empty place instead of a read past the end.
                const bool known = k < int(copies.figure.size());
                doc.blank();
                doc.open("<TEAM TEAM_ID=\"" + QString::number(k) + "\" EVENT_TYPE=\"" + TeamsType + "\">");
                doc.WriteXmlElement("TOTAL_SCORE", Value(known ? copies.figure[k][0] : 0.0));
                // Wins and draws are added together for this element: 3 wins and 1 draw give 4.
                doc.WriteXmlElement("WINS_OR_DRAWS", Value(known ? copies.TeamWins[k] + copies.TeamDraws[k] : 0));
                doc.WriteXmlElement("PLACE", UsebioPlace(known ? copies.TeamPlace[k] : QString()));
                if (withPoints)
                    doc.masterPoints(Award(awards, k), Award(green, k), false);
                const int a = played.firstPair[k], b = played.secondPair[k];
                doc.player(s, a);
                doc.player(s, a + s.NumPairs);
                doc.player(s, b, true);
                doc.player(s, b + s.NumPairs, true);
                for (int r = 1; r <= played.rounds; ++r) {
                    const int o = played.TeamOpponent[k][r];
                    if (o <= 0)
                        continue;
                    doc.open(QStringLiteral("<MATCH>"));
                    doc.WriteXmlElement("ROUND_NUMBER", Value(r));
                    doc.WriteXmlElement("OPPOSING_TEAM", Value(o));
                    doc.WriteXmlElement("START_BOARD_NUMBER", Value(played.TeamFirstBoard[k][r]));
                    doc.WriteXmlElement("END_BOARD_NUMBER", Value(played.TeamLastBoard[k][r]));
                    doc.WriteXmlElement("SCORE", Value(known && o < int(copies.figure[k].size()) ? copies.figure[k][o]
                                                                                                : 0.0));
                    for (int bd = played.TeamFirstBoard[k][r]; bd <= played.TeamLastBoard[k][r]; ++bd) {
                        doc.open(QStringLiteral("<BOARD>"));
                        doc.WriteXmlElement("BOARD_NUMBER", Value(bd));
                        doc.WriteXmlElement("IMPS", CellOf(s.TeamBoardIMPs, k, bd));
                        doc.open(QStringLiteral("<TRAVELLER_LINE>"));
                        // The row of the team's first pair in this round, in
                        // whichever seat the movement gave it.
                        int seat = 0;
                        // The round is passed so that a board met in more than one round yields
                        // this match's row. If none is found, seat stays 0 and the direction is
                        // written as NS.
                        const int row = RowOfPair(s, bd, a, r, &seat);
                        doc.WriteXmlElement("DIRECTION", seat == 2 ? QStringLiteral("EW") : QStringLiteral("NS"));
                        doc.travellerTexts(s, bd, row, true);
                        doc.close(QStringLiteral("</TRAVELLER_LINE>"));
                        doc.close(QStringLiteral("</BOARD>"));
                    }
                    doc.close(QStringLiteral("</MATCH>"));
                }
                doc.close(QStringLiteral("</TEAM>"));
            }
            doc.close(QStringLiteral("</PARTICIPANTS>"));
            doc.sectionEnd();
        }
        doc.close(QStringLiteral("</SESSION>"));
    }
    Finish(s, doc, both, QStringLiteral("has been created using Usebio 1.0 (no NGS information)."));
}

void WriteUsebioTeams11(SessionState &s)
{
    const UsebioSettings &u = TheUsebio();
    const bool both = s.CurSession == 3;
    UsebioDocument doc;
    doc.prologue(QStringLiteral("1.1"));
    doc.club();
    doc.eventHeader(s, TeamsType, false, false);
    UsebioTeams copies;
    if (both)
        copies = BuildUsebioTeams(s);
    const int boardsPlayed = both ? s.MaxBoardsPlayed : s.BoardsPlayed;
    doc.WriteXmlElement("SESSION_COUNT", Value(both ? 2 : 1));
    doc.WriteXmlElement("SECTION_COUNT", Value(SectionCount(s)));
    if (s.TeamsScoring == 1 || s.TeamsScoring == 2)
        doc.WriteXmlElement("SCORING_METHOD", QStringLiteral("IMPS"));
    else if (s.TeamsScoring == 3)
        doc.WriteXmlElement("SCORING_METHOD", QStringLiteral("VP"));
    doc.WriteXmlElement("BOARDS_PLAYED", Value(boardsPlayed));
    doc.WriteXmlElement("TEAM_PAIRING_AVAILABLE", IsPivot(s) ? QStringLiteral("N") : QStringLiteral("Y"));
    doc.WriteXmlElement("PAIRWISE_SCORING_METHOD", QStringLiteral("CROSS_IMPS"));
    doc.chargeAndFlag(s);
    doc.contact(s.TDName);

    const std::vector<int> sessions = both ? std::vector<int>{1, 2} : std::vector<int>{s.CurSession};
    for (const int session : sessions) {
        doc.sessionStart(session);
        if (both && session == 2) {
            // The first pass left session 1 in memory, so the combined results are rebuilt for the
            // participants of the second block, and rescored since the rebuild may bring back
            // another method.
            TheSubmissionHooks().combineSessions(s);
            Rescore(s);
        }
        Array1<Value> awards, green;
        TeamAwards(s, awards, green);
        const bool withPoints = u.MPsAwardedFlag == QLatin1String("Y") && (!both || session == 1);
        const UsebioTeams inMemory = BuildUsebioTeams(s);
        doc.blank();
        doc.open("<PARTICIPANTS EVENT_TYPE=\"" + TeamsType + "\">");
        for (int k = 1; k <= inMemory.teams; ++k) {
            if (inMemory.sitsOut[k])
                continue;
            doc.blank();
            doc.open("<TEAM TEAM_ID=\"" + QString::number(k) + "\" EVENT_TYPE=\"" + TeamsType + "\">");
            if (s.Handicapped)
                doc.WriteXmlElement("HANDICAP", Value(inMemory.TeamHandicap[k]));
            doc.WriteXmlElement("TOTAL_SCORE", Value(inMemory.figure[k][0]));
            doc.WriteXmlElement("WINS_OR_DRAWS", Value(inMemory.TeamWins[k] + inMemory.TeamDraws[k]));
            doc.WriteXmlElement("PLACE", UsebioPlace(inMemory.TeamPlace[k]));
            if (withPoints)
                doc.masterPoints(Award(awards, k), Award(green, k), true);
            // Pair figures are read here, before SelectSession, and so belong to the same results
            // as the team totals above.
            for (const int p : {inMemory.firstPair[k], inMemory.secondPair[k]}) {
                doc.open(QStringLiteral("<PAIR>"));
                doc.WriteXmlElement("PAIR_NUMBER", inMemory.label(p));
                doc.WriteXmlElement("BOARDS_PLAYED", Value(boardsPlayed));
                // The pair's IMPs to the decimals of its board points beside them.
                doc.WriteXmlElement("PAIR_IMPS", Value(RoundedFigureText(s.PairAdjValue.inRange(p) ? s.PairAdjValue(p) : 0.0f,
                                                                   BoardResultDecimals(s))));
                doc.player(s, p);
                doc.player(s, p + s.NumPairs);
                doc.close(QStringLiteral("</PAIR>"));
            }
            doc.close(QStringLiteral("</TEAM>"));
        }
        doc.close(QStringLiteral("</PARTICIPANTS>"));

        if (both) {
            // From here on the block needs this session's own travellers and board scores. The
            // selected session is brought to the file's scoring method before the model is built.
            SelectSession(s, session);
            Rescore(s);
        }
        const UsebioTeams played = BuildUsebioTeams(s);
        if (!both)
            copies = played;
        SettleSections(s);
        for (const int c : SectionsWritten(s)) {
            doc.blank();
            // Each match is written once, under its lower-numbered team: 1 against 5 appears at
            // team 1 and is skipped at team 5. The last team can have no higher opponent, so the
            // loop stops before it.
            for (int t = 1; t < played.teams; ++t) {
                if (SectionOf(s, played.firstPair[t]) != c || played.sitsOut[t])
                    continue;
                for (int r = 1; r <= played.rounds; ++r) {
                    const int o = played.TeamOpponent[t][r];
                    // This also drops rounds without an opponent, which hold 0.
                    if (o <= t)
                        continue;
                    auto figure = [&](int a, int b) {
                        return a < int(copies.figure.size()) && b < int(copies.figure[a].size()) ? copies.figure[a][b]
                                                                                                 : 0.0;
                    };
                    doc.open(QStringLiteral("<MATCH>"));
                    doc.WriteXmlElement("ROUND_NUMBER", Value(r));
                    doc.WriteXmlElement("TEAM", Value(t));
                    doc.WriteXmlElement("OPPOSING_TEAM", Value(o));
                    doc.WriteXmlElement("START_BOARD_NUMBER", Value(played.TeamFirstBoard[t][r]));
                    doc.WriteXmlElement("END_BOARD_NUMBER", Value(played.TeamLastBoard[t][r]));
                    doc.WriteXmlElement("TEAM_SCORE", Value(figure(t, o)));
                    doc.WriteXmlElement("OPPOSING_TEAM_SCORE", Value(figure(o, t)));
                    for (int bd = played.TeamFirstBoard[t][r]; bd <= played.TeamLastBoard[t][r]; ++bd) {
                        doc.open("<BOARD EVENT_TYPE=\"" + TeamsType + "\">");
                        doc.WriteXmlElement("BOARD_NUMBER", Value(bd));
                        doc.WriteXmlElement("IMPS", CellOf(s.TeamBoardIMPs, t, bd));
                        // One line for each of the team's pairs, at the table
                        // where it met the other team.
                        const int ours[2] = {played.firstPair[t], played.secondPair[t]};
                        // Reversed on purpose, since a first pair meets the opponents' second
                        // pair. With 8 tables, team 1 against team 5 gives pair 1 against 13 and
                        // pair 5 against 9.
                        const int theirs[2] = {played.secondPair[o], played.firstPair[o]};
                        for (int line = 0; line < 2; ++line) {
                            int seat = 0;
                            const int row = RowOfPair(s, bd, ours[line], 0, &seat);
                            int ns = 0, ew = 0;
                            if (row > 0) {
                                ns = std::abs(s.TravPairs(bd, row, 1));
                                ew = std::abs(s.TravPairs(bd, row, 2));
                            } else {
                                // Without a traveller row the seat comes from the pair number:
                                // pairs up to NumTables are North-South in the team numbering and
                                // higher ones East-West.
                                seat = ours[line] <= s.NumTables ? 1 : 2;
                            }
                            const int nsShown = row > 0 ? ns : (seat == 1 ? ours[line] : theirs[line]);
                            const int ewShown = row > 0 ? ew : (seat == 1 ? theirs[line] : ours[line]);
                            doc.open(QStringLiteral("<TRAVELLER_LINE>"));
                            doc.WriteXmlElement("DIRECTION", seat == 2 ? QStringLiteral("EW") : QStringLiteral("NS"));
                            doc.WriteXmlElement("NS_PAIR_NUMBER", played.label(nsShown));
                            doc.WriteXmlElement("EW_PAIR_NUMBER", played.label(ewShown));
                            doc.travellerTexts(s, bd, row, false);
                            // Cross-IMP points are looked up by the pairs found in the row, so
                            // without a row both elements are left out.
                            if (row > 0) {
                                doc.WriteXmlElement("NS_CROSS_IMP_POINTS", ShownPoints(s, bd, ns));
                                doc.WriteXmlElement("EW_CROSS_IMP_POINTS", ShownPoints(s, bd, ew));
                            }
                            doc.close(QStringLiteral("</TRAVELLER_LINE>"));
                        }
                        doc.close(QStringLiteral("</BOARD>"));
                    }
                    doc.close(QStringLiteral("</MATCH>"));
                }
            }
        }
        doc.close(QStringLiteral("</SESSION>"));
    }
    Finish(s, doc, both, QStringLiteral("has been created using Usebio 1.1 (affects players' NGS)."));
}
