/*
 * Lets the operator keep a numbered list of visitors' names in a modal form that writes to the
 * caller's TerminalState. The tree holds the working copy of the names: the constructor fills it
 * from VisitorNames, the buttons change its rows, and the names go back only when cmdOK_Click
 * runs. The count NumVisitors, however, is changed in the shared state at once, by each add or
 * removal. Rows, NumVisitors and NextVisitorNumber must move together, since a visitor's number is
 * simply 5000 plus the 1-based row.
 */
#include "terminals/ui/visitorswindow.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/settingsstore.h"
#include "terminals/terminalstate.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

namespace {

// The "No." column's least width, wider when its numbers need it.
constexpr int NumberColumnWidth = 33;

} // namespace

VisitorsWindow::VisitorsWindow(TerminalState &t, QWidget *parent) : QDialog(parent), t_(t)
{
    setObjectName(QStringLiteral("frmBMvisitors"));
    setWindowTitle(QStringLiteral("Visitors' names"));
    // Customised hints with the title alone leave the title bar without a close button, to match
    // the reject() that does nothing.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    const bool ebu = Options().Affiliated != 0;
    QString mess = QStringLiteral("Please enter the names of any ") + (ebu ? "non-EBU " : "")
                   + "visitors and ask them to use the number shown below when entering their player number into the "
                   + Options().TerminalName + "s.";
    if (ebu)
        mess += QStringLiteral("\nEBU visitors should enter their EBU number.");
    lblMess = new QLabel(mess, this);
    lblMess->setObjectName(QStringLiteral("lblMess"));
    lblMess->setFrameShape(QFrame::Box);
    lblMess->setWordWrap(true);
    QFont big = lblMess->font();
    big.setPointSize(big.pointSize() + 4);
    lblMess->setFont(big);
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    const auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    cmdAdd = button("cmdAdd", QStringLiteral("Add name"));
    cmdEdit = button("cmdEdit", QStringLiteral("Save name"));
    cmdCancel = button("cmdCancel", QStringLiteral("Cancel edit"));
    cmdDeleteName = button("cmdDeleteName", QStringLiteral("Delete "));
    cmdDeleteAll = button("cmdDeleteAll", QStringLiteral("Delete all names"));
    cmdOK = button("cmdOK", QStringLiteral("Next >"));
    lblEdit = new QLabel(QStringLiteral("Click on a name below to edit it"), this);
    lblEdit->setObjectName(QStringLiteral("lblEdit"));
    lblEdit->setFrameShape(QFrame::Box);
    lvwVisitors = new QTreeWidget(this);
    lvwVisitors->setObjectName(QStringLiteral("lvwVisitors"));
    lvwVisitors->setRootIsDecorated(false);
    lvwVisitors->setHeaderLabels({QStringLiteral("No."), QStringLiteral("Visitor's name")});
    lvwVisitors->setColumnWidth(0, NumberColumnWidth);
    lvwVisitors->setColumnWidth(1, 200);

    auto *g = new QGridLayout(this);
    g->addWidget(lblMess, 0, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Visitor's name"), this), 1, 0);
    g->addWidget(txtName, 1, 1, 1, 2);
    g->addWidget(cmdAdd, 2, 0);
    // Shares its grid cell with cmdAdd, so one of the two must be hidden at any time;
    // lvwVisitors_Click and leaveEdit swap them.
    g->addWidget(cmdEdit, 2, 0);
    g->addWidget(cmdCancel, 2, 1);
    g->addWidget(cmdDeleteName, 2, 2);
    g->addWidget(cmdDeleteAll, 2, 3);
    g->addWidget(lblEdit, 3, 0, 1, 4);
    g->addWidget(lvwVisitors, 4, 0, 1, 4);
    g->addWidget(cmdOK, 5, 3);

    cmdEdit->hide();
    cmdCancel->hide();
    cmdDeleteName->hide();
    lblEdit->hide();
    cmdOK->setDefault(true);
    // VisitorNames counts from 1, slot 0 being unused. Adding in order gives each name its earlier
    // number again: slot 3 becomes 5003. Blank slots must be added too, or later visitors would be
    // renumbered; value() gives a blank if the list is shorter than the count.
    for (int i = 1; i <= t_.NumVisitors; ++i)
        addRow(t_.VisitorNames.value(i));

    connect(cmdAdd, &QPushButton::clicked, this, &VisitorsWindow::cmdAdd_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &VisitorsWindow::cmdEdit_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &VisitorsWindow::cmdCancel_Click);
    connect(cmdDeleteName, &QPushButton::clicked, this, &VisitorsWindow::cmdDeleteName_Click);
    connect(cmdDeleteAll, &QPushButton::clicked, this, &VisitorsWindow::cmdDeleteAll_Click);
    connect(cmdOK, &QPushButton::clicked, this, &VisitorsWindow::cmdOK_Click);
    connect(lvwVisitors, &QTreeWidget::itemClicked, this, &VisitorsWindow::lvwVisitors_Click);
}

// Appends a row under the next free number. It leaves NumVisitors alone because the constructor
// calls it for visitors already counted; cmdAdd_Click raises the count itself.
void VisitorsWindow::addRow(const QString &name)
{
    auto *item = new QTreeWidgetItem(lvwVisitors);
    item->setText(0, QString::number(NextVisitorNumber));
    item->setText(1, name);
    ++NextVisitorNumber;
    // The number is what the visitor keys in at the table: never cut short.
    lvwVisitors->resizeColumnToContents(0);
    // Fitting to the contents can also shrink the column, so the least width is applied after it.
    lvwVisitors->setColumnWidth(0, std::max(lvwVisitors->columnWidth(0), NumberColumnWidth));
}

void VisitorsWindow::cmdAdd_Click()
{
    if (txtName->text().isEmpty()) {
        App().prompter->message(QStringLiteral("Please enter a name first"));
        return;
    }
    if (NextVisitorNumber > 9999)
        return;  // numbers from 10000 on are EBU numbers
    addRow(txtName->text());
    ++t_.NumVisitors;
    txtName->clear();
    lblEdit->show();
    txtName->setFocus();
}

void VisitorsWindow::lvwVisitors_Click()
{
    QTreeWidgetItem *item = lvwVisitors->currentItem();
    if (!item)
        return;
    // Kept 1-based like the visitor slots: a click on 5003, at tree index 2, gives 3. The save and
    // delete handlers subtract 1 again to find the row.
    EditIndex = lvwVisitors->indexOfTopLevelItem(item) + 1;
    txtName->setText(item->text(1));
    cmdAdd->hide();
    cmdEdit->show();
    cmdEdit->setDefault(true);
    cmdCancel->show();
    cmdDeleteName->show();
    cmdDeleteName->setText("Delete " + txtName->text());
    txtName->setFocus();
}

// Common end of save, cancel and delete: puts the form back to adding, with Enter on "Add name".
// EditIndex keeps its old value, which the next click on a row replaces.
void VisitorsWindow::leaveEdit()
{
    txtName->clear();
    cmdAdd->show();
    cmdAdd->setDefault(true);
    cmdEdit->hide();
    cmdCancel->hide();
    cmdDeleteName->hide();
    txtName->setFocus();
}

void VisitorsWindow::cmdEdit_Click()
{
    // A blank name marks a deleted visitor, so saving one is refused here; blanking goes through
    // cmdDeleteName_Click.
    if (txtName->text().isEmpty()) {
        App().prompter->message(QStringLiteral("Please enter a name first"));
        return;
    }
    if (QTreeWidgetItem *item = lvwVisitors->topLevelItem(EditIndex - 1))
        item->setText(1, txtName->text());
    leaveEdit();
}

void VisitorsWindow::cmdCancel_Click()
{
    leaveEdit();
}

void VisitorsWindow::cmdDeleteName_Click()
{
    if (QTreeWidgetItem *item = lvwVisitors->topLevelItem(EditIndex - 1)) {
        item->setText(1, QString());
        // With three visitors, deleting 5003 removes the row and both counters step back, so 5003
        // is given out next. Deleting 5002 only blanks it. One call removes one row at most: a
        // blank slot that thereby becomes last stays until it is deleted itself.
        if (EditIndex == t_.NumVisitors) {
            delete item;
            --t_.NumVisitors;
            --NextVisitorNumber;
        }
    }
    leaveEdit();
}

void VisitorsWindow::cmdDeleteAll_Click()
{
    lvwVisitors->clear();
    t_.NumVisitors = 0;
    NextVisitorNumber = 5001;
    txtName->setFocus();
}

void VisitorsWindow::cmdOK_Click()
{
    if (t_.NumVisitors > 0) {
        // The list is rebuilt from scratch with the unused slot 0 first, so that index 1 is
        // visitor 5001 again. A missing row still adds a blank, which keeps the later names in
        // their slots.
        t_.VisitorNames = QStringList{QString()};
        for (int i = 1; i <= t_.NumVisitors; ++i) {
            QTreeWidgetItem *item = lvwVisitors->topLevelItem(i - 1);
            t_.VisitorNames << (item ? item->text(1) : QString());
        }
    }
    accept();
}
