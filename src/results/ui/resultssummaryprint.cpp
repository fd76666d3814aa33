/*
 * Prints a session's summary on an open print job as a run of steps that share one SummaryJob: the
 * page position, the table width, the heading lines and the top of any open box.
 * PrintResultsSummary makes the job, lets SummaryPrint run its steps and then ends the document.
 * The order matters, because the first steps set the font, the width and the heading texts that
 * later steps use. needLines uses them again whenever a table runs on to a new page.
 */
#include "results/ui/resultssummaryprint.h"

#include "core/errorreport.h"
#include "core/textutil.h"
#include "engine/contractscore.h"
#include "engine/sessionstate.h"
#include "engine/teamsmatch.h"
#include "platform/printlayout.h"
#include "results/printedtexts.h"
#include "results/resultsdisplay.h"
#include "results/ui/printedtable.h"
#include "results/ui/summaryjob.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

// The layout must already have a printer, as it is dereferenced here. part is 0 for the whole
// match and 1 or 2 for one half; a pairs session gets 0 whatever HalfShown holds.
SummaryJob::SummaryJob(SessionState &state, PrintLayout &layout)
    : s(state), L(layout), p(*layout.printer()), part(IsTeamsMatch(state) ? std::clamp(state.HalfShown, 0, 2) : 0)
{
}

void SummaryJob::reprintHeadings()
{
    // The caller may be halfway down a table in a smaller or italic font. Its font is put back at
    // the end so that the rows after the page break match those before it.
    const QString font = p.fontName();
    const double size = p.fontSize();
    const bool bold = p.bold();
    const bool italic = p.italic();
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(14);
    p.setBold(true);
    p.setItalic(false);
    for (int line : {1, 2, 4, 5})
        if (!heading[static_cast<std::size_t>(line)].isEmpty())
            L.PrintCentredAcross(w, std::nullopt, heading[static_cast<std::size_t>(line)]);
    p.setFontName(font);
    p.setFontSize(size);
    p.setBold(bold);
    p.setItalic(italic);
}

// Starts a new page unless k more lines fit. The height is that of the font in force, so callers
// set the size first. Ending exactly at the page height still fits: with lines of 50 on a page of
// 3000 and an origin of 0, two lines at 2900 stay, and at 2901 they move.
void SummaryJob::needLines(int k)
{
    if (p.originY() + p.CurrentY + k * p.textHeight() <= p.pageHeight())
        return;
    // An open box has to be finished on the page where it began. It is opened again below the new
    // headings, so both parts of the table are framed.
    const bool boxed = boxTop >= 0;
    if (boxed)
        closeBox();
    p.newPage();
    // The horizontal origin is kept, so the rest of the table lines up with the part already
    // printed.
    p.setOrigin(p.originX(), 0);
    p.CurrentX = 0;
    p.CurrentY = 0;
    reprintHeadings();
    if (boxed)
        openBox();
}

// Only remembers the top edge; the frame is drawn by closeBox, when the bottom is known.
void SummaryJob::openBox() { boxTop = p.CurrentY; }

void SummaryJob::closeBox()
{
    // A boxTop of -1 means that no box is open, so a second call draws nothing.
    if (boxTop < 0)
        return;
    p.setLineWidth(thick);
    L.PrintBox(0, boxTop, w, p.CurrentY);
    p.CurrentX = 0;
    boxTop = -1;
}

void SummaryJob::emptyLine() { L.PrintAt(std::nullopt, std::nullopt, QString()); }

// With one half to print, the second entry is 0 as a filler, so callers loop up to halfCount and
// not over the whole array.
std::array<int, 2> SummaryJob::halves() const
{
    if (part == 0)
        return {1, 2};
    return {part == 2 ? 2 : 1, 0};
}

int SummaryJob::boardsInHalf(int h) const
{
    const int first = FirstHalfBoards(s);
    return h == 1 ? first : s.NumBoards - first;
}

// Turns the kth board of a half into its number in the match: after a first half of 14 boards, k =
// 3 in the second half is board 17.
int SummaryJob::boardOf(int h, int k) const { return h == 1 ? k : FirstHalfBoards(s) + k; }

// Takes the longer half even when only one is printed, so the same columns serve both: halves of
// 14 and 10 boards give 14.
int SummaryJob::boardColumns() const { return std::max(boardsInHalf(1), boardsInHalf(2)); }

void SummaryLineThicknesses(const QString &deviceName, int &thin, int &thick)
{
    if (deviceName.left(7).toLower() == QLatin1String("acrobat")) {
        thin = 2;
        thick = 3;
    } else {
        thin = 4;
        thick = 8;
    }
}

// Reads the margin of the current scoring method from row 1, so above zero TeamNames[1] leads and
// below zero TeamNames[2]. A margin of zero gives a draw for a single half too.
QString SummaryResultLine(const SessionState &s)
{
    const int half = std::clamp(s.HalfShown, 0, 2);
    Value margin;
    if (s.T8Scoring == 1)
        margin = CellOf(s.AddTotal, 1, half);
    else if (s.T8Scoring == 2)
        margin = CellOf(s.XImpTotal, 1, half);
    else
        margin = CellOf(s.T4Total, 1, half);
    const double m = margin.toDouble();
    if (m == 0)
        return QStringLiteral("Draw");
    QString line = m < 0 ? s.TeamNames[2] : s.TeamNames[1];
    if (half == 0)
        line += QStringLiteral(" won");
    // The negative part of the format also has a plus, since the name already tells who leads: -12
    // is printed as +12 after the name of TeamNames[2].
    return line + QStringLiteral(" : ") + FormatNumber(m, QStringLiteral(" +#; +#; 0")) + QStringLiteral(" IMP");
}

namespace {

QString Num(const QString &name, int n) { return name + QString::number(n); }

class SummaryPrint {
public:
    SummaryPrint(SummaryJob &job) : j_(job), s_(job.s), L_(job.L), p_(job.p) {}

    void run()
    {
        if (!IsTeamsMatch(s_)) {
            // A pairs session: its heading, ranking and board table.
            step(2, [&] { start(); });
            step(4, [&] {
                j_.heading[1] = SessionTitleLine(s_);
                // The session number appears only when the event has two sessions and one of them
                // is current; otherwise the heading reads FINAL RESULTS.
                j_.heading[2] = s_.NumSessions == 2 && (s_.CurSession == 1 || s_.CurSession == 2)
                                    ? Num(QStringLiteral("SESSION "), s_.CurSession)
                                    : QStringLiteral("FINAL RESULTS");
            });
            step(8, [&] { PrintPairsPages(j_); });
            return;
        }
        step(2, [&] { start(); });
        // Has to come before the headings, which are centred across the width found here.
        step(3, [&] { fitTeamsTable(); });
        step(4, [&] { headingLines(); });
        step(5, [&] { for (int side : {1, 2}) teamsBlock(side); });
        if (s_.T8Scoring == 0)
            step(6, [&] { boardTable(); });
        step(7, [&] { PrintAwayScores(j_); });
        step(8, [&] { PrintPairsPages(j_); });
    }

private:
    // Runs one step and reports a failure under the step's number. The next step still runs, so
    // one bad table does not cost the whole summary.
    void step(int line, const std::function<void()> &f)
    {
        try {
            f();
        } catch (const std::exception &e) {
            // The failed step may have left a box open; forgetting it keeps a later page break
            // from drawing a frame from the old top.
            j_.boxTop = -1;
            ReportError(QStringLiteral("frmPrint"), 9, QString::fromUtf8(e.what()), line);
        }
    }

    void start()
    {
        SummaryLineThicknesses(p_.deviceName(), j_.thin, j_.thick);
        p_.setOrientation(PageOrientation::Portrait);
        p_.setOrigin(0, 0);
        p_.CurrentX = 0;
        p_.CurrentY = 0;
        p_.setFontName(QStringLiteral("Arial"));
        p_.setFontSize(12);
        p_.setBold(false);
        p_.setItalic(false);
        // Winners of 0 counts as 1 to avoid dividing by zero; 14 pairs with 2 winners give 7. With
        // no players the logarithm is skipped, as log10(0) is not finite, and digits is at least
        // 2.
        const int players = s_.NumPairs / std::max(1, s_.Winners);
        const double digits = players > 0 ? RoundUpToUnit(std::log10(static_cast<double>(players)), 1) : 0;
        j_.digits = std::max(2, static_cast<int>(digits));
        auto consider = [&](QString &widest, int pair) {
            const QString text = PairNamesText(s_, pair);
            if (p_.textWidth(text) > p_.textWidth(widest))
                widest = text;
        };
        for (int pass = 0; pass < 2; ++pass)
            for (int k = 1; k <= s_.NumTeams; ++k) {
                // Visits the pairs that teamsBlock prints. With NumTeams 4 and NumTables 8, pass 0
                // measures pairs 1 to 4 for the first name column and 5 to 8 for the second; pass
                // 1 takes 9 to 12 and 13 to 16.
                const int first = (pass == 0 ? 0 : s_.NumTables) + k;
                consider(widestFirst_, first);
                consider(widestSecond_, first + s_.NumTeams);
            }
    }

    // Sets up the columns that teamsBlock fills by name, with the widest names found by start as
    // sample texts, and keeps the font size that FitColumns returns.
    void fitTeamsTable()
    {
        const bool t4 = s_.T8Scoring == 0;
        size_ = FitColumns(L_, 12, 8, [&](double gap) {
            if (t4)
                L_.AddColumn(QStringLiteral("No."), QStringLiteral("00"), gap);
            L_.AddColumn(QStringLiteral("Team"), widestFirst_, gap);
            L_.AddColumn(QStringLiteral("Team2"), widestSecond_, gap);
            if (t4) {
                L_.AddColumn(QStringLiteral("Total"), QStringLiteral("0000"), gap);
                for (int k = 1; k <= s_.NumTeams; ++k)
                    L_.AddColumn(Num(QStringLiteral("Oppo"), k), QStringLiteral("0000"), gap);
            }
            L_.AddColumn(QStringLiteral("Space"), QString(), 2 * gap);
        });
        j_.w = L_.ColumnsRight();
        CentreTable(p_, j_.w);
    }

    void headingLines()
    {
        const int half = std::clamp(s_.HalfShown, 0, 2);
        j_.heading[1] = s_.SessionTitle + QStringLiteral(" - ") + LongDate(s_.SessionDate);
        j_.heading[2] = half == 0 ? QStringLiteral("FINAL RESULTS") : Num(QStringLiteral("SESSION "), half);
        QString method = s_.T8Captions[static_cast<std::size_t>(std::clamp(s_.T8Scoring, 0, 2))];
        if (s_.T8Scoring == 1)
            method += s_.ImpScale != 0 ? QStringLiteral(" (modified IMP)") : QStringLiteral(" (standard IMP)");
        j_.heading[3] = method;
        auto gross = [&](int side) { return PlainText(Value(CellOf(s_.PrintHalfTotal, side, half))); };
        j_.heading[4] = s_.TeamNames[2] + QStringLiteral(": ") + gross(2) + QStringLiteral(", ") + s_.TeamNames[1] +
                        QStringLiteral(": ") + gross(1) + QStringLiteral(" IMP");
        j_.heading[5] = SummaryResultLine(s_);

        p_.CurrentY = 0;
        p_.setFontName(QStringLiteral("Arial"));
        p_.setBold(true);
        for (int line = 1; line <= 5; ++line) {
            p_.setFontSize(line == 3 ? 10 : 14);
            L_.PrintCentredAcross(j_.w, std::nullopt, j_.heading[static_cast<std::size_t>(line)]);
        }
    }

    // Prints one club's teams in a box, with a column for each opposing team. Numbers run on from
    // the away club (side 1) to the home club (side 2): with four teams each, 1 to 4 meet 5 to 8.
    void teamsBlock(int side)
    {
        j_.emptyLine();
        p_.setFontSize(size_);
        p_.setBold(true);
        p_.setItalic(false);
        // Makes room for the heading and one row before the box is opened, so the heading is not
        // left alone at the foot of a page.
        j_.needLines(2);
        j_.openBox();
        const double y = p_.CurrentY;
        L_.PrintColLeft(QStringLiteral("Team"), y,
                        s_.TeamNames[side] + (side == 1 ? QStringLiteral(" (Away)") : QStringLiteral(" (Home)")));
        p_.setBold(false);
        p_.setItalic(true);
        L_.PrintColRight(QStringLiteral("Total"), y, QStringLiteral("Total"));
        for (int k = 1; k <= s_.NumTeams; ++k)
            L_.PrintColRight(Num(QStringLiteral("Oppo"), k), y,
                             QString::number(side == 1 ? s_.NumTeams + k : k));
        p_.CurrentY = y + p_.textHeight();
        L_.PrintRule(j_.thin, j_.w);
        p_.setItalic(false);
        const int half = std::clamp(s_.HalfShown, 0, 2);
        for (int t = 1; t <= s_.NumTeams; ++t) {
            // Not reset between the two sides, because it is also the team's row in TeamVsTotal.
            ++teamNumber_;
            const int n = teamNumber_;
            // With NumTables 8 and NumTeams 4, home team 3 is pair 11, and its second pair is 15.
            const int pair = (side - 1) * s_.NumTables + t;
            j_.needLines(1);
            const double ry = p_.CurrentY;
            L_.PrintColRight(QStringLiteral("No."), ry, QString::number(n));
            L_.PrintColFitted(QStringLiteral("Team"), ry, PairNamesText(s_, pair));
            L_.PrintColFitted(QStringLiteral("Team2"), ry, PairNamesText(s_, pair + s_.NumTeams));
            L_.PrintColRight(QStringLiteral("Total"), ry, PlainText(CellOf(s_.TeamVsTotal, n, 0, half)));
            for (int k = 1; k <= s_.NumTeams; ++k) {
                const int opponent = side == 1 ? s_.NumTeams + k : k;
                L_.PrintColRight(Num(QStringLiteral("Oppo"), k), ry,
                                 PlainText(CellOf(s_.TeamVsTotal, n, opponent, half)));
            }
            p_.CurrentY = ry + p_.textHeight();
            L_.PrintRule(1, j_.w);
        }
        j_.closeBox();
    }

    void boardTable()
    {
        if (s_.HalfShown == 0 && s_.NumTeams >= 4) {
            p_.newPage();
            p_.CurrentX = 0;
            p_.CurrentY = 0;
            j_.reprintHeadings();
        }
        const bool final = s_.HalfShown == 0;
        const int columns = j_.boardColumns();
        const int size = FitColumns(L_, 10, 6, [&](double gap) {
            L_.AddColumn(QStringLiteral("Team"), QStringLiteral("00."), 0);
            for (int k = 1; k <= columns; ++k)
                L_.AddColumn(Num(QStringLiteral("Bd"), k), QStringLiteral("-00"), gap);
            L_.AddColumn(QStringLiteral("Half"), QStringLiteral("Total"), gap);
            if (final)
                L_.AddColumn(QStringLiteral("Total"), QStringLiteral("Total"), gap);
        });
        j_.w = L_.ColumnsRight();
        CentreTable(p_, j_.w);
        p_.setFontName(QStringLiteral("Arial"));
        p_.setFontSize(size);
        p_.setBold(false);
        j_.emptyLine();
        const auto halves = j_.halves();
        for (int i = 0; i < j_.halfCount(); ++i) {
            const int h = halves[static_cast<std::size_t>(i)];
            const bool lastOfFinal = final && i == 1;
            // Keeps a half together on one page by asking for a little more than it prints: with
            // four teams a side it asks for 15 lines, for 2 heading lines and 10 rows.
            j_.needLines(3 + 2 * s_.NumTeams + 4);
            p_.setItalic(true);
            double y = p_.CurrentY;
            if (i == 0)
                L_.PrintColRight(QStringLiteral("Bd2"), y, QStringLiteral("Boards"));
            p_.CurrentY = y = y + p_.textHeight();
            for (int k = 1; k <= j_.boardsInHalf(h); ++k)
                L_.PrintColRight(Num(QStringLiteral("Bd"), k), y, QString::number(j_.boardOf(h, k)));
            L_.PrintColRight(QStringLiteral("Half"), y, Num(QStringLiteral("H"), h));
            if (lastOfFinal)
                L_.PrintColRight(QStringLiteral("Total"), y, QStringLiteral("Total"));
            p_.CurrentY = y + p_.textHeight();
            L_.PrintRule(1, j_.w);
            p_.setItalic(false);
            for (int side : {1, 2}) {
                for (int n = 1; n <= s_.NumTeams; ++n) {
                    // The printed number starts again at 1 for each club, but the stored one runs
                    // on: with four teams, row 3 of side 2 is printed as "3." and read from team
                    // 7.
                    const int team = (side - 1) * s_.NumTeams + n;
                    j_.needLines(1);
                    const double ry = p_.CurrentY;
                    L_.PrintColRight(QStringLiteral("Team"), ry, QString::number(n) + QStringLiteral("."));
                    for (int k = 1; k <= j_.boardsInHalf(h); ++k)
                        L_.PrintColRight(Num(QStringLiteral("Bd"), k), ry,
                                         PlainText(CellOf(s_.TeamBoardIMPs, team, j_.boardOf(h, k))));
                    L_.PrintColRight(QStringLiteral("Half"), ry, PlainText(CellOf(s_.TeamVsTotal, team, 0, h)));
                    if (lastOfFinal)
                        L_.PrintColRight(QStringLiteral("Total"), ry, PlainText(CellOf(s_.TeamVsTotal, team, 0, 0)));
                    p_.CurrentY = ry + p_.textHeight();
                }
                L_.PrintRule(1, j_.w);
                j_.needLines(1);
                const double ry = p_.CurrentY;
                for (int k = 1; k <= j_.boardsInHalf(h); ++k)
                    L_.PrintColRight(Num(QStringLiteral("Bd"), k), ry,
                                     PlainText(CellOf(s_.T4Imps, side, j_.boardOf(h, k))));
                L_.PrintColRight(QStringLiteral("Half"), ry, PlainText(CellOf(s_.T4Total, side, h)));
                if (lastOfFinal)
                    L_.PrintColRight(QStringLiteral("Total"), ry, PlainText(CellOf(s_.T4Total, side, 0)));
                p_.CurrentY = ry + p_.textHeight();
                L_.PrintRule(1, j_.w);
            }
        }
    }

    SummaryJob &j_;
    SessionState &s_;
    PrintLayout &L_;
    PrintSurface &p_;
    QString widestFirst_, widestSecond_;
    // This value stands if fitting the table fails, since step lets the later steps go on.
    int size_ = 12;
    int teamNumber_ = 0;
};

}  // namespace

bool PrintResultsSummary(SessionState &s, PrintLayout &layout, const std::function<void(const QString &)> &status)
{
    // Tested before the job is made, because the SummaryJob constructor dereferences the printer.
    if (!layout.printer())
        return false;
    if (status)
        status(QStringLiteral("Printing ... please wait"));
    SummaryJob job(s, layout);
    SummaryPrint(job).run();
    // Reached even when a step has failed, so what was printed up to then still goes out.
    const bool sent = layout.EndDoc();
    if (status)
        status(QString());
    return sent;
}
