/*
 * Regroups one side's traveller rows by pair and board and prints them as a table sized to the
 * page, in numbered steps on a shared print layout. Later steps use what earlier ones left behind:
 * the regrouped texts, the body font size, the table width and the vertical position in CurrentY.
 * Column names such as Contract3 tie a cell to a table number, so the code that adds columns and
 * the code that prints into them must build the names alike.
 */
#include "results/ui/teamresultsprint.h"

#include "core/errorreport.h"
#include "core/textutil.h"
#include "engine/sessionstate.h"
#include "platform/printlayout.h"
#include "results/printedtexts.h"
#include "results/resultsdisplay.h"
#include "results/ui/printedtable.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace {

// The sections are for positive, negative and zero: 5 prints as "+5", -5 as "-5" and 0 as "0".
const QString Signed = QStringLiteral("+#;-#;0");

// One pair's view of one board, copied from its traveller row. An opponent of 0 means that no row
// gave the pair an opponent there.
struct BoardText {
    int opponent = 0;
    QString contract, declarer, tricks, lead;
};

QString Num(const QString &name, int n) { return name + QString::number(n); }
// Team 1 gives character 65, "A", and team 4 gives "D"; a number above 26 would run past "Z".
QString Letter(int team) { return QString(QChar(static_cast<char16_t>(64 + team))); }

class TeamResultsPrint {
public:
    // The printer is dereferenced here, so the layout must have one by now; PrintTeamResults
    // checks that first.
    TeamResultsPrint(const SessionState &s, PrintLayout &layout, int side)
        : s_(s), L_(layout), p_(*layout.printer()), side_(side)
    {
        // Side 1 has pairs 1 to NumTables and side 2 the next NumTables: with 4 tables, slot 1 of
        // side 2 is pair 5.
        offset_ = side == 1 ? 0 : s.NumTables;
        // The rest of the class tells three cases apart: 0 shows IMPs for each team, 1 adds a
        // column of total scores and 2 takes its figures from the cross-IMP tables.
        method_ = std::clamp(s.T8Scoring, 0, 2);
    }

    // Steps 1 and 2 must stay first, because they fill text_, body_ and w_ for the others. Method
    // 1 has no closing step. EndDoc is reached even after a failed step, so the job is still
    // ended.
    bool run()
    {
        step(1, [&] { prepare(); });
        step(2, [&] { fitBoardTable(); });
        step(3, [&] { title(); });
        step(4, [&] { columnHeadings(); });
        step(5, [&] { roundBlocks(); });
        if (method_ == 0)
            step(6, [&] { teamSummary(); });
        else if (method_ == 2)
            step(7, [&] { crossImpDetails(); });
        return L_.EndDoc();
    }

private:
    // Every step catches its own exceptions: a failure is reported with the step number as the
    // line, and the next steps still run on whatever state was left.
    void step(int line, const std::function<void()> &f)
    {
        try {
            f();
        } catch (const std::exception &e) {
            ReportError(QStringLiteral("frmPrint"), 9, QString::fromUtf8(e.what()), line);
        }
    }

    int pairOf(int slot) const { return offset_ + slot; }
    // With 2 teams a side, side 2's teams are numbers 3 and 4 in the tables indexed by team.
    int teamIndex(int t) const { return side_ == 1 ? t : s_.NumTeams + t; }
    double lineHeight() { return p_.textHeight(); }
    void newLine() { L_.PrintAt(std::nullopt, std::nullopt, QString()); }

    // The first players of all pairs are stored ahead of all the second players: with 8 pairs,
    // pair 3 has rows 3 and 11. A pair number out of range gives an empty name.
    QString name(int pair, int player) const
    {
        if (pair < 1 || pair > s_.NumPairs)
            return QString();
        return CellOf(s_.PlayerNames, player == 1 ? pair : pair + s_.NumPairs, 1).toText();
    }

    void prepare()
    {
        // Pair 0 and board 0 get entries that stay unused, so that pair and board numbers can
        // index directly. This must run before the first call of at().
        text_.assign(static_cast<std::size_t>((s_.NumPairs + 1) * (s_.NumBoards + 1)), BoardText());
        for (int b = 1; b <= s_.NumBoards; ++b)
            for (int r = 1; r <= s_.TravRows; ++r)
                for (int d = 1; d <= 2; ++d) {
                    if (!s_.TravPairs.inRange(b, r, 2) || !s_.TravText.inRange(b, r, 3))
                        continue;
                    // The sign of the stored number is dropped, as only the number picks the
                    // entry. A row without a usable pair number is skipped before it can index
                    // text_.
                    const int pair = std::abs(s_.TravPairs(b, r, d));
                    if (pair < 1 || pair > s_.NumPairs)
                        continue;
                    BoardText &e = at(pair, b);
                    // d is 1 or 2, so 3 - d is the other pair's column. If a pair has two rows for
                    // one board, the later row replaces the earlier.
                    e.opponent = std::abs(s_.TravPairs(b, r, 3 - d));
                    e.contract = PrintedContract(s_.TravText(b, r, 0));
                    e.declarer = s_.TravText(b, r, 1);
                    e.tricks = s_.TravText(b, r, 2);
                    e.lead = s_.TravText(b, r, 3);
                }
        // Orientation and font are settled here because fitBoardTable measures its columns against
        // them.
        p_.setOrientation(PageOrientation::Landscape);
        p_.setOrigin(0, 0);
        p_.CurrentX = 0;
        p_.CurrentY = 0;
        p_.setFontName(QStringLiteral("Arial narrow"));
        p_.setBold(false);
        p_.setItalic(false);
    }

    // With 24 boards, pair 3 on board 5 is entry 3 * 25 + 5 = 80. There is no range check, so
    // callers must pass a valid pair and board.
    BoardText &at(int pair, int board)
    {
        return text_[static_cast<std::size_t>(pair * (s_.NumBoards + 1) + board)];
    }

    // The sample texts set the column widths; "7NT**-13" leaves room for a contract and its tricks
    // joined in one cell. The two pairs of a team, t and t + NumTeams, stand side by side: with 2
    // teams the tables run 1, 3, 2, 4.
    void addBoardColumns(double gap)
    {
        L_.AddColumn(QStringLiteral("Board"), QStringLiteral("BD"), gap);
        for (int t = 1; t <= s_.NumTeams; ++t) {
            for (int n : {t, t + s_.NumTeams}) {
                L_.AddColumn(Num(QStringLiteral("Contract"), n), QStringLiteral("7NT**-13"), gap);
                L_.AddColumn(Num(QStringLiteral("By"), n), QStringLiteral("W"), gap);
                L_.AddColumn(Num(QStringLiteral("Lead"), n), QStringLiteral("S10"), gap);
                L_.AddColumn(Num(QStringLiteral("Score"), n), QStringLiteral("+7000"), gap);
            }
            // These columns exist in method 0 alone, and TotScore in method 1 alone.
            // columnHeadings and boardLine name both in every method, so they rely on the layout
            // accepting the name of a column that was not added.
            if (method_ == 0)
                L_.AddColumn(Num(QStringLiteral("Imps"), t), QStringLiteral("IMPs"), gap);
        }
        if (method_ == 1)
            L_.AddColumn(QStringLiteral("TotScore"), QStringLiteral("Scores"), gap);
        L_.AddColumn(QStringLiteral("Total"), QStringLiteral("IMPs"), gap);
    }

    void fitBoardTable()
    {
        // H_ is measured inside the callback, so it keeps the line height of the last fitting
        // attempt. The returned size becomes the body font that title() goes back to.
        body_ = FitColumns(L_, 10, 6, [&](double gap) {
            H_ = p_.textHeight(QStringLiteral("H"));
            addBoardColumns(gap);
        });
        p_.setFontSize(body_);
        w_ = L_.ColumnsRight();
        CentreTable(p_, w_);
    }

    // The part is the half to total, with 0 for the whole match. The branches mirror those of
    // sideBoardImps, so a further scoring method would need a branch in both.
    Value sideTotal(int part) const
    {
        if (method_ == 1)
            return CellOf(s_.AddTotal, side_, part);
        if (method_ == 2)
            return CellOf(s_.XImpTotal, side_, part);
        return CellOf(s_.T4Total, side_, part);
    }

    Value sideBoardImps(int board) const
    {
        if (method_ == 1)
            return CellOf(s_.AddImps, side_, board);
        if (method_ == 2)
            return CellOf(s_.XImps, side_, board);
        return CellOf(s_.T4Imps, side_, board);
    }

    void title()
    {
        p_.setBold(true);
        p_.setFontSize(14);
        L_.PrintCentredAcross(w_, std::nullopt, s_.SessionTitle + QStringLiteral(" - ") + LongDate(s_.SessionDate));
        // The whole match is headed as in the results summary.
        L_.PrintCentredAcross(w_, std::nullopt, s_.HalfShown == 0 ? QStringLiteral("FINAL RESULTS")
                                                                   : Num(QStringLiteral("SESSION "), s_.HalfShown));
        p_.setFontSize(10);
        L_.PrintCentredAcross(w_, std::nullopt, s_.T8Captions[0]);
        p_.setFontSize(14);
        L_.PrintCentredAcross(w_, std::nullopt,
                              s_.TeamNames[side_] + QStringLiteral(" : ") +
                                  FormatNumber(sideTotal(s_.HalfShown).toDouble(), QStringLiteral(" +#; -#; 0")) +
                                  QStringLiteral(" IMP"));
        newLine();
        // Back to the size the columns were fitted at; in the title's size the texts below would
        // be too wide for them.
        p_.setFontSize(body_);
        p_.setBold(false);
    }

    // A text right-aligned in a column, made smaller when it would run past
    // the left edge of `spanFirst` (a long name stays within its table).
    void printRightWithin(const QString &column, const QString &spanFirst, double y, const QString &text)
    {
        const int c = L_.FindColumn(column);
        const int f = L_.FindColumn(spanFirst);
        if (!c || text.isEmpty())
            return;
        // Without the span's first column, the room is counted from x = 0.
        const double room = L_.ColumnRight(c) - (f ? L_.ColumnLeft(f) : 0);
        const double saved = p_.fontSize();
        // Shrinks a point at a time and measures again after each change. If widths follow the
        // size, a text 120 wide at 10 points in a room of 100 is 108 at 9 and 96 at 8, where it
        // stops. The size never goes below 1 through this loop.
        for (double size = saved; size > 1 && p_.textWidth(text) > room; --size)
            p_.setFontSize(size - 1);
        L_.PrintColRight(column, y, text);
        // Restored so that one long name does not shrink the cells printed after it.
        p_.setFontSize(saved);
    }

    // The heading takes three lines: team letters at y1, IMPs labels and first players at y2,
    // second players below them. All prints name their own y, so CurrentY is set by hand at the
    // end to y3, where the first round block begins.
    void columnHeadings()
    {
        const double lh = lineHeight();
        const double y1 = p_.CurrentY;
        // The team heading is centred over both pairs' columns. Its right end is the Imps column
        // in method 0; the other methods have none, so it ends at the second pair's score.
        for (int t = 1; t <= s_.NumTeams; ++t)
            L_.PrintSpanCentre(Num(QStringLiteral("Contract"), t),
                               method_ == 0 ? Num(QStringLiteral("Imps"), t) : Num(QStringLiteral("Score"), t + s_.NumTeams),
                               y1, QStringLiteral("Team ") + Letter(t));
        L_.PrintColRight(QStringLiteral("TotScore"), y1, QStringLiteral("Total"));
        L_.PrintColRight(QStringLiteral("Total"), y1, QStringLiteral("Total"));
        const double y2 = y1 + lh;
        for (int t = 1; t <= s_.NumTeams; ++t)
            L_.PrintColRight(Num(QStringLiteral("Imps"), t), y2, QStringLiteral("IMPs"));
        L_.PrintColRight(QStringLiteral("Total"), y2, QStringLiteral("IMPs"));
        for (int n = 1; n <= s_.NumTables; ++n) {
            const QString score = Num(QStringLiteral("Score"), n);
            const QString from = Num(QStringLiteral("Contract"), n);
            printRightWithin(score, from, y2, name(pairOf(n), 1));
            printRightWithin(score, from, y2 + lh, QStringLiteral("& ") + name(pairOf(n), 2));
        }
        const double y3 = y2 + 2 * lh;
        for (int t = 1; t <= s_.NumTeams; ++t) {
            L_.PrintColDivider(Num(QStringLiteral("Contract"), t), y1, y3, 2);
            // The divider between a team's two pairs starts one line lower, so that it does not
            // cut through the centred team heading.
            L_.PrintColDivider(Num(QStringLiteral("Contract"), t + s_.NumTeams), y2, y3, 2);
            L_.PrintColDivider(Num(QStringLiteral("Imps"), t), y2, y3, 2);
        }
        L_.PrintColDivider(method_ == 1 ? QStringLiteral("TotScore") : QStringLiteral("Total"), y1, y3, 2);
        p_.CurrentX = 0;
        p_.CurrentY = y3;
    }

    // Starts a new page when k more lines would run past its bottom; true
    // when it did. Headings are not repeated.
    bool pageCheck(int k, double h)
    {
        if (p_.originY() + p_.CurrentY + k * h > p_.pageHeight()) {
            p_.newPage();
            // The horizontal origin is kept so that the table stays centred. CurrentY starts
            // again, so callers must read it after a page turn and not reuse an older y.
            p_.setOrigin(p_.originX(), 0);
            p_.CurrentY = 0;
            newLine();
            return true;
        }
        return false;
    }

    // Drawn after the lines they run beside, since the lower end is known only then.
    void dividers(double from, double to)
    {
        for (int t = 1; t <= s_.NumTeams; ++t) {
            L_.PrintColDivider(Num(QStringLiteral("Contract"), t), from, to, 2);
            L_.PrintColDivider(Num(QStringLiteral("Contract"), t + s_.NumTeams), from, to, 2);
            L_.PrintColDivider(Num(QStringLiteral("Imps"), t), from, to, 2);
        }
        L_.PrintColDivider(method_ == 1 ? QStringLiteral("TotScore") : QStringLiteral("Total"), from, to, 2);
    }

    // With 12 boards in the first half, the second starts at board 13; the whole match starts at
    // 1.
    int firstBoard() const { return s_.HalfShown == 2 ? FirstHalfBoards(s_) + 1 : 1; }

    // Prints one board across all tables and adds its IMPs to the caller's sums for the block.
    // teamSums is indexed by team number, so it needs NumTeams + 1 entries.
    void boardLine(int b, std::vector<double> &teamSums, double &blockTotal)
    {
        const double y = p_.CurrentY;
        L_.PrintColRight(QStringLiteral("Board"), y, QString::number(b));
        for (int n = 1; n <= s_.NumTables; ++n) {
            const BoardText &e = at(pairOf(n), b);
            const QString contract = e.contract + e.tricks;
            if (!contract.isEmpty())
                L_.PrintColSuits(Num(QStringLiteral("Contract"), n), y, contract);
            if (!e.declarer.isEmpty())
                L_.PrintColCentre(Num(QStringLiteral("By"), n), y, e.declarer);
            if (!e.lead.isEmpty())
                L_.PrintColSuits(Num(QStringLiteral("Lead"), n), y, e.lead);
            const Value value = CellOf(s_.PairBoardScore, b, pairOf(n));
            const QString score = PrintedScore(value, QStringLiteral("+#;-#"), QStringLiteral("Pass"));
            // Every score is noted, printed or not, so that roundBlocks can print the collected
            // notes below the last block.
            splits_.note(value);
            if (!score.isEmpty())
                L_.PrintColRight(Num(QStringLiteral("Score"), n), y, score);
        }
        for (int t = 1; t <= s_.NumTeams; ++t) {
            const Value v = CellOf(s_.TeamBoardIMPs, teamIndex(t), b);
            // A missing result leaves the cell blank and the sum unchanged, while a real 0 is
            // printed as "0".
            if (v.isNull() || v.isEmpty())
                continue;
            L_.PrintColRight(Num(QStringLiteral("Imps"), t), y, FormatNumber(v.toDouble(), Signed));
            teamSums[static_cast<std::size_t>(t)] += v.toDouble();
        }
        L_.PrintColRight(QStringLiteral("TotScore"), y, FormatNumber(CellOf(s_.AddScore, side_, b).toDouble(), Signed));
        const double imps = sideBoardImps(b).toDouble();
        L_.PrintColRight(QStringLiteral("Total"), y, FormatNumber(imps, Signed));
        // In method 0 roundBlocks builds the block total from teamSums instead, so nothing is
        // added here.
        if (method_ != 0)
            blockTotal += imps;
        p_.CurrentX = 0;
        p_.CurrentY = y + lineHeight();
    }

    void roundBlocks()
    {
        const double lh = lineHeight();
        int b = firstBoard();
        // Round blocks of BoardsPerRound boards to the end of the half (the
        // first half when the whole match is shown), so no board is left out.
        const int last = s_.HalfShown == 2 ? s_.NumBoards : FirstHalfBoards(s_);
        while (b <= last) {
            newLine();
            pageCheck(s_.BoardsPerRound + 8, H_);
            // Read after the page check, which may have moved CurrentY to a new page.
            double yb = p_.CurrentY;
            const int blockFirst = b;
            for (int n = 1; n <= s_.NumTables; ++n) {
                // The opponents are taken from the first board of the block and stand for all of
                // it. Without any, the two lines stay blank, because the boards start below them
                // either way.
                const int opp = at(pairOf(n), blockFirst).opponent;
                if (opp < 1)
                    continue;
                const QString score = Num(QStringLiteral("Score"), n);
                const QString from = Num(QStringLiteral("Contract"), n);
                printRightWithin(score, from, yb, QStringLiteral("v. ") + name(opp, 1));
                printRightWithin(score, from, yb + lh, QStringLiteral("& ") + name(opp, 2));
            }
            p_.CurrentX = 0;
            p_.CurrentY = yb + 2 * lh;
            std::vector<double> teamSums(static_cast<std::size_t>(s_.NumTeams + 1), 0.0);
            double blockTotal = 0;
            // At least one board is taken per block, so the outer loop ends even if BoardsPerRound
            // is 0. With 12 boards and 5 per round the blocks are 1-5, 6-10 and 11-12.
            for (int k = 0; k < std::max(1, s_.BoardsPerRound) && b <= last; ++k, ++b) {
                // A block longer than a page goes on to the next with its dividers closed.
                if (p_.CurrentY + lh > p_.pageHeight()) {
                    // The dividers must be drawn before the page turns, while this page can still
                    // be printed on. yb then marks where the rest of the block starts on the next
                    // one.
                    dividers(yb, p_.CurrentY);
                    pageCheck(1, lh);
                    yb = p_.CurrentY;
                }
                boardLine(b, teamSums, blockTotal);
            }
            if (pageCheck(4, H_))
                yb = p_.CurrentY;
            const double yt = p_.CurrentY;
            double sum = 0;
            for (int t = 1; t <= s_.NumTeams; ++t) {
                L_.PrintColRule(Num(QStringLiteral("Imps"), t), yt, 2);
                L_.PrintColRight(Num(QStringLiteral("Imps"), t), yt,
                                 FormatNumber(teamSums[static_cast<std::size_t>(t)], Signed));
                sum += teamSums[static_cast<std::size_t>(t)];
            }
            L_.PrintColRule(QStringLiteral("Total"), yt, 2);
            // Method 0 adds up the team totals, so +5 and -2 give +3; the other methods use the
            // side's own IMPs as boardLine gathered them.
            L_.PrintColRight(QStringLiteral("Total"), yt, FormatNumber(method_ == 0 ? sum : blockTotal, Signed));
            dividers(yb, yt + lh);
            p_.CurrentX = 0;
            p_.CurrentY = yt + lh;
        }
        newLine();
        pageCheck(2, H_);
        if (!splits_.empty()) {
            // The callback lets the page turn when there is no room for another line of notes.
            splits_.print(s_, L_, [&] { pageCheck(1, lineHeight()); });
            newLine();
        }
    }

    // Team t is made up of slots t and t + NumTeams: with 2 teams, team 1 has slots 1 and 3.
    QString teamNames(int t) const
    {
        const int first = pairOf(t);
        const int second = pairOf(t + s_.NumTeams);
        return name(first, 1) + QStringLiteral(" & ") + name(first, 2) + QStringLiteral(", ") + name(second, 1) +
               QStringLiteral(" & ") + name(second, 2);
    }

    void teamSummary()
    {
        // The Names column is sized by its sample text, so the widest line is found by measured
        // width in the current font and not by its number of characters.
        QString widest;
        for (int t = 1; t <= s_.NumTeams; ++t)
            if (p_.textWidth(teamNames(t)) > p_.textWidth(widest))
                widest = teamNames(t);
        const double gap = p_.textWidth(QStringLiteral("2"));
        // The board columns are dropped here, so nothing printed later can use them.
        L_.ClearColumns();
        L_.AddColumn(QStringLiteral("Names"), widest, gap);
        L_.AddColumn(QStringLiteral("Total"), QStringLiteral("+0000"), gap);
        CentreTable(p_, L_.ColumnsRight());
        // One line for each team, plus the heading and the side's total.
        pageCheck(s_.NumTeams + 2, lineHeight());
        L_.PrintColRight(QStringLiteral("Total"), std::nullopt, QStringLiteral("IMP"));
        for (int t = 1; t <= s_.NumTeams; ++t) {
            // Rows are not stepped by hand here: each takes the CurrentY that the prints before it
            // left.
            const double y = p_.CurrentY;
            L_.PrintColRight(QStringLiteral("Names"), y, teamNames(t));
            L_.PrintColRight(QStringLiteral("Total"), y,
                             FormatNumber(CellOf(s_.TeamVsTotal, teamIndex(t), 0, s_.HalfShown).toDouble(), Signed));
        }
        const double y = p_.CurrentY;
        L_.PrintColRule(QStringLiteral("Total"), y, 2);
        L_.PrintColRight(QStringLiteral("Names"), y, s_.TeamNames[side_]);
        // The side's own stored total, not a sum of the rows above it.
        L_.PrintColRight(QStringLiteral("Total"), y,
                         FormatNumber(CellOf(s_.T4Total, side_, s_.HalfShown).toDouble(), Signed));
    }

    void crossImpDetails()
    {
        pageCheck(s_.BoardsPerRound + 8, H_);
        const int teams = s_.NumTeams;
        const int size = FitColumns(L_, 10, 6, [&](double gap) {
            L_.AddColumn(QStringLiteral("Board"), QStringLiteral("00"), gap);
            // Odd tables come first, then even ones: with 2 teams the order is 1, 3, 2, 4, which
            // the heading labels NSA, EWA, NSB, EWB.
            for (int n = 1; n <= s_.NumTables; n += 2)
                L_.AddColumn(Num(QStringLiteral("Score"), n), QStringLiteral("+7000"), gap);
            for (int n = 2; n <= s_.NumTables; n += 2)
                L_.AddColumn(Num(QStringLiteral("Score"), n), QStringLiteral("+7000"), gap);
            // One column for each pairing of two teams, numbered (a - 1) * teams + c: with 2 teams
            // AA, AB, BA and BB are 1 to 4.
            for (int m = 1; m <= teams * teams; ++m)
                L_.AddColumn(Num(QStringLiteral("Imp"), m), QStringLiteral("+0000"), gap);
            L_.AddColumn(QStringLiteral("Total"), QStringLiteral("+000"), gap);
        });
        p_.setFontSize(size);
        CentreTable(p_, L_.ColumnsRight());
        const double lh = lineHeight();
        const int first = firstBoard();
        // With 24 boards and 12 in the first half, either half gives 12; the whole match is listed
        // by the first half's count.
        const int count = s_.HalfShown == 2 ? s_.NumBoards - FirstHalfBoards(s_) : FirstHalfBoards(s_);
        // Moves the table to a new page if the rest of this one cannot hold it whole. A table
        // longer than a page is split in the loop below, which repeats the heading.
        pageCheck(count + 2, lh);
        newLine();
        auto heading = [&] {
            const double y = p_.CurrentY;
            L_.PrintColRight(QStringLiteral("Board"), y, QStringLiteral("Board"));
            for (int n = 1; n <= s_.NumTables; ++n)
                L_.PrintColRight(Num(QStringLiteral("Score"), n), y,
                                 n <= teams ? QStringLiteral("NS") + Letter(n) : QStringLiteral("EW") + Letter(n - teams));
            for (int a = 1; a <= teams; ++a)
                for (int c = 1; c <= teams; ++c)
                    L_.PrintColRight(Num(QStringLiteral("Imp"), (a - 1) * teams + c), y, Letter(a) + Letter(c));
            p_.CurrentX = 0;
            p_.CurrentY = y + lh;
        };
        heading();
        for (int b = first; b < first + count && b <= s_.NumBoards; ++b) {
            if (p_.CurrentY + lh > p_.pageHeight()) {
                pageCheck(1, lh);
                heading();
            }
            const double y = p_.CurrentY;
            L_.PrintColRight(QStringLiteral("Board"), y, QString::number(b));
            for (int n = 1; n <= s_.NumTables; ++n) {
                const QString t = PrintedScore(CellOf(s_.XImpScores, side_, n, b), Signed, QStringLiteral("0"));
                if (!t.isEmpty())
                    L_.PrintColRight(Num(QStringLiteral("Score"), n), y, t);
            }
            for (int m = 1; m <= teams * teams; ++m) {
                const Value v = CellOf(s_.PairingImps, side_, m, b);
                // A pairing without a result shows "--", which keeps it apart from one that has a
                // value.
                L_.PrintColRight(Num(QStringLiteral("Imp"), m), y,
                                 v.isNull() || v.isEmpty() ? QStringLiteral("--") : PlainText(v));
            }
            L_.PrintColRight(QStringLiteral("Total"), y, FormatNumber(CellOf(s_.XImps, side_, b).toDouble(), Signed));
            p_.CurrentX = 0;
            p_.CurrentY = y + lh;
        }
    }

    const SessionState &s_;
    PrintLayout &L_;
    PrintSurface &p_;
    int side_;
    int offset_ = 0;
    int method_ = 0;
    int body_ = 10;
    // Line height from the fitting of the board table, used by the page checks; 0 until
    // fitBoardTable has run.
    double H_ = 0;
    // Right edge of the board columns, across which the title lines are centred.
    double w_ = 0;
    // Reached through at(), and empty until prepare() has sized it.
    std::vector<BoardText> text_;
    SplitNotes splits_;
};

}  // namespace

// The replacement is case-sensitive and made on a copy: "4Sxx" becomes "4S**", while a capital X
// stays.
QString PrintedContract(const QString &contract)
{
    QString out = contract;
    out.replace(QLatin1Char('x'), QLatin1Char('*'));
    return out;
}

bool PrintTeamResults(const SessionState &s, PrintLayout &layout, int side)
{
    // Must come before the constructor, which dereferences the printer.
    if (!layout.printer())
        return false;
    // Any side other than 1 is taken as 2, so side_ is a valid row in the tables indexed by side.
    return TeamResultsPrint(s, layout, side == 1 ? 1 : 2).run();
}
