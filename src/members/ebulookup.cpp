/*
 * Finds EBU numbers for members by handing one shared request back and forth between the members
 * grid, a search hook and a modal lookup window. A lookup takes the names from a grid row,
 * searches by surname, falls back to the surname's initial when nothing matches, shows the window
 * and copies the answer into the row. One entry point does this for a single row and the other for
 * the whole grid. The request outlives each lookup, so its result must be cleared before the
 * window is shown, or an old answer would be taken for a new one. Names with characters the
 * members file cannot keep are still written, and the director is warned.
 */
#include "members/ebulookup.h"

#include "core/appcontext.h"
#include "core/codec.h"
#include "core/prompter.h"
#include "core/textutil.h"
#include "members/membersgrid.h"
#include "members/membershooks.h"

// The request is created on the first call and lives until the program ends, so callers and the
// lookup window work on the same object.
EbuLookupRequest &TheLookupRequest()
{
    static EbuLookupRequest request;
    return request;
}

// For "Bob" among Alan, Carol and Dave no name matches, so the initials are compared: "a" comes
// before "b", "c" does not, and row 2 is returned. An empty list also gives 1, so a caller must
// check that there are rows.
int PickLookupRow(const QStringList &forenames, const QString &lookupFirst)
{
    const int n = int(forenames.size()) - 1;
    for (int r = 1; r <= n; ++r)
        if (MatchesLike(forenames[r], lookupFirst, true))
            return r;
    const QString first = lookupFirst.left(1).toLower();
    for (int r = 1; r <= n; ++r)
        if (!(forenames[r].left(1).toLower() < first))
            return r;
    return 1;
}

static void search(const QString &first, const QString &key, const QString &held, int &count, int &best,
                   bool lookupAll)
{
    // The count starts at -1, so a hook that is not installed can be told from a search that found
    // nothing, which gives 0.
    count = -1;
    if (TheMembersHooks().searchEbuMembers)
        TheMembersHooks().searchEbuMembers(first, key, held, count, best, lookupAll);
}

static const QString kShownAsQuery = QStringLiteral("\r\nEach such character is shown and will be saved as ?");

QString NameNotKeptMessage(const QString &name, const QString &file)
{
    // A negative position means that every character can be kept, and the empty text returned
    // tells the caller to show no message.
    if (FirstCharacterNotHeld(name) < 0)
        return {};
    return "The name found, " + name + ", holds characters that " + file + " cannot keep." + kShownAsQuery;
}

QString NamesNotKeptMessage(const QString &first, const QString &file)
{
    return "Some names found hold characters that " + file + " cannot keep, the first being " + first + "." +
           kShownAsQuery;
}

static const QString kMembersFile = QStringLiteral("the members file");

// The name the chooser answered with, as found.
static QString foundName()
{
    const auto &q = TheLookupRequest();
    return q.LookupResultFirst + " " + q.LookupResultSurname;
}

// The rank code is written as found, but the rank's name only for a code above zero; otherwise the
// name cell is emptied, so the row's old rank does not remain.
static void writeAnswer(MembersGrid &grid, int row, const MemberLookup &how)
{
    const auto &q = TheLookupRequest();
    grid.setCell(row, GridCol::EBU, q.LookupResult);
    grid.setCell(row, GridCol::FirstName, q.LookupResultFirst);
    grid.setCell(row, GridCol::Surname, q.LookupResultSurname);
    grid.setCell(row, GridCol::RankCode, q.LookupResultRank);
    QString name;
    if (Val(q.LookupResultRank) > 0)
        name = how.rankName ? how.rankName(q.LookupResultRank) : q.LookupResultRank;
    grid.setCell(row, GridCol::Rank, name);
}

static void takeRow(const MembersGrid &grid, int row)
{
    auto &q = TheLookupRequest();
    q.LookupFirst = grid.cell(row, GridCol::FirstName);
    q.LookupSurname = grid.cell(row, GridCol::Surname);
    q.LookupName = q.LookupFirst + " " + q.LookupSurname;
}

// An empty answer means the window closed without a choice; the two command words are not numbers
// either.
static bool isNumberAnswer(const QString &answer)
{
    return !answer.isEmpty() && answer != "STOP" && answer != "NO CHANGE";
}

// Returns false, with the grid untouched, when the surname is empty, the search fails or finds
// nobody, or the window gives no number.
bool LookupMemberRow(MembersGrid &grid, int row, const MemberLookup &how)
{
    auto &q = TheLookupRequest();
    Prompter &ask = *App().prompter;
    const QString surname = grid.cell(row, GridCol::Surname);
    const QString ebu = grid.cell(row, GridCol::EBU);
    if (surname.isEmpty()) {
        ask.message("Cannot lookup if no surname");
        return false;
    }
    q.LookupKey = surname;
    int count = -1;
    search(grid.cell(row, GridCol::FirstName), q.LookupKey, ebu, count, q.LookupCount, false);
    if (count == -1)
        return false;
    // The second search widens the key to the initial, so that Smith becomes "S*", and starts from
    // the first name "A". If it finds nobody the user is told, while a negative count ends the
    // lookup without a message.
    if (count == 0) {
        ask.message("No exact match for surname - " + surname);
        q.LookupKey = surname.left(1) + "*";
        search("A", q.LookupKey, ebu, count, q.LookupCount, false);
        if (count == 0) {
            ask.message("No names in the database begin with " + surname.left(1));
            return false;
        }
        if (count < 0)
            return false;
    }
    takeRow(grid, row);
    q.LookupEBU = FormatGeneralNumber(Val(ebu));
    q.LookupAll = false;
    // Cleared so that closing the window without a choice cannot bring back the answer to an
    // earlier lookup.
    q.LookupResult.clear();
    if (how.showWindow)
        how.showWindow();
    if (!isNumberAnswer(q.LookupResult))
        return false;
    // The grid shows, and a save writes, each character the members file
    // cannot keep as "?": the director is told, as an import tells it.
    const QString notKept = NameNotKeptMessage(foundName(), kMembersFile);
    writeAnswer(grid, row, how);
    if (!notKept.isEmpty())
        ask.message(notKept, Buttons::OK, Icon::Warning);
    return true;
}

// Works down the grid like the single lookup, but a row without a surname or without a match is
// passed over rather than ending the run. Rows already written stay changed when the run is
// stopped.
int LookupAllMemberRows(MembersGrid &grid, const MemberLookup &how)
{
    auto &q = TheLookupRequest();
    Prompter &ask = *App().prompter;
    int changed = 0;
    // The first row given a name the members file cannot keep, told once at the end.
    int unheldRow = 0;
    QString unheld;
    for (int row = 1; row <= grid.rowCount(); ++row) {
        const QString surname = grid.cell(row, GridCol::Surname);
        if (surname.isEmpty())
            continue;
        takeRow(grid, row);
        const QString ebu = grid.cell(row, GridCol::EBU);
        q.LookupKey = surname;
        q.LookupResult.clear();
        int count = -1;
        search(q.LookupFirst, q.LookupKey, ebu, count, q.LookupCount, true);
        if (count == 0) {
            q.LookupKey = surname.left(1) + "*";
            search("A", q.LookupKey, ebu, count, q.LookupCount, false);
            if (count == 0)
                ask.message("No names in the database begin with " + surname.left(1));
        }
        // The result was cleared above and the window has not been shown yet, so "NO CHANGE" here
        // can only come from the search; the row is then skipped without asking.
        if (count <= 0 || q.LookupResult == "NO CHANGE")
            continue;
        q.LookupEBU = "0";
        q.LookupAll = true;
        if (how.showWindow)
            how.showWindow();
        // Reset before the answer is tested, so the flag is also off when "STOP" leaves the loop.
        q.LookupAll = false;
        // Leaves the loop rather than the function, so the warning below still covers the rows
        // changed so far.
        if (q.LookupResult == "STOP")
            break;
        if (!isNumberAnswer(q.LookupResult))
            continue;
        if (unheldRow == 0 && FirstCharacterNotHeld(foundName()) >= 0) {
            unheld = foundName();
            unheldRow = row;
        }
        writeAnswer(grid, row, how);
        ++changed;
    }
    // The message gives the membership number held in that row, not the row's position in the
    // grid.
    if (unheldRow != 0)
        ask.message(NamesNotKeptMessage("member " + QString::number(grid.membershipNumber(unheldRow)) + ", " + unheld,
                                        kMembersFile),
                    Buttons::OK, Icon::Warning);
    return changed;
}
