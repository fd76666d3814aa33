/*
 * Runs the modal entry of a section's handicaps, from preparing the list of players to saving the
 * result. EnterSessionHandicaps fills PlayerListIndex with the PlayerNames rows to show, and the
 * constructor builds one text box per entry, so box i belongs to entry i + 1 throughout. Typed
 * text stays in the boxes until cmdOK_Click has checked it, and is then copied into the session.
 * The window shares the session by reference, and its result code decides whether the session
 * handicap file is written.
 */
#include "members/ui/sessionhandicapswindow.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/textutil.h"
#include "engine/pairnames.h"
#include "engine/sectiontitle.h"
#include "engine/sessionstate.h"
#include "members/membersfile.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// Light yellow, the 16-colour palette's colour 14: a missing handicap.
const QColor kMissing(255, 255, 128);

// Rows 1 to NumPairs hold the first player of each pair and the rows above them the second, so
// both rows of a pair give the same label. With 12 pairs at 6 tables, row 20 becomes pair 8, shown
// as "EW2" with two winners and as "8" otherwise.
QString PlayerPairLabel(const SessionState &s, int row)
{
    const int n = row > s.NumPairs ? row - s.NumPairs : row;
    if (s.Winners == 2)
        return n <= s.NumTables ? QStringLiteral("NS%1").arg(n) : QStringLiteral("EW%1").arg(n - s.NumTables);
    return QString::number(n);
}
}  // namespace

SessionHandicapsWindow::SessionHandicapsWindow(SessionState &s, QWidget *parent) : QDialog(parent), s_(s)
{
    setObjectName("frmHandicaps");
    QString caption = QStringLiteral("Handicaps");
    if (s.NumSections > 1 && s.CurSection >= 0 && s.CurSection < int(s.SectionName.size()))
        caption += QStringLiteral(" - ") + SectionTitle(s.SectionName[s.CurSection]);
    setWindowTitle(caption);
    if (parent)
        setWindowIcon(parent->windowIcon());

    auto *outer = new QVBoxLayout(this);
    Label4 = new QLabel(QStringLiteral("Please enter the handicaps (yellow indicates handicap is missing)"), this);
    Label4->setObjectName("Label4");
    outer->addWidget(Label4);

    Picture1 = new QScrollArea(this);
    Picture1->setObjectName("Picture1");
    Picture1->setFrameShape(QFrame::NoFrame);
    Picture1->setWidgetResizable(true);
    Frame1 = new QGroupBox(QStringLiteral("Handicaps"));
    Frame1->setObjectName("Frame1");
    auto *grid = new QGridLayout(Frame1);
    const char *heads[3][2] = {{"Pair", "Label1"}, {"Name", "Label2"}, {"Handicap", "Label3"}};
    for (int c = 0; c < 3; ++c) {
        auto *l = new QLabel(QString::fromLatin1(heads[c][0]), Frame1);
        l->setObjectName(QString::fromLatin1(heads[c][1]));
        grid->addWidget(l, 0, c);
    }
    // PlayerListIndex is filled from entry 1, while the object names count from 0. The second
    // condition stops the loop if the count is larger than the list.
    for (int i = 1; i <= s.PlayerListCount && i < s.PlayerListIndex.size(); ++i) {
        const int r = s.PlayerListIndex[i];
        auto *pair = new QLabel(PlayerPairLabel(s, r), Frame1);
        pair->setObjectName(QStringLiteral("lblPair(%1)").arg(i - 1));
        auto *name = new QLabel(s.PlayerNames.inRange(r, 1) ? s.PlayerNames(r, 1).toText() : QString(), Frame1);
        name->setObjectName(QStringLiteral("lblName(%1)").arg(i - 1));
        auto *box = new QLineEdit(Frame1);
        box->setObjectName(QStringLiteral("txtHand(%1)").arg(i - 1));
        box->setAlignment(Qt::AlignCenter);
        box->setMaximumWidth(80);
        box->installEventFilter(this);
        // Typing and the two fill buttons both change the text, so this one connection keeps the
        // colour right for either.
        connect(box, &QLineEdit::textChanged, this, [this, box] { colour(box); });
        box->setText(s.PlayerHandicap.inRange(r) ? s.PlayerHandicap(r).toText() : QString());
        // Setting an empty text on an empty box emits no textChanged, so without this call a
        // missing handicap would not start out yellow.
        colour(box);
        grid->addWidget(pair, i, 0);
        grid->addWidget(name, i, 1);
        grid->addWidget(box, i, 2);
        lblPair << pair;
        lblName << name;
        txtHand << box;
    }
    // The empty row below the last player takes up the spare height, which keeps the player rows
    // together at the top.
    grid->setRowStretch(s.PlayerListCount + 1, 1);
    Picture1->setWidget(Frame1);
    outer->addWidget(Picture1, 1);

    Frame2 = new QGroupBox(QStringLiteral("Set missing handicaps to:"), this);
    Frame2->setObjectName("Frame2");
    auto *fix = new QHBoxLayout(Frame2);
    cmdFix = new QPushButton(QStringLiteral("Set to:"), Frame2);
    cmdFix->setObjectName("cmdFix");
    txtFix = new QLineEdit(QStringLiteral("0"), Frame2);
    txtFix->setObjectName("txtFix");
    txtFix->setMaximumWidth(60);
    cmdDNQ = new QPushButton(QStringLiteral("Set to DNQ"), Frame2);
    cmdDNQ->setObjectName("cmdDNQ");
    fix->addWidget(cmdFix);
    fix->addWidget(txtFix);
    fix->addWidget(cmdDNQ);
    outer->addWidget(Frame2);

    auto *buttons = new QHBoxLayout;
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName("cmdCancel");
    cmdOK = new QPushButton(QStringLiteral("Next >"), this);
    cmdOK->setObjectName("cmdOK");
    // Push buttons in a QDialog are auto-default, so Enter typed in txtFix, which has no event
    // filter, would otherwise press one of them.
    for (auto *b : {cmdCancel, cmdOK, cmdFix, cmdDNQ})
        b->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdOK);
    outer->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &SessionHandicapsWindow::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &SessionHandicapsWindow::cmdCancel_Click);
    connect(cmdFix, &QPushButton::clicked, this, &SessionHandicapsWindow::cmdFix_Click);
    connect(cmdDNQ, &QPushButton::clicked, this, &SessionHandicapsWindow::cmdDNQ_Click);
    resize(460, 520);
}

void SessionHandicapsWindow::colour(QLineEdit *box)
{
    QPalette pal = box->palette();
    // The normal colour comes from the dialog's palette, because the box's own palette may still
    // hold the yellow set earlier.
    pal.setColor(QPalette::Base, box->text().isEmpty() ? kMissing : palette().color(QPalette::Base));
    box->setPalette(pal);
}

bool SessionHandicapsWindow::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    // The cast gives null for anything but a line edit, and null is not in the list, so the index
    // is -1 and the event goes to the base class.
    const int i = int(txtHand.indexOf(box));
    if (i < 0)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        box->selectAll();
        Picture1->ensureWidgetVisible(box);
    } else if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int n = int(txtHand.size());
        switch (key->key()) {
        case Qt::Key_Up:
            // Adding n before the remainder keeps the left side from going negative: with 5 boxes,
            // Up in box 0 gives (0 + 4) % 5 = 4, the last box.
            txtHand[(i + n - 1) % n]->setFocus();
            return true;
        case Qt::Key_Down:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Wraps from the last box to the first. Returning true consumes the key, so Enter
            // moves on and does not reach the dialog.
            txtHand[(i + 1) % n]->setFocus();
            return true;
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // These keys must be let through before the text check, since Backspace and Tab carry
            // a control character as their text and would be refused with a beep.
            return false;
        default:
            break;
        }
        const QString t = key->text();
        if (t.isEmpty())
            return false;
        // Each key is judged alone, not the number it helps to form; the value itself is tested
        // when "Next >" is pressed.
        if (t.size() == 1 && (t[0].isDigit() || t == QLatin1String(".") || t == QLatin1String("+") ||
                              t == QLatin1String("-")))
            return false;
        App().prompter->beep();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Fills the empty boxes with -50 and leaves typed handicaps alone. The values then go through the
// same checks in cmdOK_Click as typed ones.
void SessionHandicapsWindow::cmdDNQ_Click()
{
    for (QLineEdit *b : txtHand)
        if (b->text().isEmpty())
            b->setText(QStringLiteral("-50"));
}

void SessionHandicapsWindow::cmdFix_Click()
{
    // Checked before the loop, so a refused text changes none of the boxes.
    if (!IsNumericText(txtFix->text())) {
        App().prompter->message(QStringLiteral("Please chose a number to set the missing handicaps to"));
        return;
    }
    for (QLineEdit *b : txtHand)
        if (b->text().isEmpty())
            b->setText(txtFix->text());
}

// Makes two checking passes before the storing one. Either check can return early, so a refusal
// leaves PlayerHandicap and SectionHandiDone untouched and the window open.
void SessionHandicapsWindow::cmdOK_Click()
{
    int missing = 0;
    for (QLineEdit *b : txtHand)
        if (b->text().trimmed().isEmpty())
            ++missing;
    if (missing > 0) {
        App().prompter->message(QStringLiteral("There are ") + QString::number(missing) +
                                QStringLiteral(" missing handicaps\r\nPlease enter them now"));
        return;
    }
    // A handicap the club's range does not allow is a slip of the keys: the
    // first one is named and nothing is stored.
    const std::array<double, 2> range = ClubHandicapRange();
    for (int i = 0; i < txtHand.size(); ++i) {
        if (HandicapAllowed(Val(txtHand[i]->text()), range))
            continue;
        // Box 0 belongs to entry 1 of the list, hence the shift by one, which the storing loop
        // below repeats.
        const int r = s_.PlayerListIndex[i + 1];
        const QString name = s_.PlayerNames.inRange(r, 1) ? s_.PlayerNames(r, 1).toText().trimmed() : QString();
        App().prompter->message(QStringLiteral("The handicap of ") + name + QStringLiteral(", ") +
                                txtHand[i]->text().trimmed() +
                                QStringLiteral(", is outside the club's handicap range ") + ClubHandicapRangeText(range) +
                                QStringLiteral("\r\nPlease correct it"));
        // The faulty text is selected so that the next key typed replaces it.
        txtHand[i]->setFocus();
        txtHand[i]->selectAll();
        return;
    }
    for (int i = 0; i < txtHand.size(); ++i) {
        const int r = s_.PlayerListIndex[i + 1];
        if (s_.PlayerHandicap.inRange(r))
            s_.PlayerHandicap(r) = Value(Val(txtHand[i]->text()));
    }
    // The section's results must be worked out again with these handicaps.
    if (s_.CurSection >= 0 && s_.CurSection < int(s_.SectionHandiDone.size()))
        s_.SectionHandiDone[s_.CurSection] = 0;
    accept();
}

// Cancelled set to -1 is the same signal EnterSessionHandicaps gives when names are missing. What
// was typed is dropped with the window.
void SessionHandicapsWindow::cmdCancel_Click()
{
    s_.Cancelled = -1;
    reject();
}

void EnterSessionHandicaps(SessionState &s, QWidget *parent)
{
    EnterSessionHandicaps(s, parent, MembersHandicaps(TheMembers()));
}

void EnterSessionHandicaps(SessionState &s, QWidget *parent, const KnownHandicaps &known)
{
    if (!CheckPairNames(s)) {
        App().prompter->message(QStringLiteral("You must enter names first"));
        s.Cancelled = -1;
        return;
    }
    // Must come before the window is built, because the constructor copies PlayerHandicap into the
    // boxes.
    FillKnownHandicaps(s, known);
    s.PlayerListCount = 0;
    // Room for two players per pair plus the unused entry 0: 12 pairs give 25 entries, used from 1
    // to 24.
    s.PlayerListIndex = QList<int>(2 * s.NumPairs + 1, 0);
    for (int p = 1; p <= s.NumPairs; ++p) {
        if (p == s.Phantom)
            continue;
        // Puts partners next to each other: with 12 pairs, pair 3 adds rows 3 and 15. A row
        // without a name is left out, so it can never count as a missing handicap.
        for (int r : {p, p + s.NumPairs})
            if (s.PlayerNames.inRange(r, 1) && !s.PlayerNames(r, 1).toText().isEmpty())
                s.PlayerListIndex[++s.PlayerListCount] = r;
    }
    SessionHandicapsWindow w(s, parent);
    // The handicaps stored are the ones the section is scored with: they are
    // kept beside its results file, which has no place for them.
    if (w.exec() == QDialog::Accepted)
        SaveSessionHandicaps(s);
}
