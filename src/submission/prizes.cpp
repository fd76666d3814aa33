/*
 * Works out the prize winners of a two-session event from rankings already held in the session
 * state, and prints the finished text. BuildPrizeList runs a Builder that awards overall prizes
 * first, then those for session 1, session 2 and the best improver. Each later prize uses freePair
 * to pass over pairs in the growing list of holders, so the order of these steps decides who wins
 * what. Each award is written both to the window's list and to the text that PrintPrizes later
 * splits into lines.
 */
#include "submission/prizes.h"

#include "core/settingsstore.h"
#include "core/textutil.h"
#include "core/value.h"
#include "engine/pairnames.h"
#include "engine/ranking.h"
#include "engine/sessionstate.h"
#include "platform/printlayout.h"
#include "results/figures.h"
#include "results/printedtexts.h"

#include <algorithm>
#include <cmath>

int DefaultPrizePlaces(int numPairs) { return numPairs >= 24 ? 3 : 2; }

// The result can be zero or negative in a small field: 3 places with 8 pairs become 2, but with 5
// pairs -1, and the builder then gives no overall prizes.
int LimitPrizePlaces(int places, int numPairs) { return places > numPairs - 6 ? numPairs - 6 : places; }

namespace {

// A place read from a file may hold any number; one beyond 16 bits is
// beyond every pair.
int PlaceNumber(const QString &place) { return Clamped16(Val(place)); }

// A single-precision figure in its shortest decimal form.
QString Short(float f) { return FormatGeneral(f, 7); }

class Builder {
public:
    Builder(SessionState &s, const PrizeOptions &o) : s_(s), o_(o) {}

    PrizeList run()
    {
        const int n = o_.places;
        if (n > 0) {
            for (int k = 1; k <= s_.NumPairs; ++k) {
                const int p = CellOf(s_.PairOrder, k);
                // The test is on the place, not the number of prizes, so ties can add holders:
                // with 2 places, a 1st and two pairs tied for 2nd make three.
                if (PlaceNumber(CellOf(s_.PairPosition, p)) > n)
                    break;
                // Overall winners enter the list before anyone else. The first `overall` holders
                // are therefore the overall ones, and freePair relies on this to word its
                // exclusions.
                list_.PrizeHolders.push_back(p);
                ++list_.overall;
                const QString line = CellOf(s_.PairPosition, p) + " " + name(p) + " - " +
                                     score(CellOf(s_.PairPercent, p), CellOf(s_.PairScore, p));
                list_.items << line;
                list_.PrizeText += line + "\r\n";
            }
        }
        if (o_.prizes[0])
            sessionPrize(1, s_.Sess1Order, s_.Sess1Position, s_.Sess1Percent, s_.Sess1AdjValue);
        if (o_.prizes[1])
            sessionPrize(2, s_.Sess2Order, s_.Sess2Position, s_.Sess2Percent, s_.Sess2AdjValue);
        if (o_.prizes[2])
            improvers();
        return list_;
    }

private:
    QString name(int p) const { return GetPairName(s_, p, QStringLiteral(" & ")); }
    QString score(float percent, float total) const
    {
        // The figure as the results window shows it: the percentage, or the
        // total factored for boards not played (PairScore).
        if (s_.ScoreMethod == QLatin1String("Pairs"))
            return RoundedFigureText(percent, PairsRankingDecimals) + "%";
        return RoundedFigureText(total, PairTotalDecimals(s_));
    }
    // The holder's position among the first `upTo` holders (1-based); 0 for none.
    int holder(int p, int upTo) const
    {
        // Holders are compared by pair number; the position is returned from 1 so that 0 can mean
        // not found.
        for (int i = 0; i < upTo && i < int(list_.PrizeHolders.size()); ++i)
            if (list_.PrizeHolders[i] == p)
                return i + 1;
        return 0;
    }
    QString overallExclusion(int p, int m) const { return "(not " + name(p) + " - " + Ordinal(m, 6) + " overall)"; }

    // Walks the order past the pairs that already hold a prize (listing each
    // exclusion); the index of the free pair, or 0 when there is none.
    int freePair(const std::function<int(int)> &orderAt, const QString &laterExclusion)
    {
        const int searched = int(list_.PrizeHolders.size());
        for (int k = 1; k <= s_.NumPairs; ++k) {
            const int p = orderAt(k);
            const int m = holder(p, searched);
            if (m == 0)
                return k;
            // A holder within the first `overall` entries is described by the overall prize,
            // others by the caller's text, which must bring its own closing bracket.
            list_.items << (m <= list_.overall ? overallExclusion(p, m) : "(not " + name(p) + laterExclusion);
        }
        return 0;
    }

    void sessionPrize(int session, const Array1<int> &order, const Array1<QString> &position,
                      const Array1<float> &percent, const Array1<float> &total)
    {
        // The heading is added before the search, so that the exclusions appear beneath it; it
        // stays in the list even when no pair is free.
        list_.items << QString() << QString("Session %1 prize").arg(session);
        const int k0 = freePair([&](int k) { return CellOf(order, k); }, QStringLiteral(" - session 1 winner)"));
        if (k0 == 0)
            return;
        // freePair gives an index in the order, not a pair number, so the pair has to be looked up
        // before its place. Pairs further down the order with that same place share the prize.
        const int limit = PlaceNumber(CellOf(position, CellOf(order, k0)));
        for (int k = k0; k <= s_.NumPairs; ++k) {
            const int p = CellOf(order, k);
            if (PlaceNumber(CellOf(position, p)) > limit)
                break;
            const QString line = QString("Session %1 - ").arg(session) + name(p) + " -" + CellOf(position, p) + " - " +
                                 score(CellOf(percent, p), CellOf(total, p));
            list_.items << line;
            // Overall lines end with a line break and these begin with one, which puts a blank
            // line between the overall prizes and the first later prize but none between later
            // ones.
            list_.PrizeText += "\r\n" + line;
            list_.PrizeHolders.push_back(p);
            ++(session == 1 ? list_.session1 : list_.session2);
        }
    }

    float improvement(int p) const
    {
        // Larger is better in every case. Percentages subtract the first session from the later
        // figure, while places subtract the other way round, since a lower place is better: 9th to
        // 4th gives 5.
        switch (o_.improverType) {
        // A rise in percentage ranks by the increase its line shows.
        case 0: return float(shownRise(CellOf(s_.Sess1Percent, p), CellOf(s_.Sess2Percent, p)));
        case 1: return float(shownRise(CellOf(s_.Sess1Percent, p), CellOf(s_.PairPercent, p)));
        case 2: return float(PlaceNumber(CellOf(s_.Sess1Position, p)) - PlaceNumber(CellOf(s_.Sess2Position, p)));
        default: return float(PlaceNumber(CellOf(s_.Sess1Position, p)) - PlaceNumber(CellOf(s_.PairPosition, p)));
        }
    }

    // The increase between two percentages as the results window shows
    // them: the difference of the two figures shown.
    static double shownRise(float from, float to)
    {
        // Both ends are rounded before subtracting, so the rise agrees with the printed figures.
        // At two decimals, 52.344 to 55.346 shows as 52.34 and 55.35, a rise of 3.01, where the
        // raw figures would give 3.00. The outer rounding clears the residue of the subtraction.
        return RoundedFigure(RoundedFigure(to, PairsRankingDecimals) - RoundedFigure(from, PairsRankingDecimals),
                             PairsRankingDecimals);
    }

    // A rise in percentage as the results window shows both ends.
    static QString percentRise(float from, float to)
    {
        const double shownFrom = RoundedFigure(from, PairsRankingDecimals);
        const double shownTo = RoundedFigure(to, PairsRankingDecimals);
        return RoundedFigureText(shownRise(from, to), PairsRankingDecimals) + "% from " + RoundedFigureText(shownFrom, PairsRankingDecimals) +
               "% to " + RoundedFigureText(shownTo, PairsRankingDecimals) + "%";
    }

    void improvers()
    {
        Array1<float> gain;
        gain.redim(std::max(s_.NumPairs, 0));
        for (int p = 1; p <= s_.NumPairs; ++p)
            gain(p) = improvement(p);
        // The ranking by gain overwrites the session's BoardRowOrder. The places go into a local
        // array, and the limit below must come from that one, not from the event's own places.
        s_.BoardRowOrder.redim(std::max(s_.NumPairs, 0));
        Array1<QString> places;
        places.redim(std::max(s_.NumPairs, 0));
        RankScores(1, s_.NumPairs, gain, s_.BoardRowOrder, places, 1);
        list_.items << QString() << QStringLiteral("Improvers prize");
        const int k0 =
            freePair([&](int k) { return CellOf(s_.BoardRowOrder, k); }, QStringLiteral(" - session winner)"));
        if (k0 == 0)
            return;
        // As with the session prizes, pairs after k0 with an equal gain share the prize. The
        // places compared here are ranks of improvement.
        const int limit = PlaceNumber(CellOf(places, CellOf(s_.BoardRowOrder, k0)));
        for (int k = k0; k <= s_.NumPairs; ++k) {
            const int p = CellOf(s_.BoardRowOrder, k);
            if (PlaceNumber(CellOf(places, p)) > limit)
                break;
            QString line = "Improvers - " + name(p) + " - increase of ";
            switch (o_.improverType) {
            case 0:
                line += percentRise(CellOf(s_.Sess1Percent, p), CellOf(s_.Sess2Percent, p));
                break;
            case 1:
                line += percentRise(CellOf(s_.Sess1Percent, p), CellOf(s_.PairPercent, p));
                break;
            case 2:
                line += Short(gain(p)) + " places from " + CellOf(s_.Sess1Position, p).trimmed() + " to " +
                        CellOf(s_.Sess2Position, p).trimmed();
                break;
            default:
                line += Short(gain(p)) + " places from " + CellOf(s_.Sess1Position, p).trimmed() + " to " +
                        CellOf(s_.PairPosition, p).trimmed();
            }
            // Improvers are neither added to PrizeHolders nor counted; this is the last prize, so
            // no later search needs them.
            list_.items << line;
            list_.PrizeText += "\r\n" + line;
        }
    }

    SessionState &s_;
    const PrizeOptions &o_;
    PrizeList list_;
};

}  // namespace

PrizeList BuildPrizeList(SessionState &s, const PrizeOptions &options) { return Builder(s, options).run(); }

void PrintPrizes(const SessionState &s, const QString &prizeText, PrintLayout &layout)
{
    PrintSurface *p = layout.printer();
    if (!p)
        return;
    // Font, size and bold must be set before the lines are measured, because the widths depend on
    // them; the same settings return for printing the block.
    p->setOrigin(0, 1440);
    p->setFontName(QStringLiteral("Arial"));
    p->setFontSize(12);
    p->setBold(true);
    const QStringList lines = prizeText.split(QStringLiteral("\r\n"));
    auto blockOffset = [&] {
        double widest = 0;
        for (const QString &line : lines)
            widest = std::max(widest, p->textWidth(line));
        // The block is centred as a whole, so its lines share one left edge. The spare width is
        // rounded and halved as an integer: 599 gives 299, and a block 101 units too wide gives
        // -50.
        return double(static_cast<long long>(std::round(p->pageWidth() - widest)) / 2);
    };
    const PageOrientation kept = p->orientation();
    double x = blockOffset();
    // A negative offset means the widest line does not fit. Turning the page changes its width, so
    // the offset is worked out again.
    if (x < 0) {
        p->setOrientation(PageOrientation::Landscape);
        x = blockOffset();
    }
    // The titles are centred on the page in use, after any turn to landscape.
    const double width = p->pageWidth();
    p->setFontSize(14);
    layout.PrintCentredAcross(width, 0.0, Options().ClubName.toUpper());
    layout.PrintCentredAcross(width, std::nullopt,
                              s.SessionTitle + " - " + FormatDate(s.SessionDate, QStringLiteral("mmmm d, yyyy")));
    layout.PrintCentredAcross(width, std::nullopt, QStringLiteral("PRIZE WINNERS"));
    layout.PrintAt(std::nullopt, std::nullopt, QString());
    layout.PrintAt(std::nullopt, std::nullopt, QString());
    p->setFontSize(12);
    // Only the left edge moves here; the vertical origin stays at 1440. The height reached under
    // the titles is therefore still valid and is set again after the change of origin.
    const double y = p->CurrentY;
    p->setOrigin(x, 1440);
    p->CurrentY = y;
    for (const QString &line : lines)
        layout.PrintAt(0.0, std::nullopt, line);
    layout.EndDoc();
    // A surface the layout opened is gone with its job; one lent to it is put back.
    if (layout.printer() == p)
        p->setOrientation(kept);
}
