/*
 * Connects people known by name with their EBU numbers and ranks. The surname search uses the
 * sorted index of the EBU list and leaves its matches in the shared lookup for the window that
 * shows them. Session players get their numbers from the club's members by name, and the members
 * get their ranks from the EBU list by number. Both the search and the ranks depend on the EBU
 * list having been read first.
 */
#include "ebu/ebunumbers.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/settingsstore.h"
#include "core/textutil.h"
#include "core/utilities.h"
#include "ebu/ebureference.h"
#include "engine/sessionstate.h"
#include "members/membersfile.h"

#include <algorithm>

EbuLookup &TheEbuLookup()
{
    static EbuLookup lookup;
    return lookup;
}

bool SessionUsesEBU(const SessionState &s)
{
    return Options().Affiliated != 0 && s.CurSession != 2;
}

static bool hasNumber(const QString &text)
{
    // Empty text, "0" and text that does not start with a number all count as having no number.
    return Val(text) != 0;
}

// The literal start of a pattern, before its first wildcard: the matches lie
// among the surnames that begin with it.
static QString literalPrefix(const QString &pattern)
{
    // "SM*TH" gives "SM", while "*SON" gives an empty prefix and the whole list is searched.
    qsizetype i = 0;
    while (i < pattern.size() && pattern[i] != '*' && pattern[i] != '?' && pattern[i] != '#' &&
           pattern[i] != '[')
        ++i;
    return pattern.left(i);
}

void SearchEBUMembers(const QString &firstName, const QString &key, const QString &heldNumber, int &count,
                      int &best, bool lookupAll)
{
    // The early returns leave `best` and the earlier EBUMatches untouched, so the caller must look
    // at `count` first.
    count = -1;
    const QString K = key.toUpper();
    if (K.isEmpty())
        return;
    const QString F = firstName.toUpper();
    const auto &t = TheEbuTables();

    const QString prefix = literalPrefix(K);
    // A binary search that relies on bySurname being in the order of upperSurnames, as
    // rebuildIndexes leaves it. All surnames with the prefix stand together, so the loop can stop
    // at the first one without it.
    auto from = std::lower_bound(t.bySurname.begin(), t.bySurname.end(), prefix,
                                 [&t](int pos, const QString &p) { return t.upperSurnames[pos] < p; });
    QList<int> found;
    for (auto it = from; it != t.bySurname.end() && t.upperSurnames[*it].startsWith(prefix); ++it)
        if (MatchesLike(t.upperSurnames[*it], K))
            found.push_back(*it);
    count = 0;
    if (found.isEmpty())
        return;
    std::sort(found.begin(), found.end());  // in the order of the list

    auto &lookup = TheEbuLookup();
    // Entry 0 is a filler, so that matches are numbered from 1 as `best` and `count` are.
    lookup.EBUMatches = QList<int>{0} + found;
    count = int(found.size());

    const double held = Val(heldNumber);
    if (held > 0) {
        for (int e = 1; e <= count; ++e)
            if (t.EBUMembers[lookup.EBUMatches[e]].EBUNumber == held) {
                best = e;
                if (lookupAll)
                    lookup.LookupResult = QStringLiteral("NO CHANGE");
                return;
            }
    }
    // The name may stand anywhere: "ANN" also finds "JOANNE". An empty first name is contained in
    // every name, so the first match is taken.
    for (int e = 1; e <= count; ++e)
        if (t.EBUMembers[lookup.EBUMatches[e]].FirstName.toUpper().contains(F)) {
            best = e;
            return;
        }
    // For list entries that hold only an initial: "JOHN" accepts a record whose first name is "J".
    const QString initial = F.left(1);
    for (int e = 1; e <= count; ++e)
        if (t.EBUMembers[lookup.EBUMatches[e]].FirstName.toUpper() == initial) {
            best = e;
            return;
        }
    best = 1;
}

// The session's players in order, the phantom pair passed over: player 1 of
// pair p on row p, player 2 on row p + NumPairs.
template <typename F>
static void forEachPlayer(const SessionState &s, F &&visit)
{
    for (int p = 1; p <= s.NumPairs; ++p) {
        if (p == s.Phantom)
            continue;
        visit(p);
        visit(p + s.NumPairs);
    }
}

static QString playerName(const SessionState &s, int row)
{
    return s.PlayerNames.inRange(row, 1) ? s.PlayerNames(row, 1).toText() : QString();
}

void FillEBUNumbers(SessionState &s, bool tell)
{
    // The names and numbers are copied once, before the players are visited, into the parallel
    // lists that the lookup takes.
    const MembersTable &m = TheMembers();
    QList<Value> names, numbers;
    names.reserve(m.MemberNames.size());
    for (const auto &n : m.MemberNames)
        names << Value(n);
    for (const auto &n : m.MemberEBU)
        numbers << Value(n);
    int missing = 0;
    forEachPlayer(s, [&](int r) {
        if (!s.PlayerEBU.inRange(r))
            return;
        // A number already there is kept. The second test, after the lookup, counts the players
        // whose name gave none.
        if (!hasNumber(s.PlayerEBU(r)))
            s.PlayerEBU(r) = LookupParallel(Value(playerName(s, r)), m.NumMembers, names, numbers).toText();
        if (!hasNumber(s.PlayerEBU(r)))
            ++missing;
    });
    if (missing > 0 && tell)
        App().prompter->message("The EBU numbers are missing for " + QString::number(missing) + " players");
}

QString MissingEBUNumbersText(const SessionState &s)
{
    QStringList missing;
    forEachPlayer(s, [&](int r) {
        // A row outside the number array counts as missing here, whereas FillEBUNumbers passes
        // over it.
        if (!s.PlayerEBU.inRange(r) || !hasNumber(s.PlayerEBU(r)))
            missing << playerName(s, r);
    });
    if (missing.isEmpty())
        return QString();
    QString text = "\r\n\r\nThe EBU numbers are missing for " + QString::number(missing.size()) + " players";
    if (missing.size() <= 10)
        for (const auto &name : missing)
            text += "\r\n" + name;
    return text;
}

void UpdateMemberRanks(MembersTable &table, int rows, bool save)
{
    const auto &t = TheEbuTables();
    if (t.NumEBUMembers == 0)
        return;
    for (int r = 1; r <= rows; ++r) {
        const double e = Val(table.cell(8, r));
        if (e > 0) {
            // The limit is tested before the cast because a larger value does not fit the type.
            // The number is then compared again, as the cast drops fractions: 123.5 may find
            // member 123 but still gets "1".
            const int at = e <= 2147483647.0 ? FindEBUMember(static_cast<qint32>(e)) : 0;
            table.setCell(10, r, at > 0 && t.EBUMembers[at].EBUNumber == e ? t.EBUMembers[at].RankCode
                                                                           : QStringLiteral("1"));
        } else {
            table.setCell(10, r, QString());
        }
    }
    // The table passed in need not be the shared one, so the mark is cleared in both.
    table.MembersOldFormat = false;
    TheMembers().MembersOldFormat = false;
    if (save) {
        SaveMembersFile(table, rows, 13, table.MembersDate);
        // Reading the file back brings the shared table into line with what was just saved.
        LoadMembersFile();
    }
}
