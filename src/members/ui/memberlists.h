// The printed member lists of the members window: names only, names and
// phone numbers, handicaps, unpaid subscriptions and a bespoke list of ticked
// columns, set newspaper-fashion in as many sets of columns as fit across the
// page. Built from the grid as it stands (its order, its unsaved edits).
#pragma once

#include <QString>
#include <functional>

class MembersGrid;
class QWidget;

// The font and the "Print members only" option, kept while the window is open.
struct MemberListOptions {
    QString fontName = QStringLiteral("Arial");
    double PrintFontSize = 10;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    bool PrintMembersOnly = false;
};

// The generic dialogs a list asks through; each returns false on Cancel.
struct MemberListDialogs {
    std::function<bool(QWidget *)> showTickList;  // frmSettings over TheTickList()
    std::function<bool(QWidget *)> showHeadings;  // frmHeadings over TheTickList()
};

// The 13 items of the Bespoke tick list, in order.
QStringList BespokeItems();

// mnuPrint_Click(index): 0 names, 1 names and phones, 2 handicaps, 3 unpaid,
// 4 bespoke. Prints on the printer the printer dialog gives.
void PrintMemberList(int index, const MembersGrid &grid, const MemberListOptions &options, QWidget *owner,
                     const MemberListDialogs &dialogs);
