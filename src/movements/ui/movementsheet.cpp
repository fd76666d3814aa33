/*
 * Prints a movement as one grid, tables across and rounds down, with the board set's letter
 * between the two pair numbers in each cell, followed by notes on board movement and relays and a
 * key to the letters. PrintMovementCommand runs the job: it has a printer chosen, finds an
 * orientation and font size at which the grid fits, centres it and hands the measured character
 * widths to PrintMovementSheet. Those widths must belong to the font in force when drawing starts,
 * as all columns are derived from them. The round note and relay counts are written back to the
 * caller.
 */
#include "movements/ui/movementsheet.h"

#include "engine/sessionstate.h"
#include "platform/printsurface.h"
#include "core/prompter.h"
#include "platform/printlayout.h"
#include "core/appcontext.h"

#include <cmath>

// `d` is the width of a "1" and `w` that of a "W". The sum follows the columns of
// PrintMovementSheet: 9d to the first letter, w + 6d from one table to the next, then the last
// letter and 2d for its East-West number. A change to those columns must be made here too.
double MovementSheetWidth(int numTables, double d, double w)
{
    return 11 * d + w + (numTables - 1) * (w + 6 * d);
}

// Counts up from A by character code: 1 gives A, 2 gives B, 26 gives Z.
QString SetLetter(int set)
{
    return QString(QChar(static_cast<char16_t>('A' + set - 1)));
}

// Searches from the end: with 9 rounds and the last two flagged as not played it gives 7. A round
// outside the flag array counts as played. 0 means there is nothing to print.
int LastPlayedRound(const SessionState &s)
{
    for (int r = s.NumRounds; r >= 1; --r)
        if (!s.RoundNotPlayed.inRange(r) || s.RoundNotPlayed(r) == 0)
            return r;
    return 0;
}

// Gives 0 outside the movement table, so the step and relay sums can run without range checks of
// their own.
static int SetAt(const SessionState &s, int table, int round)
{
    return s.Movement.inRange(table, round, 0) ? s.Movement(table, round, 0) : 0;
}

void PrintMovementCommand(SessionState &s, QWidget *owner, QString &roundNote, std::vector<int> &relaySets)
{
    PrintLayout &layout = ModPrint();
    if (!layout.ChoosePrinter(owner))
        return;
    int last = LastPlayedRound(s);
    if (last == 0) {
        // No empty job is left behind.
        layout.AbortDoc();
        App().prompter->message(QStringLiteral("You must have at least 1 round played"));
        return;
    }
    // Only team scoring sets the note here; otherwise the caller's text is printed as it came.
    if (s.TeamsScoring > 0)
        roundNote = s.MovementDesc.toLower().contains("pivot") ? QStringLiteral("Change partners")
                                                               : QStringLiteral("Return to home table");
    PrintSurface &p = *layout.printer();
    p.CurrentX = 0;
    p.CurrentY = 0;
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(10);
    // Measured after the font is set, since the widths depend on it.
    double d = p.textWidth("1");
    double w = p.textWidth("W");
    double sheet = MovementSheetWidth(s.NumTables, d, w);
    const PageOrientation kept = p.orientation();
    if (sheet > p.pageWidth()) {
        p.setOrientation(PageOrientation::Landscape);
        // Takes the largest size from 12 down to 4 that fits the landscape page, measuring again
        // each time. If none fits, size 4 is used.
        for (int size = 12; size >= 4; --size) {
            p.setFontSize(size);
            d = p.textWidth("1");
            w = p.textWidth("W");
            sheet = MovementSheetWidth(s.NumTables, d, w);
            if (sheet <= p.pageWidth())
                break;
        }
    }
    double spare = std::nearbyint(p.pageWidth() - sheet);
    p.setOrigin(std::trunc(spare / 2), 200);
    p.CurrentY = 0;
    PrintMovementSheet(s, layout, d, w, last, roundNote, relaySets);
    // Puts back the orientation found at the start, which the wide layout may have changed.
    if (p.orientation() != kept)
        p.setOrientation(kept);
    layout.EndDoc();
}

void PrintMovementSheet(const SessionState &s, PrintLayout &layout, double d, double w, int lastRound,
                        const QString &roundNote, std::vector<int> &relaySets)
{
    PrintSurface &p = *layout.printer();
    const int tables = s.NumTables;
    // x[0] is the right edge of the round numbers. For a table, x[t] is the left edge of its
    // letter column: the North-South number ends there and the East-West number starts at x[t] +
    // w.
    std::vector<double> x(tables + 1);
    x[0] = 5 * d;
    if (tables >= 1)
        x[1] = 9 * d;
    for (int t = 2; t <= tables; ++t)
        x[t] = x[t - 1] + w + 6 * d;
    const double sheet = MovementSheetWidth(tables, d, w);

    p.setBold(true);
    layout.PrintCentredAcross(sheet, 0, s.MovementDesc);
    layout.PrintAt(std::nullopt, std::nullopt, QString());
    layout.PrintCentredAcross(sheet, std::nullopt, QStringLiteral("Table number"));
    const double headY = p.CurrentY;
    for (int t = 1; t <= tables; ++t) {
        QString n = QString::number(t);
        p.CurrentX = x[t] + w - p.textWidth(n);
        p.CurrentY = headY;
        p.print(n, false);
    }
    p.print(QString(), true);
    layout.PrintAt(0, std::nullopt, QStringLiteral("Round"));
    p.setBold(false);

    auto notPlayed = [&](int r) { return s.RoundNotPlayed.inRange(r) && s.RoundNotPlayed(r) != 0; };
    for (int r = 1; r <= lastRound; ++r) {
        if (notPlayed(r))
            continue;
        const double y = p.CurrentY;
        // Sets both coordinates before each piece, so that all parts of a round stay on the line
        // at y.
        auto put = [&](double at, const QString &text) {
            p.CurrentX = at;
            p.CurrentY = y;
            p.print(text, false);
        };
        QString rs = QString::number(r);
        put(x[0] - p.textWidth(rs), rs);
        for (int t = 1; t <= tables; ++t) {
            if (!s.Movement.inRange(t, r, 2))
                continue;
            QString ns = QString::number(s.Movement(t, r, 1));
            QString letter = SetLetter(s.Movement(t, r, 0));
            QString ew = QString::number(s.Movement(t, r, 2));
            put(x[t] - p.textWidth(ns), ns);
            put(x[t] + (w - p.textWidth(letter)) / 2, letter);
            put(x[t] + w, ew);
        }
        p.CurrentY = y;
        p.print(QString(), true);
        // The note goes under the row of a change round; a round that is not played was skipped
        // above and gets none.
        if (r == s.ChangeRounds[1] || r == s.ChangeRounds[2])
            layout.PrintAt(tables >= 1 ? x[1] : 0, std::nullopt, roundNote);
    }

    // Boards move irregularly in a round when some table's set does not
    // follow on from the set it played the round before.
    std::vector<int> irregular;
    for (int r = 2; r <= lastRound; ++r) {
        bool odd = false;
        for (int t = 1; t <= tables && !odd; ++t) {
            // A step down wraps round the sets: with 9 sets, 9 to 1 gives -8 + 9 = 1, which is
            // regular. One table out of step is enough to list the round.
            int step = SetAt(s, t, r) - SetAt(s, t, r - 1);
            if (step < 0)
                step += s.NumSets;
            odd = step != 1;
        }
        if (odd)
            irregular.push_back(r);
    }
    const int count = static_cast<int>(irregular.size());
    // When more than half the rounds are irregular, one sentence replaces the list, and relaySets
    // keeps what the caller had.
    if (count > lastRound / 2.0) {
        layout.PrintAt(std::nullopt, std::nullopt, QString());
        layout.PrintAt(std::nullopt, std::nullopt, QStringLiteral("Boards move irregularly"));
    } else {
        if (count >= 1) {
            QString text = QStringLiteral("Irregular board movement in round");
            if (count > 1)
                text += 's';
            for (int r : irregular)
                text += ' ' + QString::number(r) + ',';
            // Each round was added with a comma after it; the last one becomes a blank.
            text[text.size() - 1] = ' ';
            layout.PrintAt(std::nullopt, std::nullopt, QString());
            layout.PrintAt(std::nullopt, std::nullopt, text);
        }
        relaySets.assign(tables + 1, 0);
        bool relay = false;
        // Compares each table's round-1 set with the next table's, from the last table down, table
        // 1 following the last. The difference less one is the number of sets waiting between
        // them: sets 2 and 4 leave 1 relay.
        int following = SetAt(s, 1, 1);
        for (int t = tables; t >= 1; --t) {
            int g = following - SetAt(s, t, 1);
            if (g < 0)
                g += s.NumSets;
            g -= 1;
            relaySets[t] = g;
            relay = relay || g > 0;
            following = SetAt(s, t, 1);
        }
        if (relay) {
            layout.PrintAt(std::nullopt, std::nullopt, QString());
            for (int t = 1; t <= tables; ++t) {
                if (relaySets[t] <= 0)
                    continue;
                QString text = QString::number(relaySets[t]) + " relay" + (relaySets[t] > 1 ? "s" : "") +
                               " between tables " + QString::number(t) + " and " +
                               QString::number(t < tables ? t + 1 : 1);
                layout.PrintAt(std::nullopt, std::nullopt, text);
            }
        }
    }

    // The key to the letters: with 3 boards a round, set 2 prints as B:4-6.
    QStringList pieces;
    for (int n = 1; n <= s.NumSets; ++n)
        pieces << SetLetter(n) + ':' + QString::number((n - 1) * s.BoardsPerRound + 1) + '-' +
                      QString::number(n * s.BoardsPerRound);
    layout.PrintCentredAcross(sheet, std::nullopt, pieces.join(' '));
}
