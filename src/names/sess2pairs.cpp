// The session-2 pairs window's rules.
#include "names/sess2pairs.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/textutil.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"

#include <cstdlib>

namespace {

int Whole(const SessionState &s, int pair)
{
    // 0 stands for "no session-1 pair" in every case: pair out of range, null, or not a number.
    if (!s.Sess2Pair.inRange(pair))
        return 0;
    const Value &v = s.Sess2Pair(pair);
    return v.isNumeric() ? v.toInt() : 0;
}

QString Name(const SessionState &s, int row)
{
    return s.Sess1Players.inRange(row, 1) ? s.Sess1Players(row, 1).toText() : QString();
}

// A score of 0 counts as scored; only null and empty values do not.
bool Scored(const Value &v) { return !v.isNull() && !v.isEmpty(); }

}  // namespace

// If Sess1Key(1) is 3, entry 3 becomes 1. Keys outside 1..Sess1Pairs are passed over, and entry 0
// is never filled.
std::vector<int> ListingNumbers(const SessionState &s)
{
    std::vector<int> listing(std::max(s.Sess1Pairs, 0) + 1, 0);
    for (int k = 1; k <= s.Sess1Pairs && s.Sess1Key.inRange(k); ++k) {
        const int key = s.Sess1Key(k);
        if (key >= 1 && key < int(listing.size()))
            listing[key] = k;
    }
    return listing;
}

QString Session1PairText(const SessionState &s, int key)
{
    // This test has to come first: Sess1Phantom is 0 when session 1 had no phantom, and an empty
    // allocation would then read "Phantom".
    if (key <= 0)
        return {};
    if (key == s.Sess1Phantom)
        return QStringLiteral("Phantom");
    return Name(s, key) + QStringLiteral(" & ") + Name(s, key + s.Sess1Pairs);
}

// The box holds a listing number, but Sess2Pair stores the key found through Sess1Key. The two
// differ when the listing runs in another order than the keys, so they must not be mixed up.
bool CommitSession2Pair(SessionState &s, int pair, const QString &text)
{
    // A box takes digits only; a number too long to be a pair is too large.
    const QString digits = text.trimmed();
    bool ok = true;
    // Empty text gives 0, which clears the allocation. Digits too long for the type set ok to
    // false and are refused like any number above Sess1Pairs, before anything is written.
    const long long n = digits.isEmpty() ? 0 : digits.toLongLong(&ok);
    if (!ok || n > s.Sess1Pairs)
        return false;
    const int key = n > 0 && s.Sess1Key.inRange(int(n)) ? s.Sess1Key(int(n)) : 0;
    if (s.Sess2Pair.inRange(pair))
        s.Sess2Pair(pair) = key;
    if (key > 0) {
        s.PlayerNames(pair, 1) = Name(s, key);
        s.PlayerNames(pair + s.NumPairs, 1) = Name(s, key + s.Sess1Pairs);
    } else {
        // Without a session-1 pair there are no names to show, and a withdrawn mark would have
        // nobody to refer to.
        s.PlayerNames(pair, 1) = QString();
        s.PlayerNames(pair + s.NumPairs, 1) = QString();
        if (s.Sess2Withdrawn.inRange(pair))
            s.Sess2Withdrawn(pair) = 0;
    }
    // Reads Sess2Pair, so it has to follow the new allocation.
    FindSession2Phantom(s);
    return true;
}

void FindSession2Phantom(SessionState &s)
{
    // Remembered before the reset, because the fallback below needs it. If pair 5 sits out with no
    // session-1 pair it stays the phantom; once pair 5 is given an ordinary pair, Phantom becomes
    // 0.
    const int sitOut = s.Phantom;
    s.Phantom = 0;
    for (int q = 1; q <= s.NumPairs; ++q) {
        const int key = Whole(s, q);
        if (key > 0 && key == s.Sess1Phantom)
            s.Phantom = q;
    }
    // A session 2 with a sit-out of its own keeps it while no pair sits there.
    if (s.Phantom == 0 && sitOut >= 1 && sitOut <= s.NumPairs && Whole(s, sitOut) == 0)
        s.Phantom = sitOut;
}

bool PairSideScored(const SessionState &s, int pair)
{
    // A table entry of 0 would otherwise match a pair number of 0.
    if (pair < 1)
        return false;
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r)
            for (int side = 1; side <= 2; ++side)
                if (std::abs(s.TravPairs(b, r, side)) == pair && Scored(s.TravScore(b, r, side)))
                    return true;
    return false;
}

// Uses the same test as PairSideScored, so that function returns false for the pair afterwards.
// The opponents' side of the row is kept.
void ClearPairSideScores(SessionState &s, int pair)
{
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r)
            for (int side = 1; side <= 2; ++side)
                if (std::abs(s.TravPairs(b, r, side)) == pair && Scored(s.TravScore(b, r, side)))
                    s.TravScore(b, r, side) = Value::null();
}

bool ToggleSession2Withdrawn(SessionState &s, int pair, int boxValue)
{
    if (!s.Sess2Withdrawn.inRange(pair))
        return false;
    const int marked = s.Sess2Withdrawn(pair);
    const int key = Whole(s, pair);
    Prompter *ask = App().prompter;
    // The checks apply only to marking; a mark can be taken off at any time.
    if (marked == 0) {
        if (key > 0 && key == s.Sess1Phantom) {
            ask->message(QStringLiteral("Cannot withdraw the phantom pair"), Buttons::OK, Icon::None);
            return false;
        }
        if (boxValue == 0) {
            ask->message(QStringLiteral("Please enter a pair number first"), Buttons::OK, Icon::Warning);
            return false;
        }
        if (PairSideScored(s, pair)) {
            ask->message(QStringLiteral("There are already scores for pair ") + QString::number(pair) +
                             QLatin1Char('\n') + QStringLiteral("You must delete these first."),
                         Buttons::OK, Icon::Warning);
            return false;
        }
    }
    // The mark is 0 or 1, and this swaps the two.
    s.Sess2Withdrawn(pair) = 1 - marked;
    return true;
}

bool CloseSession2Pairs(SessionState &s)
{
    if (s.Phantom > 0 && PairSideScored(s, s.Phantom)) {
        const Answer a = App().prompter->message(QStringLiteral("There are already scores for pair ") +
                                                     QString::number(s.Phantom) + QLatin1Char('\n') +
                                                     QStringLiteral("Is it ok to delete these."),
                                                 Buttons::YesNo, Icon::None);
        // Only No stops the closing. The scores go before the save, so the file is written without
        // them.
        if (a == Answer::No)
            return false;
        ClearPairSideScores(s, s.Phantom);
    }
    SaveResultsFile(s);
    return true;
}

std::vector<Session1GridRow> Session1Grid(const SessionState &s)
{
    std::vector<Session1GridRow> rows;
    for (int k = 1; k <= s.Sess1Pairs && s.Sess1Key.inRange(k); ++k) {
        const int key = s.Sess1Key(k);
        Session1GridRow row;
        row.listing = k;
        row.label = s.Sess1Label.inRange(key) ? s.Sess1Label(key) : QString();
        // The test for a key above 0 keeps a key of 0 from matching a session 1 without a phantom,
        // whose Sess1Phantom is 0.
        if (key == s.Sess1Phantom && key > 0) {
            row.names = QStringLiteral("Phantom");
        } else {
            row.names = Name(s, key) + QStringLiteral(" & ") + Name(s, key + s.Sess1Pairs);
            if (s.QualiFinal && s.Sess1Position.inRange(key)) {
                const QString place = s.Sess1Position(key);
                // The place is text, and its number decides. With FinalPairs at 8, place 8
                // qualifies and place 9 does not; a place without a number is not shown at all.
                const int at = int(Val(place));
                if (at >= 1) {
                    row.names += place;
                    row.qualified = at <= s.FinalPairs;
                }
            }
        }
        rows.push_back(row);
    }
    return rows;
}
