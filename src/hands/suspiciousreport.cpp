// The suspicious-scores report.
#include "hands/suspiciousreport.h"

#include "core/appcontext.h"
#include "core/codec.h"
#include "core/errorreport.h"
#include "core/outside.h"
#include "core/prompter.h"
#include "core/safefile.h"
#include "core/textutil.h"
#include "core/utilities.h"
#include "engine/pairnames.h"
#include "engine/sessionstate.h"
#include "hands/boardtricks.h"
#include "hands/handrecords.h"

#include <cstdlib>

namespace {

// Turns the trick checks of a session into a column-aligned text report and tells the user how
// many traveller rows were flagged. SuspiciousScoresText writes the caption, rebuilds the pair
// labels, then lists each board that CheckBoardTricks finds suspicious, adding to its count
// argument as rows are flagged. ReportSuspiciousScores runs it with the checks in force, saves the
// text under this name, and only then uses the count to decide whether to ask about opening the
// file. The small helpers fix the column arithmetic, so headings and figures have to be moved
// together.
const QString kReportName = QStringLiteral("QV5.txt");

// The text starting at the column (columns count from 1).
void PrintFrom(TextReport &r, int column, const QString &text)
{
    // printRight takes the column just after the last character, so "NS" from column 3 is passed
    // as 5 and fills columns 3 and 4.
    r.printRight(column + static_cast<int>(text.size()), text);
}

// The text ending at the column.
void PrintEndingAt(TextReport &r, int column, const QString &text)
{
    // A label ending at column 4 is passed as 5; a two-character label then lies exactly under the
    // "NS" heading.
    r.printRight(column + 1, text);
}

QString LabelOf(const SessionState &s, int pair)
{
    // The sign of a pair number is dropped before the lookup, so -5 gives the label of pair 5.
    // Zero and numbers past the end of the list give an empty label.
    pair = std::abs(pair);
    if (pair < 1 || pair >= s.PairLabels.size())
        return {};
    return s.PairLabels[pair].ShortLabel;
}

}  // namespace

QString SuspiciousScoresText(SessionState &s, const TrickChecks &checks, int &count)
{
    count = 0;
    TextReport r;
    // The loaded flags use -1 for yes. The DD caption needs hands, double-dummy figures and the
    // check itself.
    const bool ddCheck = s.HandsLoaded == -1 && s.DDLoaded == -1 && checks.on[1];
    r.print(QStringLiteral("The following scores look suspicious"));
    r.newLine();
    r.print(QStringLiteral("Caption:"));
    r.newLine();
    if (checks.on[0]) {
        r.print(" Diff - no. of tricks differs by more than " + PrintNumber(checks.threshold[0]));
        r.newLine();
    }
    if (ddCheck) {
        r.print(" DD - no. of tricks differs from the double dummy analysis by more than " +
                PrintNumber(checks.threshold[1]));
        r.newLine();
        if (s.HandSource == QLatin1String("D4")) {
            r.print(QStringLiteral("      NB Dealer 4 in use - which analyses only making contracts"));
            r.newLine();
        }
    }

    // LabelOf reads PairLabels, so the labels have to be rebuilt before the first row is printed.
    BuildPairLabels(s);
    // The double-dummy column moves left when the tricks column is not shown.
    const int ddColumn = checks.on[0] ? 41 : 36;
    for (int b = 1; b <= s.NumBoards; ++b) {
        // A board that is not suspicious leaves no trace in the report, not even its heading.
        const BoardTricks t = CheckBoardTricks(s, b, checks);
        if (!t.suspicious)
            continue;
        r.newLine();
        r.print("Board " + PrintNumber(b));
        r.newLine();
        PrintFrom(r, 3, QStringLiteral("NS"));
        PrintFrom(r, 8, QStringLiteral("EW"));
        PrintFrom(r, 12, QStringLiteral("Contract By NStricks"));
        if (checks.on[0])
            PrintFrom(r, 33, QStringLiteral("Diff"));
        // With ddColumn 41 the heading fills columns 39 and 40 and the figures below end at 40;
        // with 36 both end at 35.
        if (checks.on[1])
            PrintFrom(r, ddColumn - 2, QStringLiteral("DD"));
        r.newLine();
        for (int row = 1; row <= s.TravRows; ++row) {
            // A traveller row without a contract gets no line and cannot be counted.
            const QString contract = s.TravText(b, row, 0);
            if (contract.isEmpty())
                continue;
            // Pair numbers as the results show them (East-West of a two-winner
            // movement from 1): the labels carry that numbering.
            const bool paired = s.TravPairs.inRange(b, row, 2);
            // The one range test guards both pair reads; a row outside the pair table keeps its
            // line with blank pair columns.
            PrintEndingAt(r, 4, paired ? LabelOf(s, s.TravPairs(b, row, 1)) : QString());
            PrintEndingAt(r, 9, paired ? LabelOf(s, s.TravPairs(b, row, 2)) : QString());
            PrintFrom(r, 12, contract + s.TravText(b, row, 2));
            PrintFrom(r, 21, s.TravText(b, row, 1));
            // A row with no trick figure becomes -1 and leaves the column blank, while a genuine 0
            // is still printed.
            const int tricks = t.rowTricks[row].value_or(-1);
            if (tricks >= 0)
                PrintEndingAt(r, 30, PrintNumber(tricks));
            bool flagged = false;
            // A difference that is absent is skipped altogether; one that is present is printed
            // with its sign, and flags the row only when it is not zero.
            if (checks.on[0] && t.rowDiffs[0][row]) {
                PrintEndingAt(r, 35, FormatNumber(*t.rowDiffs[0][row], QStringLiteral("+#;-#")));
                flagged = flagged || *t.rowDiffs[0][row] != 0;
            }
            if (checks.on[1] && t.rowDiffs[1][row]) {
                PrintEndingAt(r, ddColumn - 1, FormatNumber(*t.rowDiffs[1][row], QStringLiteral("+#;-#")));
                flagged = flagged || *t.rowDiffs[1][row] != 0;
            }
            // A row counts once even when both checks flag it. Unflagged rows of a suspicious
            // board are printed too, for comparison, but not counted.
            if (flagged)
                ++count;
        }
    }
    return r.text();
}

void ReportSuspiciousScores(SessionState &s)
{
    int count = 0;
    const QString text = SuspiciousScoresText(s, TrickChecksInForce(s), count);
    const QString path = App().dataPath(kReportName);
    // Saving comes before the count is looked at, so a run with nothing flagged still replaces the
    // report of an earlier one.
    const SaveResult saved = SaveFileSafely(path, EncodeText(text));
    if (!saved.ok)
        ReportError(HandsPlace, saved.denied ? 75 : 76, saved.error, __LINE__);
    if (count < 1 || !App().prompter)
        return;
    const QString question = "There are " + QString::number(count) + " suspicious score" +
                             (count > 1 ? QStringLiteral("s") : QString()) + "\r\n\r\nWould you see the details?";
    if (App().prompter->message(question, Buttons::YesNo) != Answer::Yes)
        return;
    // The desktop's viewer rereads the file; no other program's window is closed.
    if (saved.ok && App().outside)
        App().outside->openFile(path);
}
