/*
 * Builds the match results page and the information page as lists of HTML lines from a session
 * that is only read. Both pages start with head, open a font element, add their sections and end
 * with foot, which closes that element. The match pages share the line-ups, board tables and pair
 * ranking, with the scoring method choosing which totals and IMPs go in. A session that is not a
 * teams match gets a ranking page built from the results window's grid.
 */
#include "publish/htmlpages.h"

#include "core/scoretables.h"
#include "core/textutil.h"
#include "core/value.h"
#include "engine/contractscore.h"
#include "engine/pairnames.h"
#include "engine/sessionstate.h"
#include "engine/teamsmatch.h"
#include "results/figures.h"
#include "results/pairsranking.h"
#include "results/resultsdisplay.h"
#include "results/printedtexts.h"
#include "publish/htmlcells.h"

#include <cmath>

namespace {

// No value comes in three forms here: Null, Empty and a text of no length. Zero counts as a value.
bool hasValue(const Value &v)
{
    return !v.isNull() && !v.isEmpty() && !(v.isText() && v.toText().isEmpty());
}

// A pair's table score on a board as the board tables show it.
QString boardScoreText(const Value &v)
{
    // This test must come before the number is read: a missing score gives a blank cell, while a
    // stored 0 gives "Pass".
    if (!hasValue(v))
        return QString();
    const double x = v.toDouble();
    if (x == 0)
        return QStringLiteral("Pass");
    if (x == 9001)
        return QStringLiteral("Ave-");
    if (x == 9002)
        return QStringLiteral("Ave");
    if (x == 9003)
        return QStringLiteral("Ave+");
    // The codes are tested before the ordinary format, or they would be printed as scores. From
    // 9100 up the excess is shown, so 9112 gives "W12"; an ordinary 620 gives "+620" and -50 gives
    // "-50".
    if (x >= 9100)
        return "W" + QString::number(int(x) - 9100);
    return FormatNumber(x, QStringLiteral("+#;-#"));
}

// Side s (1 away, 2 home): team t is pair a and pair a + NumTeams.
int teamPairA(const SessionState &s, int side, int t)
{
    // With 8 tables and 4 teams a side, away team 3 is pairs 3 and 7, and home team 3 is pairs 11
    // and 15.
    return (side - 1) * s.NumTables + t;
}

void head(HtmlPage &page, const SessionState &s)
{
    // The title is escaped once here and then used both in the title element and in the heading.
    const QString title = HtmlEscape(HtmlPageTitle(s));
    page.line("<HTML>");
    page.line("<head>");
    // The "top" anchor lives in the heading: an anchor inside the head would
    // end the head there and leave the page malformed.
    page.line("<title>" + title + "</title>");
    page.line("</head>");
    page.line("<body bgcolor=\"#FFFED3\">");
    page.line("<h1 align=\"center\"><a name=\"top\"></a>" + title + "</h1>");
}

// Closes the font element that the page builder opens after head, so a new page must open one as
// well.
void foot(HtmlPage &page)
{
    page.line("</font>");
    page.line("</BODY>");
    page.line("</HTML>");
}

QString teamName(const SessionState &s, int side)
{
    // The name comes back already escaped and goes straight into markup; escaping it again would
    // show the entities as text.
    return HtmlEscape(s.TeamNames[side]);
}

// The headline of the net result (the away side's net IMPs).
QString netLine(const SessionState &s, double net, bool drawLine)
{
    if (net == 0 && drawLine)
        return QStringLiteral("<h2 align=\"center\">Draw</h2>");
    // A negative net means the home side won. For -12 the headline names side 2 and shows +12,
    // because the pattern's negative section also writes a plus. A level match with drawLine off
    // names side 1 with a 0 and without "won".
    const int side = net < 0 ? 2 : 1;
    return "<h2 align=\"center\">" + teamName(s, side) + (net != 0 ? " won" : "") + " : " +
           FormatNumber(net, QStringLiteral(" +#; +#; 0")) + " IMP" + "</h2>";
}

// The line-ups; with `totals`, each team's IMPs against all its opponents.
void lineUps(HtmlPage &page, const SessionState &s, bool infoStyle, bool totals)
{
    // Runs on across both sides, so with 4 teams a side the first home team is number 5.
    // TeamVsTotal is read by this running number, not by the number within the side.
    int team = 0;
    for (int side = 1; side <= 2; ++side) {
        page.line("<table align=Center border=1 cellpadding=1>");
        page.line("<tr align=center>");
        if (infoStyle) {
            page.line("<th colspan=\"2\" scope=\"col\">" + teamName(s, side) + "</th>");
            if (totals)
                page.line("<th>Total</th>");
        } else {
            page.line("<th width=50>Team</th>");
            page.line("<th>" + teamName(s, side) + "</th>");
        }
        for (int t = 1; t <= s.NumTeams; ++t) {
            ++team;
            const int a = teamPairA(s, side, t), b = a + s.NumTeams;
            page.line("<tr align=center>");
            if (infoStyle) {
                // In this style each pair has its own cell, which is why the team's heading spans
                // two columns; the other style puts both pairs in one cell beside the team number.
                page.WrRow(Value(PairNamesText(s, a)));
                page.WrRow(Value(PairNamesText(s, b)));
                if (totals) {
                    const double total =
                        s.TeamVsTotal.inRange(team, 0, 0) ? s.TeamVsTotal(team, 0, 0).toDouble() : 0.0;
                    page.WrRow(Value(FormatNumber(total, QStringLiteral(" +#; -#; 0"))));
                }
            } else {
                page.WrRow(Value(team));
                page.WrRow(Value(PairNamesText(s, a) + ", " + PairNamesText(s, b)));
            }
            page.line("</tr>");
        }
        page.line("</table>");
        page.line("<br>");
    }
}

// The board-by-board tables of both sides: each pair's score, the side's
// summed score (unless `totalsColumn` is off) and its IMPs by `imps`.
void boardTables(HtmlPage &page, const SessionState &s, bool totalsColumn, const QString &impHeading,
                 const Array2<Value> &imps)
{
    // Indexed by pair number, like the scores below; value() gives an empty heading for a pair
    // beyond the list.
    const QStringList shortNames = GetShortNames(s);
    const int boards = s.BoardsPerRound * s.NumTables;
    for (int side = 1; side <= 2; ++side) {
        page.line("<h2 align=\"center\">" + teamName(s, side) + "</h2>");
        page.line("<table align=Center border=1 cellpadding=1>");
        page.line("<tr align=center>");
        page.line("<th width=50>Bd</th>");
        // The headings and the score cells below walk the teams in the same order, two columns a
        // team, so each score stands under its own pair. Change both loops together.
        for (int t = 1; t <= s.NumTeams; ++t) {
            const int a = teamPairA(s, side, t);
            page.line("<th>" + HtmlEscape(shortNames.value(a)) + "</th>");
            page.line("<th>" + HtmlEscape(shortNames.value(a + s.NumTeams)) + "</th>");
        }
        if (totalsColumn)
            page.line("<th>Totals</th>");
        page.line("<th>" + impHeading + "</th>");
        // Never past the boards the session holds.
        for (int k = 1; k <= std::min(boards, s.NumBoards); ++k) {
            page.line("<tr align=center>");
            page.WrRow(Value(k));
            for (int t = 1; t <= s.NumTeams; ++t) {
                const int a = teamPairA(s, side, t);
                page.WrRow(Value(boardScoreText(CellOf(s.PairBoardScore, k, a))));
                page.WrRow(Value(boardScoreText(CellOf(s.PairBoardScore, k, a + s.NumTeams))));
            }
            // This condition must match the one on the heading above, or the IMPs would move under
            // the wrong heading.
            if (totalsColumn)
                page.WrRow(Value(FormatNumber(CellOf(s.AddScore, side, k).toDouble(), QStringLiteral("+#;-#;0"))));
            page.WrRow(Value(CellOf(imps, side, k).toDouble()));
            page.line("</tr>");
        }
        page.line("</table>");
        page.line("<br>");
    }
}

// The pairs ranked as the results window ranks them (each club's pairs of a
// match among themselves, places counted from 1st on each side), each beside
// the total it is ranked by, to the window's decimals.
void pairRanking(HtmlPage &page, const SessionState &s, const QString &scoreHeading, bool rightAligned)
{
    const PairsRanking ranking = RankPairsAsShown(s, 0);
    // Each ranked line becomes a table of its own, with the line's name as the heading of the pair
    // column.
    for (const RankedLine &line : ranking.lines) {
        page.line("<table align=center border=1 cellpadding=1>");
        page.line("<tr align=left>");
        page.line("<th>" + HtmlEscape(line.name) + "</th>");
        page.line(rightAligned ? "<th style=\"text-align: right;\">" + scoreHeading + "</th>"
                               : "<th>" + scoreHeading + "</th>");
        page.line("<th>Rank</th>");
        page.line("</tr>");
        for (const RankedPair &ranked : line.pairs) {
            const int pair = ranked.pair;
            page.line("<tr align=left>");
            page.WrRow(Value(PairNamesText(s, pair)));
            // Rounding is done on the text shown; the place comes from the ranking and is not
            // worked out again from the rounded figure.
            const Value shown(RoundedFigureText(ranked.score, PairTotalDecimals(s)));
            if (rightAligned)
                page.WrRowRight(shown);
            else
                page.WrRow(shown);
            page.WrRow(Value(ranked.place));
            page.line("</tr>");
        }
        page.line("</table>");
        page.line("<br>");
    }
}

// What a pairs session's figure is, as the heading of its column.
QString figureHeading(const QString &method)
{
    if (method == QLatin1String("Butler"))
        return QStringLiteral("IMP");
    if (method == QLatin1String("Cross-Imp"))
        return QStringLiteral("XIMP");
    if (method == QLatin1String("Aggregate"))
        return QStringLiteral("Points");
    // Every method not named above is headed as matchpoints.
    return QStringLiteral("MPs");
}

void travellers(HtmlPage &page, const SessionState &s)
{
    // A first pass over all the boards decides whether the contract and lead columns appear, so
    // every board's table has the same columns. One filled entry anywhere in the session is enough
    // to add them to all.
    bool contracts = false, leads = false;
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r)
            if (s.TravText.inRange(b, r, 3)) {
                contracts = contracts || !s.TravText(b, r, 0).isEmpty();
                leads = leads || !s.TravText(b, r, 3).isEmpty();
            }
    // The eight fixed columns are the two pair numbers, two scores, two figures and two names.
    // Contracts add two and leads one, so a session with both has 11; a new column must be counted
    // here for the board heading to span the table.
    const int columns = 8 + (contracts ? 2 : 0) + (leads ? 1 : 0);
    // The results page's Travellers link jumps to this anchor, and the link itself leads back to
    // the anchor in the page heading.
    page.line("<p align=\"center\"><a name=\"travel\" href=\"#top\">top</a></p>");
    for (int b = 1; b <= s.NumBoards; ++b) {
        page.line("<table align=center border=1 cellpadding=1>");
        page.line("<tr align=left>");
        // A datum stands only beside the Butler IMPs worked out from it.
        // A board played once has none.
        QString datum = ButlerDatumText(s, b);
        // The separator is added only to a datum that exists, so other boards end their heading
        // with the vulnerability.
        if (!datum.isEmpty())
            datum = ", Datum: " + datum;
        page.line("<th colspan=" + QString::number(columns) + ">Board " + QString::number(b) + ", " +
                  VulName(BoardVulnerability(b)) + datum + "</th>");
        page.line("</tr>");
        page.line("<tr align=center>");
        page.line("<th width=35>NS</th>");
        page.line("<th width=35>EW</th>");
        if (contracts) {
            page.line("<th width=80>Contract</th>");
            page.line("<th width=35>By</th>");
        }
        if (leads)
            page.line("<th width=40>Lead</th>");
        page.line("<th width=35>NS</th>");
        page.line("<th width=35>EW</th>");
        // One heading covers two columns, because each side's figure has its own cell below.
        page.line("<th colspan=2 width=72>" + figureHeading(s.ScoreMethod) + "</th>");
        page.line("<th>NS</th>");
        page.line("<th>EW</th>");
        page.line("</tr>");
        for (int r = 1; r <= s.TravRows; ++r) {
            page.line("<tr align=center>");
            // A row outside the pairs array is left empty, but its element is still closed before
            // going on.
            if (!s.TravPairs.inRange(b, r, 2)) {
                page.line("</tr>");
                continue;
            }
            // The sign of a stored pair number is dropped, since the comparisons and lookups below
            // need the plain number.
            const int ns = std::abs(s.TravPairs(b, r, 1));
            const int ew = std::abs(s.TravPairs(b, r, 2));
            // Every result played is listed; one that earned no points (a
            // board played once under Butler) with its points left empty.
            const bool shown = ns > 0 && ns != s.Phantom && ew != s.Phantom && !CellOf(s.TravScore, b, r, 1).isNull() &&
                               !CellOf(s.TravScore, b, r, 1).isEmpty();
            if (shown) {
                page.WrRow(Value(ns));
                // With two winners the EW pairs are shown numbered from 1: at 8 tables, pair 11
                // appears as 3. Only the shown number is shifted; the results and names below
                // still need the full ew.
                page.WrRow(Value(s.Winners == 2 ? ew - s.NumTables : ew));
                if (contracts) {
                    // Text columns 0 and 2 are joined into the contract cell, while column 1 goes
                    // under "By".
                    page.WrRow(Value(s.TravText(b, r, 0) + s.TravText(b, r, 2)));
                    page.WrRow(Value(s.TravText(b, r, 1)));
                }
                if (leads)
                    page.WrRow(Value(s.TravText(b, r, 3)));
                QString nsText, ewText;
                // Fills both texts from the two stored scores; they are trimmed when written to
                // the cells.
                GetScoreTexts(nsText, ewText, s.TravScore(b, r, 1), s.TravScore(b, r, 2), 0);
                page.WrRow(Value(nsText.trimmed()));
                page.WrRow(Value(ewText.trimmed()));
                // Results are stored by board and pair, not by traveller row, so each side is
                // looked up by its own pair number.
                page.WrRow(Value(BoardResultText(s, b, CellOf(s.PairBoardResult, b, ns))));
                page.WrRow(Value(BoardResultText(s, b, CellOf(s.PairBoardResult, b, ew))));
                page.WrRow(Value(GetPairName(s, ns, QStringLiteral(" & "))));
                page.WrRow(Value(GetPairName(s, ew, QStringLiteral(" & "))));
            }
            page.line("</tr>");
        }
        page.line("</table>");
        page.line("<br>");
    }
}


// The information page of a session that is no home v away match: its title
// and the pairs ranked line by line as the results window lists them, with
// the window's figures.
QStringList pairsInformationPage(const SessionState &s)
{
    HtmlPage page;
    head(page, s);
    page.line("<font face=\"Arial\" size=\"2\">");
    page.line("<h2 align=\"center\">" + HtmlEscape(s.ScoreMethod) + " scores</h2>");
    const ResultsGrid grid = PairsRankingGrid(s);
    QStringList headings = grid.headings;
    // Column 3 holds the figure, and its heading is replaced by the method's unit. The grid must
    // have at least four headings, since replace needs an existing index.
    headings.replace(3, figureHeading(s.ScoreMethod));
    bool open = false;
    // Ends the current table if there is one and does nothing otherwise, so it can be called
    // before the first table and again at the end.
    auto close = [&] {
        if (open) {
            page.line("</table>");
            page.line("<br>");
        }
        open = false;
    };
    // Ends the previous table before opening the next, so tables never nest. An empty name leaves
    // out the spanning title row.
    auto start = [&](const QString &lineName) {
        close();
        open = true;
        page.line("<table align=center border=1 cellpadding=1>");
        if (!lineName.isEmpty()) {
            page.line("<tr align=left>");
            page.line("<th colspan=" + QString::number(headings.size()) + ">" + HtmlEscape(lineName) + "</th>");
            page.line("</tr>");
        }
        page.line("<tr align=left>");
        // The figures stand to the right, as numbers do.
        for (int c = 0; c < headings.size(); ++c)
            page.line((c >= 3 ? QStringLiteral("<th style=\"text-align: right;\">") : QStringLiteral("<th>")) +
                      HtmlEscape(headings[c]) + "</th>");
        page.line("</tr>");
    };
    for (const GridRow &row : grid.rows) {
        // A row with a single cell is a line's name, not a pair, and starts a new table under that
        // name.
        if (row.cells.size() == 1) {
            start(row.cells[0]);
            continue;
        }
        // Pairs that come before any line name still need a table, so one without a title is
        // opened for them.
        if (!open)
            start(QString());
        page.line("<tr align=left>");
        for (int c = 0; c < row.cells.size(); ++c) {
            // The same limit as in the headings: from column 3 on, cells are aligned to the right.
            if (c >= 3)
                page.WrRowRight(Value(row.cells[c]));
            else
                page.WrRow(Value(row.cells[c]));
        }
        page.line("</tr>");
    }
    // The last table has no following name row to end it.
    close();
    foot(page);
    return page.lines();
}

}  // namespace

QString HtmlPageTitle(const SessionState &s)
{
    return s.SessionTitle + " - " + FormatDate(s.SessionDate, QStringLiteral("mmmm d, yyyy"));
}

QStringList HtmlResultsPage(const SessionState &s)
{
    HtmlPage page;
    head(page, s);
    page.line("<table border=\"0\" align=\"center\" bgcolor=\"#3EA24D\" cellpadding=\"0\" cellspacing=\"0\">");
    page.line("<tr align=\"center\">");
    // The pairs' section is named after the method their figures were worked
    // out by: Butler IMPs, or cross-IMPs once the window shows those.
    const QString pairsMethod = HtmlEscape(s.ScoreMethod);
    // The link target keeps its fixed name whatever the method is; only the caption changes, so
    // the anchor further down must keep that name too.
    page.line("<td width=\"200\"><a href=\"#butler\"><font color=\"FFFFFF\">" + pairsMethod +
              " Scores</font></a></td>");
    page.line("<td width=\"200\"><a href=\"#travel\"><font color=\"FFFFFF\">Travellers</font></a></td>");
    page.line("</tr>");
    page.line("</table>");
    // "Add then IMP" figures under both methods that add first.
    const bool added = s.T8Scoring != 0;
    const double net = added ? CellOf(s.AddTotal, 1, 0).toDouble() : CellOf(s.T4Total, 1, 0).toDouble();
    page.line(netLine(s, net, false));
    page.line("<font face=\"Arial\" size=\"2\">");
    lineUps(page, s, false, false);
    boardTables(page, s, true, QStringLiteral("IMPs"), added ? s.AddImps : s.T4Imps);
    page.line("<a name=\"butler\"></a>");
    page.line("<h2 align=\"center\">" + pairsMethod.toUpper() + " SCORES</h2>");
    pairRanking(page, s, figureHeading(s.ScoreMethod), false);
    travellers(page, s);
    foot(page);
    return page.lines();
}

QStringList BWInformationPage(const SessionState &s)
{
    // Everything below assumes two sides with team names and team totals, so other sessions leave
    // here for the ranking page.
    if (!IsTeamsMatch(s))
        return pairsInformationPage(s);
    HtmlPage page;
    head(page, s);
    // A side with no stored total reads "0". The headline below puts the home side first.
    auto wonText = [&](int side) {
        return s.PrintHalfTotal.inRange(side, 0) ? StoredFigureText(s.PrintHalfTotal(side, 0)) : QString("0");
    };
    page.line("<h2 align=\"center\">" + teamName(s, 2) + ": " + wonText(2) + ", " + teamName(s, 1) + ": " +
              wonText(1) + " IMP</h2>");
    // Both numbers are used as indexes, so they are held to 0..2: a HalfShown of 5 would read
    // column 2, and a negative one column 0.
    const int half = std::clamp(s.HalfShown, 0, 2);
    const int method = std::clamp(s.T8Scoring, 0, 2);
    // Methods 0, 1 and 2 take the teams-of-four, added and cross-IMP totals. The board IMPs below
    // are chosen by the same number and must stay in step with this line.
    const Array2<Value> &totals = method == 0 ? s.T4Total : method == 1 ? s.AddTotal : s.XImpTotal;
    // Here a net of 0 is announced as a draw, unlike on the results page.
    page.line(netLine(s, CellOf(totals, 1, half).toDouble(), true));
    QString methodText = s.T8Captions[method];
    // The IMP scale is named only for method 1; the other captions stand as they are.
    if (method == 1)
        methodText += s.ImpScale != 0 ? " (modified IMP)" : " (standard IMP)";
    page.line("<h2 align=\"center\">" + HtmlEscape(methodText) + " scoring</h2>");
    page.line("<font face=\"Arial\" size=\"2\">");
    // Team totals appear only for method 0.
    lineUps(page, s, true, method == 0);
    const Array2<Value> &imps = method == 0 ? s.T4Imps : method == 1 ? s.AddImps : s.XImps;
    // Teams-of-four and add-then-IMP IMPs are "IMPs", as the window names them;
    // only cross-IMPs are "XIMP".
    boardTables(page, s, method != 2, method == 2 ? QStringLiteral("XIMP") : QStringLiteral("IMPs"), imps);
    page.line("<a name=\"butler\"></a>");
    page.line("<h2 align=\"center\">" + HtmlEscape(s.ScoreMethod) + " scores</h2>");
    const bool butler = s.ScoreMethod == QLatin1String("Butler");
    // Figures are right-aligned on this page, which the results page does not ask for.
    pairRanking(page, s, butler ? QStringLiteral("IMP") : QStringLiteral("XIMP"), true);
    foot(page);
    return page.lines();
}
