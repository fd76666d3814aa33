// The USEBIO 1.0 file of a pairs session: the current section, all sections
// of the session, or both sessions of a two-session event one after the other.
#include "submission/usebiowriters.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/settingsstore.h"
#include "core/textutil.h"
#include "ebu/ebunumbers.h"
#include "ebu/masterpoints.h"
#include "engine/boardfigures.h"
#include "engine/combine.h"
#include "engine/pairnames.h"
#include "engine/sessionstate.h"
#include "results/figures.h"
#include "results/printedtexts.h"
#include "submission/submissionhooks.h"
#include "submission/usebio.h"

#include <cmath>
#include <vector>

namespace {

// A pair's figures as they are written (the total before factoring).
struct PairFigures {
    // Kept as a Value because the element writer tells the cases apart: Empty leaves the
    // adjustment out, Null writes an empty element, and 0 is written as a figure.
    Value adjust;
    float total = 0;
    float percent = 0;
    QString place;
};

// The values are matched to the fields by position, so reordering PairFigures means reordering
// this list.
PairFigures FiguresOf(const SessionState &s, int p)
{
    return {CellOf(s.PairAdjust, p), CellOf(s.PairAdjValue, p), CellOf(s.PairPercent, p), CellOf(s.PairPosition, p)};
}

// A pair's points on a board, as the traveller and the results window show
// them.
QString PointsText(const SessionState &s, int board, const Value &v)
{
    // Callers leave out Null and Empty first. The conversion means BoardResultText is given a
    // number even if the cell holds text.
    return BoardResultText(s, board, Value(v.toDouble()));
}

}  // namespace

// Aggregate shares the Butler type, as the notice in P2P_Pairs tells the user. Every other method
// counts as match-pointed.
QString UsebioPairsEventType(const QString &method)
{
    return method == QLatin1String("Butler") || method == QLatin1String("Aggregate") ? QStringLiteral("BUTLER_PAIRS")
                                                                                     : QStringLiteral("MP_PAIRS");
}

// Writes the whole document in memory and saves it once at the end. TheUsebio() must already hold
// the path and flags, which P2P_Pairs sets. For a two-session event the loop switches the session
// object itself from session to session, so the order of awarding, selecting and reading matters
// throughout.
void WriteUsebioPairs(SessionState &s)
{
    UsebioSettings &u = TheUsebio();
    // Set back to -1 on the last line, which is also reached when saving fails. An early return
    // added between the two would leave it at 0.
    s.CalcPrompts = 0;
    const QString type = UsebioPairsEventType(s.ScoreMethod);
    const QString pointsName =
        type == QLatin1String("BUTLER_PAIRS") ? QStringLiteral("BUTLER_POINTS") : QStringLiteral("MATCH_POINTS");
    const QString typeAttr = " EVENT_TYPE=\"" + type + "\"";

    UsebioDocument doc;
    doc.prologue(QStringLiteral("1.0"));
    doc.club();
    doc.eventHeader(s, type, true, true);

    const bool both = s.CurSession == 3;
    std::vector<int> sessions;
    int sectionCount = 1;
    // The combined result of a two-session event, by session-1 pair number.
    std::vector<PairFigures> combined;
    if (both) {
        sessions = {1, 2};
        sectionCount = s.AllSections;
        // Copied now because SelectSession later replaces the figures in s. Pair numbers start at
        // 1, so slot 0 is unused and the size is one more than the number of pairs.
        combined.resize(std::max(s.NumPairs, 0) + 1);
        for (int p = 1; p <= s.NumPairs; ++p)
            combined[p] = FiguresOf(s, p);
    } else {
        sessions = {s.CurSession};
        sectionCount = s.CurSection != 0 ? 1 : s.NumSections;
    }
    doc.WriteXmlElement("SESSION_COUNT", Value(both ? 2 : 1));
    doc.WriteXmlElement("SECTION_COUNT", Value(sectionCount));
    doc.chargeAndFlag(s);
    doc.contact(Options().P2PName);

    const bool awarding = u.MPsAwardedFlag == QLatin1String("Y");
    for (const int session : sessions) {
        doc.sessionStart(session);
        Array1<Value> PairAward;
        Array1<Value> green;
        PairAward.redim(std::max(s.NumPairs, 0));
        // With both sessions in the file, the award belongs to the combined result and is written
        // only in session 1, so no pair gets it twice.
        const bool carriesAwards = awarding && (!both || session == 1);
        if (carriesAwards) {
            int awarded = 0;
            // Must run before SelectSession, while s still holds the combined result. The green
            // figures are taken at the same point, for the same reason.
            AwardMasterPoints(s, awarded, PairAward);
            green = s.PairMPs;
            if (both) {
                // The places written are those of the award's ranking.
                for (int p = 1; p <= s.NumPairs && p < int(combined.size()); ++p)
                    combined[p].place = CellOf(s.PairPosition, p);
            }
        }
        // Everything read from s below, such as pairs, sections and travellers, now belongs to
        // this session.
        if (both)
            SelectSession(s, session);

        std::vector<int> sections;
        if (both || s.CurSection == 0) {
            if (s.CurSection == 0) {
                for (int c = 1; c <= s.NumSections; ++c)
                    sections.push_back(c);
            } else {
                sections.push_back(s.CurSection);
            }
        } else {
            sections.push_back(s.CurSection);
        }
        // Prepares what the loops below read. For a single section its board count goes into
        // SectionBoards, where the board loop looks for it. For all sections the pair labels are
        // built, so that sectionOf can tell whose pair is whose.
        if (s.CurSection != 0) {
            s.SectionBoards.redim(s.CurSection);
            s.SectionBoards(s.CurSection) = s.NumBoards;
        } else {
            BuildPairLabels(s);
        }
        // With one section selected, every pair belongs to it. Otherwise the label decides, and a
        // number without a label gives 0, which matches none of the sections as they count from 1.
        auto sectionOf = [&](int p) {
            if (s.CurSection != 0)
                return s.CurSection;
            return p >= 0 && p < s.PairLabels.size() ? s.PairLabels[p].Section : 0;
        };
        // In session 2 of a both-sessions file every pair goes by its
        // session-1 number, in its own entry and on the travellers alike.
        auto numberOf = [&](int p) {
            // If Sess2Pair(5) is 12, pair 5 of session 2 is written as pair 12. An entry of 0 or
            // less means there is no counterpart, and the pair keeps its own number.
            if (both && session == 2) {
                const int q = CellOf(s.Sess2Pair, p).toInt();
                return q > 0 ? q : p;
            }
            return p;
        };

        for (const int c : sections) {
            doc.sectionStart(s, c);
            doc.open("<PARTICIPANTS" + typeAttr + ">");
            for (int p = 1; p <= s.NumPairs; ++p) {
                // Leaves out pairs of other sections, the phantom and pairs that played no board.
                if (sectionOf(p) != c || p == s.Phantom || CellOf(s.PairBoardsPlayed, p) <= 0)
                    continue;
                const int number = numberOf(p);
                // The combined figures go by the session-1 number. A number beyond that list gets
                // blank figures, and its place is then written as 0.
                PairFigures f = both ? (number < int(combined.size()) ? combined[number] : PairFigures())
                                     : FiguresOf(s, p);
                doc.blank();
                doc.open("<PAIR" + typeAttr + ">");
                doc.WriteXmlElement("PAIR_NUMBER", Value(number));
                // With two winners and 8 tables, pairs 1 to 8 are NS and the rest EW. The test
                // uses p, the number in this session, not the translated one.
                if (s.Winners == 2)
                    doc.WriteXmlElement("DIRECTION", p <= s.NumTables ? QStringLiteral("NS") : QStringLiteral("EW"));
                doc.WriteXmlElement("ADJUSTMENT", f.adjust);
                // The total is the pair's own, before the factoring for boards
                // not played that the results window's total (and PLACE)
                // carries: the file's readers have always had it so. Total and
                // percentage are written to the window's decimals.
                doc.WriteXmlElement("TOTAL_SCORE", Value(RoundedFigureText(f.total, PairTotalDecimals(s))));
                if (s.ScoreMethod == QLatin1String("Pairs"))
                    doc.WriteXmlElement("PERCENTAGE", Value(RoundedFigureText(f.percent, PairsRankingDecimals)));
                doc.WriteXmlElement("PLACE", UsebioPlace(f.place));
                if (carriesAwards)
                    doc.masterPoints(CellOf(PairAward, number), CellOf(green, number), false);
                // The partners' rows lie NumPairs apart: with 20 pairs, pair 3 has rows 3 and 23.
                // The rows go by p because the names are those of the session now selected.
                doc.player(s, p);
                doc.player(s, p + s.NumPairs);
                doc.close(QStringLiteral("</PAIR>"));
            }
            doc.close(QStringLiteral("</PARTICIPANTS>"));

            // A section without a board count gets its participants but no boards.
            const int boards = s.SectionBoards.inRange(c) ? s.SectionBoards(c) : 0;
            for (int b = 1; b <= boards; ++b) {
                doc.blank();
                doc.open("<BOARD" + typeAttr + ">");
                doc.WriteXmlElement("BOARD_NUMBER", Value(b));
                for (int r = 1; r <= s.TravRows; ++r) {
                    // Column 2 is the higher of the two columns read below, so testing it covers
                    // both.
                    if (!s.TravPairs.inRange(b, r, 2))
                        continue;
                    // The sign of a stored pair number is dropped; only its size names the pair.
                    const int ns = std::abs(s.TravPairs(b, r, 1));
                    const int ew = std::abs(s.TravPairs(b, r, 2));
                    // A line belongs to the section of its NS pair. Rows without an NS pair, or
                    // with the phantom on either side, are left out.
                    if (ns <= 0 || sectionOf(ns) != c || ns == s.Phantom || ew == s.Phantom)
                        continue;
                    // Without an NS result the whole line is skipped, whereas a missing EW result
                    // only drops the EW points.
                    const Value nsResult = CellOf(s.PairBoardResult, b, ns);
                    if (nsResult.isNull() || nsResult.isEmpty())
                        continue;
                    doc.blank();
                    doc.open(QStringLiteral("<TRAVELLER_LINE>"));
                    doc.WriteXmlElement("NS_PAIR_NUMBER", Value(numberOf(ns)));
                    doc.WriteXmlElement("EW_PAIR_NUMBER", Value(numberOf(ew)));
                    doc.travellerTexts(s, b, r, true);
                    doc.WriteXmlElement("NS_" + pointsName, PointsText(s, b, nsResult));
                    const Value ewResult = CellOf(s.PairBoardResult, b, ew);
                    if (!ewResult.isNull() && !ewResult.isEmpty())
                        doc.WriteXmlElement("EW_" + pointsName, PointsText(s, b, ewResult));
                    doc.close(QStringLiteral("</TRAVELLER_LINE>"));
                }
                doc.close(QStringLiteral("</BOARD>"));
            }
            doc.sectionEnd();
        }
        doc.close(QStringLiteral("</SESSION>"));
    }

    if (both) {
        // The loop leaves session 2 selected, so the sessions are combined again before the award
        // is worked out anew. PairAward and awarded are not used afterwards; the call matters for
        // what it leaves in s.
        TheSubmissionHooks().combineSessions(s);
        Array1<Value> PairAward;
        int awarded = 0;
        AwardMasterPoints(s, awarded, PairAward);
    }
    doc.end();
    const bool saved = SaveUsebioFile(doc, u.UMSFilePath);
    // A failed save has already been reported by SaveUsebioFile, so nothing more is shown then.
    // The text about missing EBU numbers is made after the sessions were combined again.
    if (saved && u.ShowUMSMessage) {
        App().prompter->message(QStringLiteral("UMS = Universal Membership Subscription\r\n(previously P2P)\r\n\r\n"
                                               "The UMS submission file:\r\n") +
                                    u.UMSFilePath + QStringLiteral("\r\nhas been created.") +
                                    MissingEBUNumbersText(s),
                                Buttons::OK);
    }
    s.CalcPrompts = -1;
}
