/*
 * Shows the members found for a name in a modal table and lets the user pick one, search again by
 * surname or number, or stop. Everything passes through the shared TheLookupRequest: the
 * constructor reads the name and matches from it, and the buttons write the outcome back to it.
 * ShowMatches rebuilds the table from EBUMatches, so a search must change that list before calling
 * it. LookupResult tells the caller how the window ended: the chosen number, empty after Cancel,
 * or "STOP". Table rows are counted from 1 in the window's own methods and from 0 in Qt's calls.
 */
#include "members/ui/ebulookupwindow.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/textutil.h"
#include "members/ebulookup.h"
#include "members/membershooks.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr double kTwipsPerPixel = 15.0;
// Truncates rather than rounds: 1400 twips are 93.33 pixels and become 93.
int px(double twips) { return int(twips / kTwipsPerPixel); }

QFont boldFont(int points)
{
    QFont f;
    f.setPointSize(points);
    f.setBold(true);
    return f;
}
}  // namespace

EbuLookupWindow::EbuLookupWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmEBUupdate");
    setWindowTitle("Lookup EBU number");
    // Without the close button the ways out are the window's own buttons and Escape, which arrives
    // in reject().
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint & ~Qt::WindowContextHelpButtonHint);
    auto &q = TheLookupRequest();

    auto *outer = new QVBoxLayout(this);
    Label1 = new QLabel("From the list below, select the member matching the name:", this);
    Label1->setObjectName("Label1");
    Label1->setFont(boldFont(12));
    lblName = new QLabel(this);
    lblName->setObjectName("lblName");
    lblName->setFont(boldFont(12));
    outer->addWidget(Label1);
    outer->addWidget(lblName);

    auto *body = new QHBoxLayout;
    outer->addLayout(body);
    flex = new QTableWidget(this);
    flex->setObjectName("flex");
    flex->setColumnCount(7);
    flex->setHorizontalHeaderLabels({"Forename", "Surname", "Town/Postcode", "County", "MP Rank", "EBU no.", ""});
    flex->verticalHeader()->hide();
    flex->setSelectionBehavior(QAbstractItemView::SelectRows);
    flex->setSelectionMode(QAbstractItemView::SingleSelection);
    flex->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const int widths[7] = {1400, 1400, 1400, 1400, 1800, 1000, 0};
    for (int c = 0; c < 7; ++c)
        flex->setColumnWidth(c, px(widths[c]));
    flex->setColumnHidden(6, true);
    // Room for 23 rows, so a highlighted row up to 22 is seen without scrolling.
    flex->verticalHeader()->setDefaultSectionSize(20);
    flex->setMinimumHeight(23 * 20 + flex->horizontalHeader()->sizeHint().height() + 4);
    // The columns and a margin come to 8900 twips, 593 pixels, cut down on a narrow screen to its
    // width less 33. Without a screen, 4000 is merely a figure too large to win the minimum.
    const int listWidth = std::min(px(1400 * 4 + 1800 + 1000 + 500),
                                   screen() ? screen()->availableGeometry().width() - px(500) : 4000);
    flex->setMinimumWidth(listWidth);
    body->addWidget(flex, 1);

    fraCmd = new QWidget(this);
    fraCmd->setObjectName("fraCmd");
    auto *cmds = new QVBoxLayout(fraCmd);
    cmdSave = new QPushButton("Select", fraCmd);
    cmdSave->setObjectName("cmdSave");
    cmdCancel = new QPushButton("Cancel", fraCmd);
    cmdCancel->setObjectName("cmdCancel");
    Frame1 = new QGroupBox("Search for surname:", fraCmd);
    Frame1->setObjectName("Frame1");
    auto *f1 = new QHBoxLayout(Frame1);
    txtSearch = new QLineEdit(Frame1);
    txtSearch->setObjectName("txtSearch");
    cmdSearch = new QPushButton("Search", Frame1);
    cmdSearch->setObjectName("cmdSearch");
    f1->addWidget(txtSearch);
    f1->addWidget(cmdSearch);
    Frame2 = new QGroupBox("Search for number:", fraCmd);
    Frame2->setObjectName("Frame2");
    auto *f2 = new QHBoxLayout(Frame2);
    txtFindNo = new QLineEdit(Frame2);
    txtFindNo->setObjectName("txtFindNo");
    txtFindNo->setMaxLength(8);
    cmdFindNo = new QPushButton("Search", Frame2);
    cmdFindNo->setObjectName("cmdFindNo");
    f2->addWidget(txtFindNo);
    f2->addWidget(cmdFindNo);
    cmdStop = new QPushButton("Stop all lookups", fraCmd);
    cmdStop->setObjectName("cmdStop");
    for (QWidget *w : {static_cast<QWidget *>(cmdSave), static_cast<QWidget *>(cmdCancel),
                       static_cast<QWidget *>(Frame1), static_cast<QWidget *>(Frame2),
                       static_cast<QWidget *>(cmdStop)})
        cmds->addWidget(w);
    cmds->addStretch();
    body->addWidget(fraCmd);

    connect(cmdSave, &QPushButton::clicked, this, &EbuLookupWindow::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &EbuLookupWindow::cmdCancel_Click);
    connect(cmdStop, &QPushButton::clicked, this, &EbuLookupWindow::cmdStop_Click);
    connect(cmdSearch, &QPushButton::clicked, this, &EbuLookupWindow::cmdSearch_Click);
    connect(cmdFindNo, &QPushButton::clicked, this, &EbuLookupWindow::cmdFindNo_Click);
    // Enter runs the search just typed.
    connect(txtSearch, &QLineEdit::textEdited, this, [this] { cmdSearch->setDefault(true); });
    connect(txtFindNo, &QLineEdit::textEdited, this, [this] { cmdFindNo->setDefault(true); });
    // The double click's row and column are ignored, as cmdSave_Click goes by the current row.
    connect(flex, &QTableWidget::cellDoubleClicked, this, [this] { cmdSave_Click(); });

    ShowMatches();
    // The blank first entry makes an index in this list the row number counted from 1, as
    // LookupCount and highlightRow use it.
    QStringList forenames{QString()};
    for (int r = 0; r < flex->rowCount(); ++r)
        forenames << flex->item(r, 0)->text();
    // LookupCount holds the row to highlight from here on; 0, for an empty table, is ignored by
    // highlightRow.
    q.LookupCount = flex->rowCount() > 0 ? PickLookupRow(forenames, q.LookupFirst) : 0;
    highlightRow(q.LookupCount);
    // Only noted here, because the table has no final size before the window is shown; showEvent
    // does the scrolling.
    if (q.LookupCount > 22)
        scrollTopRow_ = q.LookupCount;
    lblName->setText(q.LookupName);
    // setText does not emit textEdited, so filling the two boxes leaves Select as the default
    // button set below.
    txtSearch->setText(q.LookupKey);
    txtFindNo->setText(q.LookupEBU);
    cmdSave->setDefault(true);
    cmdStop->setVisible(q.LookupAll);
    resize(listWidth + 260, flex->minimumHeight() + 100);
}

void EbuLookupWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A noted row of 30 becomes model row 29 at the top of the view. The note is then cleared, so
    // showing the window again does not undo the user's own scrolling.
    if (scrollTopRow_ > 0 && scrollTopRow_ <= flex->rowCount())
        flex->scrollTo(flex->model()->index(scrollTopRow_ - 1, 0), QAbstractItemView::PositionAtTop);
    scrollTopRow_ = 0;
}

void EbuLookupWindow::ShowMatches()
{
    const auto &q = TheLookupRequest();
    const auto &h = TheMembersHooks();
    const int n = q.matchCount();
    struct Line {
        int position;
        EbuMemberRecord rec;
        QString key;
    };
    // Each match is paired with its position in the database before sorting, since the sort breaks
    // the link between a table row and its index in EBUMatches.
    std::vector<Line> lines;
    for (int i = 1; i <= n; ++i) {
        // EBUMatches is counted from 1, its entry 0 being a filler. Without the ebuMember hook the
        // row is shown from a blank record.
        Line l{q.EBUMatches[i], h.ebuMember ? h.ebuMember(q.EBUMatches[i]) : EbuMemberRecord(), QString()};
        // Surname first, then forename, with case folded away. The blank between them sorts before
        // letters, so "smith john" comes ahead of "smithson ann".
        l.key = (l.rec.Surname + " " + l.rec.FirstName).toCaseFolded();
        lines.push_back(std::move(l));
    }
    // Stable, so members with the same full name keep the order of EBUMatches.
    std::stable_sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) { return a.key < b.key; });
    flex->clearContents();
    flex->setRowCount(n);
    // Starts with a filler so that shownRecords_[r] belongs to table row r counted from 1;
    // cmdSave_Click relies on this to find the record again.
    shownRecords_ = {0};
    // Falls back to the bare code when the hook that names a county or rank is not set.
    auto name = [](const std::function<QString(const QString &)> &f, const QString &code) {
        return f ? f(code) : code;
    };
    for (int r = 0; r < n; ++r) {
        const auto &rec = lines[r].rec;
        const QString cells[7] = {rec.FirstName, rec.Surname, rec.TownOrPostcode,
                                  name(h.countyName, rec.CountyCode), name(h.rankName, rec.RankCode),
                                  QString::number(rec.EBUNumber), lines[r].key};
        for (int c = 0; c < 7; ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            if (c == 4)
                item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            else if (c == 5)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            flex->setItem(r, c, item);
        }
        shownRecords_ << lines[r].position;
    }
}

int EbuLookupWindow::highlightedRow() const
{
    // Qt gives -1 when no row is current, which becomes 0 here and is turned away by
    // cmdSave_Click.
    return flex->currentRow() + 1;
}

void EbuLookupWindow::highlightRow(int row)
{
    if (row >= 1 && row <= flex->rowCount()) {
        flex->setCurrentCell(row - 1, 0);
        flex->selectRow(row - 1);
    }
}

int EbuLookupWindow::topRow() const
{
    // rowAt gives -1 when nothing lies at the top edge, so an empty table yields 0.
    return flex->rowAt(0) + 1;
}

void EbuLookupWindow::cmdSave_Click()
{
    auto &q = TheLookupRequest();
    const int r = highlightedRow();
    if (r < 1 || r > flex->rowCount())
        return;
    q.LookupResult = flex->item(r - 1, 5)->text();
    q.LookupResultFirst = flex->item(r - 1, 0)->text();
    q.LookupResultSurname = flex->item(r - 1, 1)->text();
    const auto &h = TheMembersHooks();
    // The table shows the rank's name, so its code has to be fetched from the record behind the
    // row.
    q.LookupResultRank = h.ebuMember ? h.ebuMember(shownRecords_.value(r)).RankCode : QString();
    Prompter &ask = *App().prompter;
    const QString lines34 = "\r\n\r\nSave " + q.LookupResultFirst + " " + q.LookupResultSurname + "\r\ninstead of " +
                            q.LookupName + "?";
    // The comparisons are exact, case included. A changed surname is asked about first, and then a
    // changed forename gets no question of its own.
    if (q.LookupResultSurname != q.LookupSurname) {
        if (ask.message("You have chosen a different surname." + lines34, Buttons::YesNo) == Answer::No)
            return;
    } else if (q.LookupResultFirst != q.LookupFirst) {
        // No still accepts the chosen member but keeps the forename that was looked up; Cancel
        // goes back to the list.
        const Answer a = ask.message("You have chosen a different forename." + lines34, Buttons::YesNoCancel);
        if (a == Answer::Cancel)
            return;
        if (a == Answer::No)
            q.LookupResultFirst = q.LookupFirst;
    }
    closing_ = true;
    accept();
}

void EbuLookupWindow::cmdCancel_Click()
{
    TheLookupRequest().LookupResult.clear();
    closing_ = true;
    // Calls the base class by name: the plain reject() is overridden below and leads back here,
    // which would recurse without end.
    QDialog::reject();
}

void EbuLookupWindow::cmdStop_Click()
{
    TheLookupRequest().LookupResult = "STOP";
    closing_ = true;
    // The base class again, since this window's own reject() would clear "STOP" and turn it into a
    // Cancel.
    QDialog::reject();
}

void EbuLookupWindow::reject()
{
    // Escape, or a close by any other means, counts as Cancel.
    cmdCancel_Click();
}

void EbuLookupWindow::cmdSearch_Click()
{
    auto &q = TheLookupRequest();
    q.LookupKey = txtSearch->text();
    // Stays -1 when no search hook is set, so the message for 0 finds is not shown and the present
    // matches are simply listed again.
    int count = -1;
    if (TheMembersHooks().searchEbuMembers)
        TheMembersHooks().searchEbuMembers("A", q.LookupKey, q.LookupEBU, count, q.LookupCount, false);
    if (count == 0) {
        App().prompter->message("No names in the database match your search");
        return;
    }
    ShowMatches();
    highlightRow(1);
    cmdSave->setDefault(true);
}

void EbuLookupWindow::cmdFindNo_Click()
{
    const double v = Val(txtFindNo->text());
    // An empty box also reads as 0 and does nothing.
    if (v == 0)
        return;
    const auto &h = TheMembersHooks();
    const int n = h.numEbuMembers ? h.numEbuMembers() : 0;
    for (int pos = 1; pos <= n; ++pos) {
        if (h.ebuMember(pos).EBUNumber == v) {
            // A list of one match in the shape ShowMatches expects, with the filler at 0. Position
            // 57 gives {0, 57}, and the search stops at the first record with that number.
            TheLookupRequest().EBUMatches = {0, pos};
            ShowMatches();
            highlightRow(1);
            cmdSave->setDefault(true);
            return;
        }
    }
    App().prompter->message("No match in the database for EBU no. " + FormatGeneralNumber(v));
}

void ShowEbuLookup(QWidget *parent)
{
    // exec blocks until the window closes and its return value is dropped; callers read the
    // outcome from TheLookupRequest.
    EbuLookupWindow w(parent);
    w.exec();
}
