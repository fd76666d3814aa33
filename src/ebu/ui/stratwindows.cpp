/*
 * Provides the two dialogs of stratification: one sets the level codes, the other sets by hand the
 * stratum of players whom StratifyPlayers could not place. Both write straight into the caller's
 * session and report a cancel by setting its Cancelled to -1, which they do not clear, so the
 * caller has to reset it beforehand. The levels come first, because the number of strata limits
 * the letters the second dialog accepts. That dialog is reached through the hook set by
 * InstallStratWindows.
 */
#include "ebu/ui/stratwindows.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/settingsstore.h"
#include "core/textutil.h"
#include "ebu/ebureference.h"
#include "ebu/stratify.h"
#include "engine/sectiontitle.h"
#include "engine/sessionstate.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

// ---- levels ----

StratLevelsWindow::StratLevelsWindow(SessionState &s, QWidget *parent) : QDialog(parent), s_(s)
{
    setObjectName("frmStrat");
    setWindowTitle(QStringLiteral("Stratification"));
    auto *outer = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("Select the stratification levels for this event"), this);
    QFont bold = heading->font();
    bold.setPointSize(12);
    bold.setBold(true);
    heading->setFont(bold);
    outer->addWidget(heading);
    auto *grid = new QGridLayout;
    outer->addLayout(grid);
    grid->addWidget(new QLabel(QStringLiteral("A - All Players"), this), 0, 0);
    const auto &t = TheEbuTables();
    // Boxes 0 to 2 stand for levels B to D and match StratCodes 1 to 3. Level A takes everyone, so
    // it has no box.
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(new QLabel(QString("%1 - Players below the rank of").arg(QChar('B' + i)), this), i + 1, 0);
        cboRank[i] = new QComboBox(this);
        cboRank[i]->setObjectName(QStringLiteral("cboRank(%1)").arg(i));
        cboRank[i]->addItem(QStringLiteral("Unused"));
        for (int a = 1; a <= t.NumRankChoices; ++a)
            cboRank[i]->addItem(t.RankChoices.rows[a].second);
        grid->addWidget(cboRank[i], i + 1, 1);
        // The session's current codes, every time the window opens.
        const double v = Val(s_.StratCodes[i + 1]);
        int chosen = -1;
        if (v == 0)
            chosen = 0;
        // Takes the first row whose code is not above the session's. With codes 50, 40 and 30 in
        // rows 1 to 3, both 40 and 45 select row 2. If no row fits, chosen stays -1 and the box
        // shows no selection.
        for (int a = 1; a <= t.NumRankChoices && chosen < 0; ++a)
            if (Val(t.RankChoices.rows[a].first) <= v)
                chosen = a;
        cboRank[i]->setCurrentIndex(chosen);
    }
    auto *frame = new QGroupBox(QStringLiteral("Save these levels as defaults to be used as follows:"), this);
    auto *fl = new QVBoxLayout(frame);
    const QString time = s_.SessionTime == 1 ? QStringLiteral(" afternoon ") : QStringLiteral(" evening ");
    const QString captions[3] = {QStringLiteral("All sessions"), "All " + time + "sessions",
                                 "Just " + FormatDate(s_.SessionDate, "dddd") + time + "sessions"};
    for (int i = 0; i < 3; ++i) {
        optDefault[i] = new QRadioButton(captions[i], frame);
        optDefault[i]->setObjectName(QStringLiteral("optDefault(%1)").arg(i));
        fl->addWidget(optDefault[i]);
    }
    optDefault[0]->setChecked(true);
    auto *save = new QPushButton(QStringLiteral("Save"), frame);
    save->setObjectName("cmdSave");
    fl->addWidget(save);
    outer->addWidget(frame);
    auto *buttons = new QHBoxLayout;
    auto *back = new QPushButton(QStringLiteral("< Back"), this);
    back->setObjectName("cmdCancel");
    auto *next = new QPushButton(QStringLiteral("Next >"), this);
    next->setObjectName("cmdOK");
    buttons->addWidget(back);
    buttons->addWidget(next);
    outer->addLayout(buttons);
    // Otherwise Enter in the dialog would press one of these buttons.
    for (auto *b : {save, back, next})
        b->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(back, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(next, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

// Checks the chosen levels and, when they are in order, stores them in the session. False has two
// meanings, which callers tell apart by Stratified: still set, the choice has to be corrected;
// cleared, the user agreed to go on without stratification and the codes are "0".
bool StratLevelsWindow::GetStratLevels()
{
    if (cboRank[0]->currentIndex() == 0) {
        if (App().prompter->message("You have only one stratification level.\r\n\r\nDo you want to proceed without "
                                    "stratification?",
                                    Buttons::YesNo) == Answer::Yes) {
            s_.Stratified = 0;
            for (int c = 1; c <= 3; ++c)
                s_.StratCodes[c] = QStringLiteral("0");
        }
        return false;
    }
    // A and B are in use once the first box has a rank; C and D add one each, giving 2 to 4
    // strata.
    int n = 2;
    for (int i = 1; i <= 2; ++i) {
        if (cboRank[i]->currentIndex() > 0) {
            ++n;
            // Lower ranks stand nearer the top of the list, so the line numbers must fall from B
            // to D: 5, 3, 1 passes, while 5, 5 is refused.
            if (cboRank[i]->currentIndex() >= cboRank[i - 1]->currentIndex()) {
                App().prompter->message(QString("Level %1 must be lower rank than level %2")
                                            .arg(QChar('B' + i))
                                            .arg(QChar('A' + i)));
                return false;
            }
        } else if (i == 1 && cboRank[2]->currentIndex() > 0) {
            // "Unused" for C with a rank for D: D is then out of order.
            App().prompter->message(QStringLiteral("Level D must be lower rank than level C"));
            return false;
        }
    }
    const auto &t = TheEbuTables();
    // Reached after the order checks have passed, so a refused choice leaves the session's levels
    // as they were. Clearing the codes first stops an old level D from surviving when fewer strata
    // are chosen.
    s_.NumStrata = n;
    s_.StratCodes = {};
    for (int c = 1; c <= n - 1; ++c) {
        const int a = cboRank[c - 1]->currentIndex();
        s_.StratCodes[c] = a >= 1 && a <= t.NumRankChoices ? t.RankChoices.rows[a].first : QString();
    }
    return true;
}

// The window stays open for a choice that needs correcting and closes when stratification is
// declined. This depends on Stratified being set when the window opens; otherwise a refused choice
// would pass for a declined one.
void StratLevelsWindow::cmdOK_Click()
{
    if (!GetStratLevels()) {
        if (s_.Stratified)
            return;
    } else if (s_.CurSection >= 0 && s_.CurSection < 27) {
        s_.SectionStratified[s_.CurSection] = 0;  // stratified again with the new levels
    }
    taken_ = true;
    accept();
}

// The levels go into the session before the confirmation is asked, so answering Cancel there skips
// the defaults but keeps the levels. Declining stratification still goes on, and then "0" codes
// are what is saved.
void StratLevelsWindow::cmdSave_Click()
{
    if (!GetStratLevels() && s_.Stratified)
        return;
    int choice = 0;
    for (int i = 0; i < 3; ++i)
        if (optDefault[i]->isChecked()) {
            choice = i;
            break;
        }
    if (App().prompter->message("Confirm that you wish to set these levels as defaults for\r\n" +
                                    optDefault[choice]->text(),
                                Buttons::OKCancel) == Answer::Cancel)
        return;
    // The same time and weekday numbering as in LoadDefaultStratCodes, which reads these defaults
    // back.
    const int time = s_.SessionTime == 1 ? 1 : 2;
    const int day = SundayWeekday(s_.SessionDate);
    // Every default in one write: all of them are kept, or (told once) none.
    QList<QPair<int, int>> times;  // (time of day, weekday)
    QList<SettingValue> defaults;
    for (int t = 1; t <= 2; ++t)
        for (int d = 1; d <= 7; ++d) {
            // The two tests narrow the range in turn: choice 0 keeps 2 x 7 slots (42 settings),
            // choice 1 keeps 7 slots (21), and choice 2 keeps one (3).
            if (choice >= 1 && t != time)
                continue;
            if (choice == 2 && d != day)
                continue;
            times.append({t, d});
            // The setting's name is built from the three indexes: evening (2), Sunday (1), level 3
            // gives StratDef213.
            for (int n = 1; n <= 3; ++n)
                defaults.append({"P2P", QStringLiteral("StratDef%1%2%3").arg(t).arg(d).arg(n), s_.StratCodes[n]});
        }
    // The options in memory are changed after the write has succeeded, so they do not get ahead of
    // the stored ones.
    if (!SaveSettings(defaults, objectName(), __LINE__))
        return;
    for (const auto &[t, d] : times)
        for (int n = 1; n <= 3; ++n)
            Options().StratDef[t][d][n] = s_.StratCodes[n];
}

void StratLevelsWindow::cmdCancel_Click()
{
    reject();
}

// Back, Escape and the title bar's close button all end here; taken_ keeps a window already
// accepted from being reported as cancelled.
void StratLevelsWindow::reject()
{
    if (!taken_)
        s_.Cancelled = -1;
    QDialog::reject();
}

// ---- categories ----

StratCategoriesWindow::StratCategoriesWindow(SessionState &s, QWidget *parent) : QDialog(parent), s_(s)
{
    // Builds one row per queued player. Box i - 1 in txtHand belongs to PlayerListIndex[i], and
    // cmdOK_Click depends on that pairing to write the letters back.
    setObjectName("frmStratCat");
    QString caption = "Players' Stratification " + s_.SessionTitle + " " + FormatDate(s_.SessionDate, "dd/mm/yy");
    if (s_.NumSections > 1 && s_.CurSection >= 0 && s_.CurSection < int(s_.SectionName.size()))
        caption += " - " + SectionTitle(s_.SectionName[s_.CurSection]);
    setWindowTitle(caption);
    auto *outer = new QHBoxLayout(this);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName("Picture1");
    scroll->setWidgetResizable(true);
    auto *frame = new QGroupBox(QStringLiteral("Players' stratification"));
    frame->setObjectName("Frame1");
    auto *grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("Pair")), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Name")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Level")), 0, 2);
    // The rows are built afresh from the hand-over list and the players'
    // strata as they are now.
    for (int i = 1; i <= s_.PlayerListCount && i < s_.PlayerListIndex.size(); ++i) {
        const int p = s_.PlayerListIndex[i];
        // Rows above NumPairs hold the second player of a pair. With 12 pairs at 6 tables, row 20
        // is pair 8, shown as "EW2" when there are two winners.
        const int n = p > s_.NumPairs ? p - s_.NumPairs : p;
        QString label = QString::number(n);
        if (s_.Winners == 2)
            label = n > s_.NumTables ? "EW" + QString::number(n - s_.NumTables) : "NS" + QString::number(n);
        auto *pair = new QLabel(label);
        pair->setObjectName(QStringLiteral("lblPair(%1)").arg(i - 1));
        auto *name = new QLabel(s_.PlayerNames.inRange(p, 1) ? s_.PlayerNames(p, 1).toText() : QString());
        name->setObjectName(QStringLiteral("lblName(%1)").arg(i - 1));
        auto *box = new QLineEdit(QString(StratumLetter(s_.PlayerStratum.inRange(p) ? s_.PlayerStratum(p) : 0)));
        box->setObjectName(QStringLiteral("txtHand(%1)").arg(i - 1));
        box->setAlignment(Qt::AlignCenter);
        box->setMaxLength(1);
        box->installEventFilter(this);
        grid->addWidget(pair, i, 0);
        grid->addWidget(name, i, 1);
        grid->addWidget(box, i, 2);
        txtHand << box;
    }
    grid->setRowStretch(s_.PlayerListCount + 1, 1);
    scroll->setWidget(frame);
    outer->addWidget(scroll, 1);
    auto *buttons = new QVBoxLayout;
    auto *next = new QPushButton(QStringLiteral("Next >"), this);
    next->setObjectName("cmdOK");
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName("cmdCancel");
    // Without focus of their own, the buttons do not pull it out of a box when clicked, so the
    // click does not set off the check made on leaving a box.
    for (auto *b : {next, cancel}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    outer->addLayout(buttons);
    connect(next, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    resize(480, 330);
}

// Wraps round at both ends: with 5 rows, -1 goes to row 4 and 5 goes to row 0. The remainder is
// taken twice because in C++ it is negative for a negative row. The empty case must return first,
// as it would divide by zero.
void StratCategoriesWindow::focusRow(int row)
{
    if (txtHand.isEmpty())
        return;
    const int n = int(txtHand.size());
    txtHand[((row % n) + n) % n]->setFocus();
}

// Tests just that one character is present, since the key handling refuses letters out of range.
// The message turns the number of strata into a letter: 3 + 64 is 67, "C".
bool StratCategoriesWindow::validate(int row)
{
    if (txtHand[row]->text().size() != 1) {
        App().prompter->message("Please enter a category between A and " + QString(QChar(s_.NumStrata + 64)));
        return false;
    }
    return true;
}

bool StratCategoriesWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The cast pointer is used for comparison alone, so other watched objects simply are not found
    // and take the default path.
    const int row = int(txtHand.indexOf(static_cast<QLineEdit *>(watched)));
    if (row < 0)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        QTimer::singleShot(0, txtHand[row], &QLineEdit::selectAll);
    } else if (event->type() == QEvent::FocusOut) {
        // Closing the window also takes the focus from a box; the two guards keep that from
        // raising the message. The focus is given back after the event, as it is still moving
        // here.
        if (!closedByButton_ && isVisible() && !validate(row))
            QTimer::singleShot(0, txtHand[row], [box = txtHand[row]] { box->setFocus(); });
    } else if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Up) {
            focusRow(row - 1);
            return true;
        }
        if (key->key() == Qt::Key_Down) {
            focusRow(row + 1);
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // An empty box holds the focus; a filled one passes it to the next row, and the last
            // row passes it to the first.
            if (validate(row))
                focusRow(row + 1);
            return true;
        }
        // Left to the box itself, which may then be empty until validate catches it.
        if (key->key() == Qt::Key_Backspace)
            return false;
        const QString text = key->text().toUpper();
        // The letter replaces the content, so a filled box needs no clearing despite its length
        // limit of 1. With 3 strata, "c" becomes "C" and is taken, while "D" is refused.
        if (text.size() == 1 && text[0] >= 'A' && text[0].unicode() < 'A' + s_.NumStrata) {
            txtHand[row]->setText(text);
            return true;
        }
        if (!text.isEmpty() || key->key() < Qt::Key_Escape)
            App().prompter->beep();
        // Keys that carry text are swallowed here, while those without, such as Left and Right, go
        // on to the box.
        return !text.isEmpty();
    }
    return QDialog::eventFilter(watched, event);
}

// Turns the letters back into strata, A being 0; an empty box leaves its player's stratum alone.
// The pair strata are then worked out again, because those made before the window opened rest on
// the old values.
void StratCategoriesWindow::cmdOK_Click()
{
    for (int i = 1; i <= s_.PlayerListCount && i <= txtHand.size(); ++i) {
        const QString letter = txtHand[i - 1]->text();
        if (letter.size() == 1 && s_.PlayerStratum.inRange(s_.PlayerListIndex[i]))
            s_.PlayerStratum(s_.PlayerListIndex[i]) = letter[0].unicode() - 'A';
    }
    SetPairStrata(s_);
    // Set before accept hides the window, so that losing the focus no longer triggers a check.
    closedByButton_ = true;
    accept();
}

void StratCategoriesWindow::cmdCancel_Click()
{
    reject();
}

// The -1 tells StratifyPlayers not to mark the section as stratified. The letters typed so far are
// dropped, as cmdOK_Click alone copies them to the session.
void StratCategoriesWindow::reject()
{
    if (!closedByButton_)
        s_.Cancelled = -1;
    closedByButton_ = true;
    QDialog::reject();
}

// Has to run before StratifyPlayers if unplaced players are to be offered for editing. The
// dialog's result is not passed on, since the session's Cancelled carries it.
void InstallStratWindows()
{
    StratCategoriesHook() = [](SessionState &s) {
        StratCategoriesWindow window(s);
        window.exec();
    };
}
