/*
 * Builds the modal help for typing in the traveller: three two-column lists of sample entries, for
 * scores, contracts and leads. The wording sits in constant tables, which AddLines copies into the
 * lists that List has created. The constructor sets everything up once, and nothing chosen here
 * goes back to the caller. The TravellerWindow member that opens the dialog is defined here as
 * well.
 */
#include "traveller/ui/travhelpwindow.h"

#include "traveller/ui/travellerwindow.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

struct Line {
    const char *entry;
    const char *text;
};

// Text for display only: no entry check can read it, so a change to what the score box takes has
// to be made here by hand too.
const Line kScores[] = {
    {"120 or +120", "plus score for NS"},
    {"-120", "minus score for NS (i.e. plus for EW)"},
    {"/", "copy previous entry"},
    {"a or aa", "average for both sides"},
    {"m or mm", "ave- for both sides"},
    {"p or pp", "ave+ for both sides"},
    {"ap", "ave for NS, ave+ for EW"},
    {"pm", "ave+ for NS, ave- for EW etc."},
    {"w", "weighted score for both sides"},
    {"wa", "weighted score NS, average for EW"},
    {"> or .", "next board"},
    {"< or ,", "previous board"},
    {"f", "fouled board (pairs scoring only)"},
};

const Line kContracts[] = {
    {"4H+1N", "4 hearts +1 by North"},
    {"1n=w", "1NT just making by West"},
    {"3nx-2e", "3NT doubled -2 by East"},
    {"3nxx+1s", "3NT redoubled +1 by South"},
    {"p", "Hand passed out"},
};

const Line kLeads[] = {
    {"4H", "The 4 of hearts"},
    {"H4", "The 4 of hearts"},
    {"st", "The 10 of spades"},
    {"s1", "The 10 of spades"},
    {"s10", "The 10 of spades"},
};

// Twips to pixels at the usual 15 twips a pixel.
int Px(int twips)
{
    // Integer division drops the remainder: 7410 gives 494, and 5500 gives 366.
    return twips / 15;
}

QTreeWidget *List(QWidget *parent, const char *name, const char *second, int firstWidth, int secondWidth)
{
    auto *l = new QTreeWidget(parent);
    l->setObjectName(name);
    // The rows have no children, so the space for expand arrows is given up and the list reads as
    // a plain table.
    l->setRootIsDecorated(false);
    l->setColumnCount(2);
    l->setHeaderLabels({"Entry", second});
    l->header()->resizeSection(0, Px(firstWidth));
    l->header()->resizeSection(1, Px(secondWidth));
    QFont f = l->font();
    f.setPointSize(10);
    l->setFont(f);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    return l;
}

// N is deduced from the array, so a line added to a table shows up with no count to change. Each
// item is created with the list as its parent, which both inserts it and makes the list its owner.
template <std::size_t N>
void AddLines(QTreeWidget *list, const Line (&lines)[N])
{
    list->clear();
    for (const Line &l : lines)
        new QTreeWidgetItem(list, {QString::fromUtf8(l.entry), QString::fromUtf8(l.text)});
}

QLabel *Bold(QWidget *parent, const char *name, const char *text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

TravHelpWindow::TravHelpWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmTravHelp");
    setWindowTitle("Traveller Help");
    // The headings and the button inherit this size; the lists set 10 points for themselves.
    QFont f = font();
    f.setPointSize(12);
    setFont(f);
    resize(Px(11310), Px(7410));

    auto *grid = new QGridLayout(this);
    Label1 = Bold(this, "Label1", "Inputting Scores (in the NS Score column)");
    lvwScores = List(this, "lvwScores", "Action", 1500, 5500);
    lvwScores->setMinimumWidth(Px(7100));
    Label2 = Bold(this, "Label2", "Inputting Contracts");
    lvwCont = List(this, "lvwCont", "Meaning", 1000, 3900);
    Label3 = Bold(this, "Label3", "Inputting Leads");
    lvwLead = List(this, "lvwLead", "Meaning", 1000, 3900);
    AddLines(lvwScores, kScores);
    AddLines(lvwCont, kContracts);
    AddLines(lvwLead, kLeads);

    grid->addWidget(Label1, 0, 0, 1, 2);
    grid->addWidget(lvwScores, 1, 0, 1, 2);
    grid->addWidget(Label2, 2, 0);
    grid->addWidget(Label3, 2, 1);
    grid->addWidget(lvwCont, 3, 0);
    grid->addWidget(lvwLead, 3, 1);

    cmdOK = new QPushButton("&Done", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    grid->addWidget(cmdOK, 4, 1, Qt::AlignRight);
    // Enter and Escape close the window too.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

void TravellerWindow::openEntryHelp()
{
    // exec returns once the window is closed, so the dialog can live on the stack; its result is
    // not needed.
    TravHelpWindow help(this);
    help.exec();
}
