/*
 * Prints the members in one of five layouts, picked by index, in as many side-by-side sets of
 * columns as the page width holds. PrintMemberList() asks for the items if needed, has a printer
 * chosen, collects and measures the entries, asks for the headings and then prints page by page.
 * Both questions go through the shared tick list, and the columns through the shared print layout,
 * so each is set up afresh before use. Once a printer has been chosen, every early way out must
 * call AbortDoc().
 */
#include "members/ui/memberlists.h"

#include "core/appcontext.h"
#include "core/clock.h"
#include "core/prompter.h"
#include "core/settingsstore.h"
#include "core/textutil.h"
#include "core/ui/ticklistdialog.h"
#include "members/membersfile.h"
#include "members/membersgrid.h"
#include "members/membershooks.h"
#include "platform/printlayout.h"

#include <vector>

namespace {

// One column of the lists: the Bespoke item, the column's name, the heading,
// whether it is right-aligned, and the grid cell it prints.
struct ListColumn {
    const char *item;
    const char *name;
    const char *heading;
    bool right;
};

// The order here is shared with the enum below, the samples in PrintMemberList() and the tick
// numbers of the Bespoke list. A new column has to be added in all of these and in cellText(), and
// the counts of 13 raised.
const ListColumn kColumns[13] = {
    {"Membership No.", "No.", "No.", true},  {"Title", "Title", "Title", false},
    {"Name", "Name", "Name", false},         {"Paid Subs", "Subs", "Subs", false},
    {"Home telephone", "Home", "Home Tel.", true}, {"Work telephone", "Work", "Work Tel.", true},
    {"Handicap", "H/c", "H/c", true},        {"EBU No.", "EBU", "EBU no.", true},
    {"Email", "Email", "Email", false},      {"EBU Rank", "EBUrank", "EBU Rank", false},
    {"Club Rank", "clubrank", "Club Rank", false}, {"Grade", "Grade", "Grade", false},
    {"Band", "Band", "Band", false}};

enum { ColNo, ColTitle, ColName, ColSubs, ColHome, ColWork, ColHcap, ColEbu, ColEmail, ColRank, ColClub, ColGrade,
       ColBand };

// A grid row, counted from 1, that passed the filters. The full name is joined once, then used for
// both measuring and printing.
struct Entry {
    int row;
    QString name;
};

// Gives the text of one column for one entry. Most come straight from the grid; the membership
// number and the handicap are formatted anew, so handicaps line up with two decimals.
QString cellText(int column, const MembersGrid &grid, const Entry &e)
{
    switch (column) {
    case ColNo: return FormatNumber(grid.membershipNumber(e.row), "0.");
    case ColTitle: return grid.cell(e.row, 1);
    case ColName: return e.name;
    case ColSubs: return grid.cell(e.row, GridCol::Paid);
    case ColHome: return grid.cell(e.row, 5);
    case ColWork: return grid.cell(e.row, 6);
    case ColHcap: return FormatNumber(Val(grid.cell(e.row, GridCol::Handicap)), "0.00");
    case ColEbu: return grid.cell(e.row, GridCol::EBU);
    case ColEmail: return grid.cell(e.row, GridCol::Email);
    case ColRank: return grid.cell(e.row, GridCol::Rank);
    case ColClub: return grid.cell(e.row, GridCol::RankOverride);
    case ColGrade: return grid.cell(e.row, GridCol::Grade);
    case ColBand: return grid.cell(e.row, GridCol::Band);
    default: return {};
    }
}

// The name passed on must be the one given to AddColumn(), which is why both take it from
// kColumns.
void printAligned(int column, double y, const QString &text)
{
    if (kColumns[column].right)
        ModPrint().PrintColRight(kColumns[column].name, y, text);
    else
        ModPrint().PrintColLeft(kColumns[column].name, y, text);
}

}  // namespace

QStringList BespokeItems()
{
    QStringList items;
    for (const auto &c : kColumns)
        items << QString::fromLatin1(c.item);
    return items;
}

// Index 1 adds the telephone numbers to number and name, 2 adds the handicap, 3 lists those who
// have not paid, and 4 prints the ticked items; 0 is number and name alone.
void PrintMemberList(int index, const MembersGrid &grid, const MemberListOptions &options, QWidget *owner,
                     const MemberListDialogs &dialogs)
{
    Prompter &ask = *App().prompter;
    auto &tick = TheTickList();
    std::vector<bool> ticked(13, false);
    if (index == 4) {
        tick.dim(13);
        const QStringList items = BespokeItems();
        for (int k = 1; k <= 13; ++k) {
            tick.TickItems[k] = items[k - 1];
            tick.Ticked[k] = 0;
        }
        tick.TickCount = 13;
        tick.TickCaption = "Membership printout";
        tick.TickPrompt = "Tick the items to print";
        // A missing callback counts as a cancel. No printer has been chosen yet, so there is
        // nothing to abort.
        if (!dialogs.showTickList || !dialogs.showTickList(owner) || tick.TickCount == 0)
            return;
        // Copied out now because the same tick list is reused for the headings further down. Tick
        // k belongs to column k - 1.
        for (int k = 1; k <= 13; ++k)
            ticked[k - 1] = tick.Ticked.value(k) == 1;
    }

    PrintLayout &pl = ModPrint();
    if (!pl.ChoosePrinter(owner))
        return;
    PrintSurface &p = *pl.printer();
    p.setFontName(options.fontName);
    p.setItalic(options.italic);
    const double body = options.PrintFontSize;

    p.setFontSize(body + 4);
    const double T = p.textHeight("1");
    p.setFontSize(body);
    // The widths below are measured in bold, the style of the column headings, although the rows
    // print in normal weight.
    p.setBold(true);

    // The entries, in the grid's order, over the grid's own rows.
    std::vector<Entry> entries;
    int paid = 0;
    QString widestName, widestEmail;
    double nameWidth = -1, emailWidth = -1;
    for (int r = 1; r <= grid.rowCount(); ++r) {
        // A row without a surname is not counted as an entry. The handicap list also leaves out
        // blank handicaps. The unpaid list ignores PrintMembersOnly, which would otherwise empty
        // it.
        if (grid.cell(r, GridCol::Surname).isEmpty())
            continue;
        const bool isPaid = IsPaidMark(grid.cell(r, GridCol::Paid));
        if (index == 2 && grid.cell(r, GridCol::Handicap).isEmpty())
            continue;
        if (index == 3 && isPaid)
            continue;
        if (index != 3 && options.PrintMembersOnly && !isPaid)
            continue;
        Entry e{r, grid.cell(r, GridCol::FirstName) + " " + grid.cell(r, GridCol::Surname)};
        if (isPaid)
            ++paid;
        const double nw = p.textWidth(e.name);
        if (nw > nameWidth) {
            nameWidth = nw;
            widestName = e.name;
        }
        const QString &email = grid.cell(r, GridCol::Email);
        const double ew = p.textWidth(email);
        if (ew > emailWidth) {
            emailWidth = ew;
            widestEmail = email;
        }
        entries.push_back(std::move(e));
    }
    // Stays empty when the club is not affiliated or no rank hook is set. Both rank columns use it
    // as their sample.
    QString widestRank;
    if (Options().Affiliated != 0 && TheMembersHooks().rankCodes) {
        double w = -1;
        for (const auto &row : TheMembersHooks().rankCodes()) {
            const double rw = p.textWidth(row.second);
            if (rw > w) {
                w = rw;
                widestRank = row.second;
            }
        }
    }
    const int n = int(entries.size());
    if (index == 3 && n == 0) {
        pl.AbortDoc();
        ask.message("Everyone has paid\r\nNothing to print", Buttons::OK, Icon::Information);
        return;
    }

    const double G = p.textWidth("0");
    // One sample text per column, in the order of kColumns, for laying out the column. Names,
    // emails and ranks use the widest text found above.
    const QString samples[13] = {"0000.", "Title", widestName, "Subs", QString(12, '0'), QString(12, '0'),
                                 "000.00", QString(6, '0'), widestEmail, widestRank, widestRank, "000.00", "Quenn"};
    std::vector<int> columns;
    if (index <= 3) {
        columns = {ColNo, ColName};
        if (index == 1)
            columns.insert(columns.end(), {ColHome, ColWork});
        else if (index == 2)
            columns.push_back(ColHcap);
    } else {
        // Ticked items print in the order of kColumns, whatever the order of ticking.
        for (int k = 0; k < 13; ++k)
            if (ticked[k])
                columns.push_back(k);
    }
    pl.ClearColumns();
    for (int c : columns)
        pl.AddColumn(kColumns[c].name, samples[c], c == ColNo ? 0 : G);

    const QString date = FormatDate(App().clock->today(), "mmmm d, yyyy");
    const QString club = Options().ClubName.toUpper();
    QString line1 = club;
    QString line2 = QString::number(n) + " names";
    // With PrintMembersOnly on, everyone listed has paid, so the count in brackets would only
    // repeat n.
    if (!options.PrintMembersOnly)
        line2 += " (" + QString::number(paid) + " members)";
    line2 += " as at " + date;
    if (index == 2) {
        line1 = club + " HANDICAPS";
        line2 = "As at " + date;
    } else if (index == 3) {
        line1 = "THE FOLLOWING HAVE NOT PAID THEIR SUBS";
        line2 = QString::number(n) + " subs due";
    }
    tick.dim(2);
    tick.TickCount = 2;
    tick.TickItems[1] = line1;
    tick.TickItems[2] = line2;
    tick.TickCaption = "Headings";
    tick.TickPrompt = "The heading for the printout";
    if (!dialogs.showHeadings || !dialogs.showHeadings(owner) || tick.TickCount == 0) {
        pl.AbortDoc();
        return;
    }
    // The user may have edited the headings, so they are read back from the tick list.
    line1 = tick.TickItems.value(1);
    line2 = tick.TickItems.value(2);

    const double W = pl.ColumnsRight();
    const double S = 4 * p.textWidth("0");
    const double width = p.pageWidth();
    // A sets need A * W + (A - 1) * S, with no gap after the last. With width 100, W 30 and S 4
    // this is 104 / 34, so 3 sets; U is then 98 and the margin M is 1.
    const int A = int((width + S) / (W + S));
    p.setFontSize(body);
    const double L = p.textHeight("1");
    // The height left after the headings, in whole rows: a page height of 100 with T 6 and L 4
    // leaves 80, so 20 rows.
    const int R = int((p.pageHeight() - 2 * T - 2 * L) / L);
    // A page that holds no row of a set cannot print the list either.
    if (A < 1 || R < 1) {
        pl.AbortDoc();
        ask.message("Font is too large to print the required information", Buttons::OK, Icon::Information);
        return;
    }
    const double U = A * (W + S) - S;
    const double M = (width - U) / 2;
    const int P = R * A;

    int nextFirst = 1, page = 0, rowsPerSet = 0, row = 0, set = 0;
    double H = 0;
    bool printed = false;
    for (int e = 1; e <= n; ++e) {
        if (e == nextFirst) {
            // The first page is already open; a new one is started only from the second on.
            if (printed)
                p.newPage();
            ++page;
            // Undoes the shifts to the right made for the sets of the page before.
            p.setOrigin(M, 0);
            p.setBold(true);
            p.setFontSize(body + 4);
            pl.PrintCentredAcross(U, 0.0, line1);
            p.setFontSize(body);
            p.setBold(false);
            if (page >= 2)
                line2 = "Page " + QString::number(page);
            pl.PrintCentredAcross(U, std::nullopt, line2);
            pl.PrintAt(std::nullopt, std::nullopt, QString());
            printed = true;
            H = p.CurrentY;
            const int left = std::min(n - e + 1, P);
            // Rounds up, so that a short last page is spread over the sets. With 10 entries left
            // and A = 3 it gives 9 / 3 + 1 = 4 rows, hence sets of 4, 4 and 2.
            rowsPerSet = (left - 1) / A + 1;
            row = 0;
            set = 0;
            nextFirst = e + P;
        }
        // Each set starts with its own column headings at height H, the same for all sets of the
        // page.
        if (row == 0) {
            p.setBold(true);
            for (int c : columns)
                printAligned(c, H, kColumns[c].heading);
            p.setBold(false);
            p.CurrentX = 0;
            p.CurrentY = H + L;
        }
        const double y = p.CurrentY;
        for (int c : columns)
            printAligned(c, y, cellText(c, grid, entries[e - 1]));
        p.CurrentX = 0;
        p.CurrentY = y + L;
        ++row;
        // The dividing line stands in the middle of the gap and is left out after the last set. It
        // is drawn before the origin moves, since its position counts from the current set. Moving
        // the origin by W + S lets the next set use the same column positions.
        if (row == rowsPerSet) {
            ++set;
            if (set != A)
                p.drawLine(W + S / 2, H, W + S / 2, p.CurrentY);
            row = 0;
            p.setOrigin(p.originX() + W + S, p.originY());
        }
    }
    pl.EndDoc();
}
