// The starting positions sheet.
#include "names/ui/startpositions.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "engine/pairnames.h"
#include "engine/resultsfile.h"
#include "engine/sectiontitle.h"
#include "engine/sessionstate.h"
#include "platform/printlayout.h"

#include <algorithm>
#include <vector>

namespace {


// Prints a sheet of starting pairs, with the two directions side by side in halves of equal width.
// PrintStartSheet loads the sections once to count tables and set the margin, picks the largest
// font at which the measured columns fit, then loads the sections again to print them. The widths
// in Measures hold for one font size, so measuring has to follow setFontSize. The session is left
// on the last section loaded.
struct Measures {
    double w2 = 0, c1 = 0, c2 = 0, c3 = 0, b = 0, W = 0;
};

// Half a sheet is b wide: the table column up to c1, a gap, then names from c2. If "2" is 100
// wide, "Table" 500 and "A" 120, then c2 is 600, b is 4200 and W is 8500. c3 stays 0 until the
// caller sets it.
Measures Measure(PrintSurface &p)
{
    Measures m;
    m.w2 = p.textWidth(QStringLiteral("2"));
    m.c1 = p.textWidth(QStringLiteral("Table"));
    m.c2 = m.c1 + m.w2;
    m.b = m.c2 + 30 * p.textWidth(QStringLiteral("A"));
    m.W = 2 * m.b + m.w2;
    return m;
}

}  // namespace

void PrintStartSheet(PrintLayout &L, SessionState &s)
{
    PrintSurface *p = L.printer();
    if (!p)
        return;
    p->CurrentX = 0;
    p->CurrentY = 0;
    p->setFontName(QStringLiteral("Arial"));
    p->setFontSize(12);
    p->setBold(false);
    p->setItalic(false);
    const double h12 = p->textHeight(QStringLiteral("1"));
    p->setFontSize(14);
    const double h14 = p->textHeight(QStringLiteral("1"));

    // Section 1 is loaded: it tells how many sections there are.
    const int sections = std::clamp(s.NumSections, 1, 26);
    int tables = 0;
    for (int section = 1; section <= sections; ++section) {
        LoadSection(s, section);
        tables += s.NumTables;
    }
    const double expected = 5.0 * sections * h14 + tables * h12;
    // Space left over becomes the margin up to 1440: 900 spare gives 900, while 3000 spare, or a
    // sheet too tall for the page, gives 1440.
    double margin = p->pageHeight() - expected;
    if (margin < 0 || margin > 1440)
        margin = 1440;

    int size = 8;
    Measures m;
    // Stops at the first size that fits; if none does, the 8-point size and its measures stand.
    for (int points = 14; points >= 8; --points) {
        p->setFontSize(points);
        m = Measure(*p);
        size = points;
        if (m.W < p->pageWidth())
            break;
    }
    p->setFontSize(size);
    // Table numbers end short of the heading's right edge by the width of "le", at the size just
    // chosen.
    m.c3 = m.c1 - p->textWidth(QStringLiteral("le"));
    p->setOrigin((p->pageWidth() - m.W) / 2, margin);
    const double bottom = p->pageHeight() - margin;

    p->setFontSize(14);
    p->setBold(true);
    double y = 0;
    L.PrintCentredAcross(m.W, y, QStringLiteral("STARTING POSITIONS FOR SESSION ") + QString::number(s.CurSession));
    y += 2 * p->textHeight();

    for (int section = 1; section <= sections; ++section) {
        LoadSection(s, section);
        if (s.Movement.inRange(1, 1, 1) && s.Movement(1, 1, 1) == -1) {
            App().prompter->message(QStringLiteral("Can't show start positions for this movement"), Buttons::OK);
            // The job is already open, so it is ended before returning.
            L.EndDoc();
            return;
        }
        int round = 1;
        // Takes the first round not marked as unplayed: with rounds 1 and 2 marked, round 3. Round
        // 1 stands if all are marked.
        for (int r = 1; r <= s.NumRounds; ++r)
            if (!s.RoundNotPlayed.inRange(r) || s.RoundNotPlayed(r) == 0) {
                round = r;
                break;
            }
        std::vector<std::pair<int, int>> starting(s.NumTables + 1, {0, 0});
        for (int t = 1; t <= s.NumTables; ++t) {
            if (!s.Movement.inRange(t, round, 2))
                continue;
            starting[t].first = s.Movement(t, round, 1);
            // With two winners the second field's numbers follow the first's: at 7 tables, pair 3
            // becomes 10 for the name lookup.
            starting[t].second = s.Movement(t, round, 2) + (s.Winners == 2 ? s.NumTables : 0);
        }

        p->setFontSize(14);
        p->setBold(true);
        if (sections > 1) {
            y += p->textHeight();
            L.PrintCentredAcross(m.W, y, SectionTitle(s.SectionName[section]).toUpper());
            y += p->textHeight();
        }
        p->setFontSize(size);
        p->setBold(false);
        const double line = p->textHeight();
        auto headings = [&](double at) {
            for (int side = 0; side < 2; ++side) {
                const double x = side * (m.b + m.w2);
                L.PrintRight(x + m.c1, at, QStringLiteral("Table"));
                L.PrintClipped(x + m.c2 + 5 * m.w2, at,
                               side == 0 ? QStringLiteral("NORTH/SOUTH") : QStringLiteral("EAST/WEST"), -1);
            }
        };
        headings(y);
        for (int t = 1; t <= s.NumTables; ++t) {
            y += line;
            if (y + line > bottom) {
                // The sheet goes on over the page: the columns keep their headings.
                p->newPage();
                y = 0;
                headings(y);
                y += line;
            }
            for (int side = 0; side < 2; ++side) {
                const double x = side * (m.b + m.w2);
                const int pair = side == 0 ? starting[t].first : starting[t].second;
                L.PrintRight(x + m.c3, y, QString::number(t));
                // The phantom's side shows its table number without a name.
                if (pair != s.Phantom || pair == 0)
                    L.PrintFitted(x + m.c2, y, GetPairName(s, pair, QStringLiteral(" & ")), m.b - m.c2);
            }
        }
        y += line;
        if (section < sections)
            y += line;
    }
    L.EndDoc();
}
