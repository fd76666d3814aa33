/*
 * Prints one guide card per table, several to a page. The rounds to show, and the choice between
 * "go to" columns and written move texts, are settled first; then the printer is chosen and the
 * columns are measured. The table loop draws each card downwards with a running y. The first
 * card's size fixes a grid, and later cards are placed in it by moving the print origin.
 */
#include "movements/ui/tablecards.h"

#include "engine/sessionstate.h"
#include "movements/ui/movementsheet.h"
#include "movements/movetexts.h"
#include "platform/printsurface.h"
#include "core/prompter.h"
#include "platform/printlayout.h"
#include "core/appcontext.h"

static QString TableText(int table)
{
    return table > 0 ? QString::number(table) : QString();
}

void PrintTableCards(const SessionState &s, QWidget *owner)
{
    MoveTextTable moveText;
    BuildTableMoveTexts(s, moveText);
    const int lastRound = LastPlayedRound(s);
    if (lastRound == 0) {
        App().prompter->message(QStringLiteral("You must have at least 1 round played"));
        return;
    }
    // Leading rounds ticked as not played are left off, but firstRound cannot pass lastRound: with
    // rounds 1 and 2 ticked and lastRound 6, the cards start at round 3.
    int firstRound = 1;
    while (firstRound < lastRound && s.RoundNotPlayed.inRange(firstRound) && s.RoundNotPlayed(firstRound) != 0)
        ++firstRound;

    QString label;
    bool moves = false;
    if (s.TeamsScoring > 0) {
        label = s.MovementDesc.toLower().contains("pivot") ? QStringLiteral("Change partners")
                                                           : QStringLiteral("Score break");
        moves = s.ChangeRounds[1] > 0;
    }
    // A change round in team scoring, or move texts that AllMoveInfo does not accept, brings in
    // the two "go to" columns. Otherwise the texts are printed under the rounds.
    if (!AllMoveInfo(s, moveText))
        moves = true;

    PrintLayout &layout = ModPrint();
    if (!layout.ChoosePrinter(owner))
        return;
    PrintSurface &p = *layout.printer();
    p.CurrentX = 0;
    p.CurrentY = 0;
    p.setOrigin(200, 200);
    p.setFontName(QStringLiteral("Arial"));
    p.print(QString(), true);
    p.CurrentY = 0;
    p.setFontSize(12);

    const QString headingWord = moves ? QStringLiteral("B") : QStringLiteral("Boards");
    const double h12 = p.textHeight("1");
    const double pairGap = moves ? p.textWidth("1") : p.textWidth("22");
    layout.ClearColumns();
    layout.AddColumn("Round", "Round", p.textWidth(headingWord));
    layout.AddColumn("NS", "NS", pairGap);
    layout.AddColumn("EW", "NS", pairGap);
    layout.AddColumn("BoardFrom", "22222", 0);
    layout.AddColumn("Board-", " -", 0);
    layout.AddColumn("BoardTo", "222", 0);
    if (moves) {
        layout.AddColumn("EWgo", "Go to", pairGap / 2);
        layout.AddColumn("Boardsgo", "Boards", pairGap / 2);
    }
    const double boxLeft = p.textWidth(headingWord) - p.textWidth(" ");
    // boxRight has to be taken before the Title column is added, because that column moves
    // ColumnsRight on. cardWidth is taken after it and so leaves a margin to the right of the box.
    const double boxRight = layout.ColumnsRight() + p.textWidth(" ");
    layout.AddColumn("Title", headingWord, 0);
    const double cardWidth = layout.ColumnsRight() + p.textWidth(" ");
    const int titleCol = layout.FindColumn("Title");

    double cellW = 0, cellH = 0;
    int across = 1, down = 1;
    for (int t = 1; t <= s.NumTables; ++t) {
        p.setFontSize(8);
        layout.PrintRight(layout.ColumnRight(titleCol), 0,
                          QString::number(s.NumTables) + " table " + s.MovementDesc);
        double y = h12;
        p.setFontSize(18);
        int statPair = 0;
        bool switched = false;
        // Unless this is a one-winner movement with "go to" columns, statPair stays 0 and each row
        // follows the EW pair.
        if (moves && s.Winners == 1)
            GetStatPair(s, t, statPair, switched);
        const QString title = "Table " + QString::number(t);
        layout.PrintCentredAcross(cardWidth, y, title);
        y += 1.5 * p.textHeight(title);

        p.setFontSize(12);
        const double headBottom = y + (moves ? 2 * h12 : h12);
        p.setLineWidth(1);
        layout.PrintBox(boxLeft, y, boxRight, headBottom);
        if (moves) {
            layout.PrintColCentre("EWgo", y, (s.Winners == 1 && switched) ? "Pairs" : "EW");
            layout.PrintColCentre("Boardsgo", y, "Boards");
            y = p.CurrentY;
        }
        layout.PrintColCentre("Round", y, "Round");
        layout.PrintColCentre("NS", y, "NS");
        layout.PrintColCentre("EW", y, "EW");
        layout.PrintColCentre("Board-", y, "Boards");
        if (moves) {
            layout.PrintColCentre("EWgo", y, "go to");
            layout.PrintColCentre("Boardsgo", y, "go to");
        }
        y = headBottom;

        double lastFontHeight = h12;
        // Draws a boxed 8 point line and moves y below it. The small font stays set, so each round
        // row has to set 12 point again; the height is noted for the space at the card's foot.
        auto changeLine = [&](const QString &text) {
            p.setFontSize(8);
            const double h8 = p.textHeight("1");
            layout.PrintBox(boxLeft, y, boxRight, y + h8);
            layout.PrintCentredAcross(cardWidth, y, text);
            y += h8;
            lastFontHeight = h8;
        };
        if (s.ChangeRounds[1] > 0)
            changeLine("EW " + QString::number(t) + " go to table " + TableText(WhereTo(s, t, firstRound, 2)));

        for (int r = firstRound; r <= lastRound; ++r) {
            if (!s.Movement.inRange(t, r, 2))
                continue;
            p.setFontSize(12);
            lastFontHeight = h12;
            layout.PrintBox(boxLeft, y, boxRight, y + h12);
            layout.PrintColCentre("Round", y, QString::number(r));
            layout.PrintColCentre("NS", y, QString::number(s.Movement(t, r, 1)));
            layout.PrintColCentre("EW", y, QString::number(s.Movement(t, r, 2)));
            // Board set n begins at (n - 1) * BoardsPerRound + 1: set 3 with 4 boards a round
            // prints as 9 - 12.
            const int first = static_cast<qint16>((s.Movement(t, r, 0) - 1) * s.BoardsPerRound + 1);
            layout.PrintColRight("BoardFrom", y, QString::number(first));
            layout.PrintColCentre("Board-", y, "-");
            layout.PrintColLeft("BoardTo", y, QString::number(first + s.BoardsPerRound - 1));
            // The last round has no next one, so its "go to" cells stay blank.
            if (moves && r < lastRound) {
                // When the pair sitting EW is statPair, the row tells where the NS pair goes
                // instead.
                int side = (s.Winners == 1 && s.Movement(t, r, 2) == statPair && statPair != 0) ? 1 : 2;
                layout.PrintColCentre("EWgo", y, TableText(WhereTo(s, s.Movement(t, r, side), r + 1, side)));
                BoardsDestination next = BoardsTo(s, s.Movement(t, r, 0), t, r + 1, lastRound);
                QString where = next.text();
                if (next.kind == BoardsDestination::Kind::Table && next.table == 0)
                    where = QStringLiteral("relay");
                layout.PrintColCentre("Boardsgo", y, where);
            }
            y += h12;
            if (r == s.ChangeRounds[1] || r == s.ChangeRounds[2])
                changeLine(label + ": EW " + QString::number(t) + " go to table " +
                           TableText(WhereTo(s, t, r + 1, 2)));
        }
        // One text for each side, without its first character. A table beyond the end of moveText
        // gets blank lines of the same height.
        if (!moves) {
            p.setFontSize(12);
            lastFontHeight = h12;
            for (int side = 1; side <= 2; ++side) {
                y += h12;
                QString text = t < static_cast<int>(moveText.size()) ? moveText[t][side].mid(1) : QString();
                layout.PrintCentredAcross(cardWidth, y, text);
                y += h12 / 2;
            }
        }
        y += 1.5 * lastFontHeight;
        // The thick frame is drawn last because the card's height is known only now.
        p.setLineWidth(6);
        layout.PrintBox(0, 0, cardWidth, y);

        // Cards stand 400 apart and start 200 from the page edge; the last one in a line needs no
        // gap after it, hence the + 400. A page 11000 wide with cards of 3200 gives 11200 / 3600,
        // so 3 across. Both counts must be at least 1, as they are divisors below.
        if (t == 1) {
            cellW = cardWidth + 400;
            cellH = y + 400;
            across = static_cast<int>((p.pageWidth() + 400 - 200) / cellW);
            down = static_cast<int>((p.pageHeight() + 400 - 200) / cellH);
            if (across < 1 || down < 1) {
                // A card larger than the page: nothing sensible can be printed.
                layout.AbortDoc();
                App().prompter->message(QStringLiteral("The page is too small for the table cards"));
                return;
            }
        }
        if (t < s.NumTables && t % (across * down) == 0) {
            p.newPage();
            p.print(QString(), true);
            p.CurrentY = 0;
        }
        p.setOrigin(200 + (t % across) * cellW, 200 + ((t / across) % down) * cellH);
    }
    layout.EndDoc();
}
