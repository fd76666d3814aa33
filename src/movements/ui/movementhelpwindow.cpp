// The movement help window.
#include "movements/ui/movementhelpwindow.h"

#include "engine/sessionstate.h"
#include "movements/movementfile.h"
#include "movements/ui/movementsheet.h"
#include "movements/ui/tablecards.h"
#include "core/prompter.h"
#include "core/appcontext.h"
#include "core/codec.h"
#include "core/errorreport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>

#include <cmath>
#include <set>
#include <stdexcept>

namespace {

// Passed with every ReportError call here; the last argument tells the failing step apart: 2 in
// load, 3 in Display, 6 in summary.
const QString Place = QStringLiteral("frmHelp");

// Layout measures are in twips (1/1440 inch); the window works in pixels at 96 dpi.
int Px(int twips) { return static_cast<int>(std::lround(twips / 15.0)); }

const QColor Red(255, 0, 0);
const QColor LightGrey(192, 192, 192);
const QColor PaleYellow(255, 255, 192);
const QColor PaleRed(255, 192, 192);

// Changes one role of the label's own palette and keeps the rest. The colour shows only because
// GridLabel turns on autoFillBackground.
void SetBackground(QLabel *label, const QColor &colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::Window, colour);
    label->setPalette(p);
}

// Makes one framed cell, owned by `parent`; the caller places it. A cell is 41 by 17 pixels, while
// columns step by Px(600) = 40 and rows by Px(235) = 16, so neighbours overlap by one pixel and
// share a single frame line.
QLabel *GridLabel(QWidget *parent, const QString &name, const QColor &background)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::Text));
    label->setPalette(p);
    SetBackground(label, background);
    label->resize(Px(615), Px(255));
    return label;
}

// The number at the start of a text, as far as it reads (blanks skipped, none
// giving 0), rounded to a whole number with halves going to the even one.
int LeadingNumber(const QString &text)
{
    QString t = text.trimmed();
    int end = 0;
    bool digits = false, point = false;
    if (end < t.size() && (t[end] == '+' || t[end] == '-'))
        ++end;
    // Stops at the first character that cannot belong to the number, a second point included:
    // "1.5.2" reads as 1.5 and gives 2, "12 pt" gives 12.
    while (end < t.size()) {
        if (t[end].isDigit())
            digits = true;
        else if (t[end] == '.' && !point)
            point = true;
        else
            break;
        ++end;
    }
    // A lone sign or point has no digits and counts as no number.
    if (!digits)
        return 0;
    double v = t.left(end).toDouble();
    // The bound keeps the cast to int below within range.
    if (!std::isfinite(v) || std::fabs(v) > 1e9)
        return 0;
    return static_cast<int>(std::nearbyint(v));
}

// A file of the folder with that name, matched without regard to case.
QString FileInFolder(const QString &folder, const QString &name)
{
    // A folder that does not exist lists no files, so the result is empty. The path returned
    // carries the spelling found on disk, which may differ in case from `name`.
    QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files);
    for (const QString &n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(n);
    return {};
}

int Abs(int v) { return v < 0 ? -v : v; }

}  // namespace

QColor HelpPaletteColour(int n)
{
    static const QColor palette[16] = {
        {0, 0, 0},     {0, 0, 128},     {0, 128, 0},     {0, 128, 128},   {128, 0, 0},   {128, 0, 128},
        {128, 128, 0}, {192, 192, 192}, {128, 128, 128}, {0, 0, 255},     {0, 255, 0},   {0, 255, 255},
        {255, 0, 0},   {255, 0, 255},   {255, 255, 0},   {255, 255, 255},
    };
    // The default QColor is invalid; ParseMovementHelp tests for that and keeps the colour it had.
    if (n < 0 || n > 15)
        return {};
    return palette[n];
}

// Fills in both candidate paths before any test, so a caller gets them even when the result is
// empty; drawHelpText depends on this. The candidates are spelled as built, while the result has
// the spelling on disk.
QString FindMovementHelpFile(const QString &movementPath, QString *first, QString *second)
{
    const QString name = QFileInfo(movementPath).fileName();
    const QString folder = MovementHelpFolder();
    if (first)
        *first = folder + "/" + name;
    if (second)
        *second = folder + "/h" + name;
    // Without an existing movement file no help is looked for, even if the help folder holds a
    // matching name.
    if (name.isEmpty() || !QFileInfo(movementPath).isFile())
        return {};
    QString found = FileInFolder(folder, name);
    if (found.isEmpty())
        found = FileInFolder(folder, "h" + name);
    return found;
}

// Runs through the lines once, carrying the current colour and size along. A mark-up line changes
// them for the lines after it until the next change; each text line is stored with the values in
// force at that point.
std::vector<HelpLine> ParseMovementHelp(const QStringList &lines, const QColor &defaultColour)
{
    std::vector<HelpLine> out;
    QColor colour = defaultColour;
    int size = 16;
    for (const QString &line : lines) {
        // Any line that starts with an asterisk is consumed, known command or not, so a drawn line
        // cannot begin with one.
        if (line.startsWith('*')) {
            const QChar command = line.size() > 1 ? line[1] : QChar();
            // The number starts at the third character: "*C12" picks palette entry 12, pure red. A
            // missing number reads as 0, which makes "*C" black but leaves the size alone for
            // "*S", as 0 is below the smallest size taken.
            const int n = LeadingNumber(line.mid(2));
            if (command == 'C') {
                QColor c = HelpPaletteColour(n);
                if (c.isValid())
                    colour = c;
            } else if (command == 'S') {
                // Sizes a font cannot take leave the size as it was.
                if (n >= 1 && n <= 400)
                    size = n;
            }
            continue;
        }
        out.push_back({line, colour, size});
    }
    return out;
}

HelpTextView::HelpTextView(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
}

void HelpTextView::setLines(std::vector<HelpLine> lines)
{
    lines_ = std::move(lines);
    update();
}

// Draws the lines from the top down, each as high as its own font. Nothing is wrapped or scrolled,
// so what passes the bottom or right edge is cut off.
void HelpTextView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(16);
    // Measured once at 16 points, so that lines of different sizes share one left edge.
    const int margin = QFontMetrics(font).horizontalAdvance(QStringLiteral("AA"));
    int y = 0;
    for (const HelpLine &line : lines_) {
        font.setPointSize(line.pointSize);
        painter.setFont(font);
        painter.setPen(line.colour);
        QFontMetrics fm(font);
        // drawText takes the baseline, so the ascent is added to the top of the line.
        painter.drawText(margin, y + fm.ascent(), line.text);
        y += fm.height();
        if (y > height())
            break;
    }
}

// Builds the fixed controls and connects them, then calls load to fill them from the session.
// Child widgets belong to the window or to the scroll area, so none is deleted by hand. The
// session is held by reference and must outlive the window.
MovementHelpWindow::MovementHelpWindow(SessionState &s, QWidget *parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Movement Help"));
    setWindowFlags((windowFlags() | Qt::WindowCloseButtonHint) & ~Qt::WindowMinimizeButtonHint &
                   ~Qt::WindowContextHelpButtonHint);
    setFixedSize(Px(11880), Px(8760));
    if (parent)
        setWindowIcon(parent->window()->windowIcon());

    auto *lblRound = new QLabel(QStringLiteral("Round"), this);
    lblRound->setObjectName(QStringLiteral("lblRound"));
    lblRound->move(Px(720), Px(150));
    txtRound_ = new QLineEdit(this);
    txtRound_->setObjectName(QStringLiteral("txtRound"));
    // Two digits at most, so round 99 is the highest that can be entered.
    txtRound_->setMaxLength(2);
    txtRound_->setGeometry(Px(1320), Px(120), Px(375), Px(285));
    // Sends the box's key and focus events through eventFilter first.
    txtRound_->installEventFilter(this);

    const QColor window = QApplication::palette().color(QPalette::Base);
    const char *headingNames[4] = {"lblHTab", "lblHBrd", "lblHNS", "lblHEW"};
    const char *headingTexts[4] = {"Table", "Boards", "NS", "EW"};
    for (int c = 0; c < 4; ++c) {
        headings_[c] = GridLabel(this, headingNames[c], window);
        headings_[c]->setText(headingTexts[c]);
        headings_[c]->move(Px(120 + 600 * c), Px(480));
    }

    // The grid may be longer than the window: it scrolls below the headings.
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("gridArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setGeometry(Px(120) - 1, Px(720), Px(2520) - Px(120) + 18, Px(8040) - Px(720));
    grid_ = new QWidget;
    scroll->setWidget(grid_);
    scroll->setWidgetResizable(false);

    lstDetails_ = new QListWidget(this);
    lstDetails_->setObjectName(QStringLiteral("lstDetails"));
    lstDetails_->setGeometry(Px(2640), Px(120), Px(9015), Px(1815));
    picture_ = new HelpTextView(this);
    picture_->setObjectName(QStringLiteral("Picture1"));
    picture_->setGeometry(Px(2640), Px(2040), Px(9015), Px(6015));

    auto *print = new QPushButton(QStringLiteral("Print Movement"), this);
    print->setObjectName(QStringLiteral("cmdPrintMvmt"));
    print->move(Px(2760), Px(8160));
    // Buttons in a dialog are auto-default, so Enter could press one. It is switched off on all
    // three because Enter in the round box shows the round.
    print->setAutoDefault(false);
    auto *cards = new QPushButton(QStringLiteral("Print Table Cards"), this);
    cards->setObjectName(QStringLiteral("cmdPrintTable"));
    print->resize(print->sizeHint());
    cards->resize(cards->sizeHint());
    // The captions are wider in this font than the buttons' places allow.
    cards->move(std::max(Px(4080), print->x() + print->width() + 6), Px(8160));
    cards->setAutoDefault(false);
    auto *ok = new QPushButton(QStringLiteral("Next >"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->move(Px(10560), Px(8160));
    ok->setAutoDefault(false);

    // NextPressed must be set before accept, since accept runs done, which reads it to tell Next
    // from a cancel.
    connect(ok, &QPushButton::clicked, this, [this] {
        NextPressed = -1;
        accept();
    });
    // roundNote and RelaySets go by reference and printing may rewrite both.
    connect(print, &QPushButton::clicked, this, [this] { PrintMovementCommand(s_, this, roundNote, RelaySets); });
    connect(cards, &QPushButton::clicked, this, [this] { PrintTableCards(s_, this); });
    connect(qApp, &QApplication::focusChanged, this, &MovementHelpWindow::focusChanged);

    // Must come last: it uses the headings, grid, list and picture made above.
    load();
}

// The base destructors move the focus out of the round box; by then the
// window's own handlers must no longer hear of it.
MovementHelpWindow::~MovementHelpWindow()
{
    disconnect(qApp, &QApplication::focusChanged, this, &MovementHelpWindow::focusChanged);
    txtRound_->removeEventFilter(this);
}

// Works out the relays, builds one grid row per table plus one for each table followed by relays,
// and shows round 1. With an unusable movement the grid keeps a single blank row, but the summary
// and help text are still filled in.
void MovementHelpWindow::load()
{
    NextPressed = 0;
    txtRound_->setText(QStringLiteral("1"));
    // A pair table that could not be read has nothing to show round by round.
    const bool usable = s_.NumTables >= 1 && s_.NumRounds >= 1 &&
                        s_.Movement.inRange(s_.NumTables, s_.NumRounds, 2) && !MovementDamaged(s_);
    const int tables = usable ? s_.NumTables : 0;
    // Indexed by table number, so entry 0 is unused; max keeps the size at one or more for a
    // negative table count.
    RelaySets.assign(std::max(s_.NumTables, 0) + 1, 0);
    try {
        // Relays only make sense when the boards move one set a round.
        std::set<int> irregular;
        for (int t = 1; t <= tables; ++t)
            for (int r = 2; r <= s_.NumRounds; ++r) {
                // Column 0 of the movement is the board set. A step down wraps round the sets:
                // with 13 sets, going from 13 to 1 gives -12 + 13 = 1, which is regular.
                int d = s_.Movement(t, r, 0) - s_.Movement(t, r - 1, 0);
                if (d < 0)
                    d += s_.NumSets;
                if (d != 1)
                    irregular.insert(r);
            }
        // Relays are worked out while at most half the rounds are irregular: of 8 rounds, 4 still
        // pass and 5 do not. Otherwise the counts stay 0.
        if (tables > 0 && irregular.size() <= s_.NumRounds / 2.0) {
            // Goes from the last table down, comparing each table's round-1 set with that of the
            // next table; the last table is followed by table 1. With 5 sets and tables 1 to 3
            // holding sets 1, 2 and 4, table 3 gets 1 - 4 + 5 - 1 = 1 relay, table 2 gets 4 - 2 -
            // 1 = 1 and table 1 gets 0. Two neighbours sharing a set give -1, which adds no relay
            // row.
            int following = s_.Movement(1, 1, 0);
            for (int t = tables; t >= 1; --t) {
                int n = following - s_.Movement(t, 1, 0);
                if (n < 0)
                    n += s_.NumSets;
                RelaySets[t] = n - 1;
                following = s_.Movement(t, 1, 0);
            }
        }
    } catch (const std::exception &e) {
        ReportError(Place, 9, QString::fromUtf8(e.what()), 2);
    }
    // Display must step through the rows just as they were built, so it uses this copy; printing
    // can reassign RelaySets.
    gridRelays_ = RelaySets;

    const QColor gridColour = QApplication::palette().color(QPalette::Base);
    rows_.clear();
    rows_.push_back({GridLabel(grid_, "lblTable0", gridColour), GridLabel(grid_, "lblBoards0", gridColour),
                     GridLabel(grid_, "lblNS0", gridColour), GridLabel(grid_, "lblEW0", gridColour)});
    // Row 0 is placed by hand because AddARow takes each new row's position from the row above it.
    for (int c = 0; c < 4; ++c)
        rows_[0][c]->move(Px(600 * c), 0);
    // The index of the last row in use. Table 1 takes the existing row 0, so nothing is added for
    // it. If table 1 has relays, they go to row 1 and table 2 to row 2. Display walks the rows in
    // this same order.
    int counter = -1;
    for (int t = 1; t <= tables; ++t) {
        if (counter >= 0)
            AddARow(counter);
        ++counter;
        if (gridRelays_[t] > 0) {
            AddARow(counter);
            ++counter;
        }
    }
    // The scroll area does not resize its widget, so the grid has to be given its full size or the
    // lower rows could not be reached.
    grid_->resize(Px(2400) + 2, Px(235) * static_cast<int>(rows_.size()) + Px(255));

    if (usable)
        Display(1);
    summary();
    drawHelpText();
}

// Adds row `row` + 1 one step below `row`, which must exist already. The first column takes its
// background from row 0 and the others from the headings.
void MovementHelpWindow::AddARow(int row)
{
    const int n = row + 1;
    std::array<QLabel *, 4> labels{};
    const char *names[4] = {"lblTable", "lblBoards", "lblNS", "lblEW"};
    for (int c = 0; c < 4; ++c) {
        QColor background = c == 0 ? rows_[0][0]->palette().color(QPalette::Window)
                                   : headings_[c]->palette().color(QPalette::Window);
        labels[c] = GridLabel(grid_, QString::fromLatin1(names[c]) + QString::number(n), background);
        labels[c]->move(rows_[row][c]->x(), rows_[row][c]->y() + Px(235));
        labels[c]->show();
    }
    // Grows the list only when needed; an existing entry at that index is replaced.
    if (static_cast<int>(rows_.size()) <= n)
        rows_.resize(n + 1);
    rows_[n] = labels;
}

// Rewrites the texts and colours of the existing rows and creates none. It returns without
// touching the grid when the round lies outside the movement table or the movement is damaged.
void MovementHelpWindow::Display(int round)
{
    if (s_.NumTables < 1 || !s_.Movement.inRange(s_.NumTables, round, 2) || MovementDamaged(s_))
        return;
    try {
        int sitout = 0;
        // Finds the table where the phantom pair sits, 0 if there is none. With two winners the
        // East-West numbers start again at 1 while Phantom counts them after the North-South
        // pairs: at 7 tables, phantom 12 is East-West 5. With one winner the offset is 0. Signs
        // are ignored, as in the numbers shown.
        if (s_.Phantom > 0)
            for (int t = 1; t <= s_.NumTables && !sitout; ++t)
                if (Abs(s_.Movement(t, round, 1)) == s_.Phantom ||
                    (s_.Winners - 1) * s_.NumTables + Abs(s_.Movement(t, round, 2)) == s_.Phantom)
                    sitout = t;
        const bool arrow = s_.RoundArrow.inRange(round) && s_.RoundArrow(round) > 0;
        const int bpr = s_.BoardsPerRound;
        int row = -1;
        for (int t = 1; t <= s_.NumTables; ++t) {
            if (++row >= static_cast<int>(rows_.size()))
                break;
            auto &labels = rows_[row];
            labels[0]->setText(QString::number(t));
            const bool stationary = s_.TableStationary.inRange(t) && s_.TableStationary(t) == 1;
            // In a round with an arrow switch, mode 1 turns every table number red; any other mode
            // only those flagged in TableStationary.
            SetBackground(labels[0], arrow && (stationary || s_.ArrowMode == 1) ? Red : LightGrey);
            const int set = s_.Movement(t, round, 0);
            // Set n covers the n-th block of boards: with 2 boards a round, set 3 is 5-6.
            labels[1]->setText(QString::number(set * bpr - bpr + 1) + "-" + QString::number(set * bpr));
            const int ns = Abs(s_.Movement(t, round, 1));
            const int ew = Abs(s_.Movement(t, round, 2));
            labels[2]->setText(QString::number(ns));
            labels[3]->setText(QString::number(ew));
            // Rows are reused from round to round, so the marks of the round shown before have to
            // be cleared first.
            for (int c = 1; c < 4; ++c)
                SetBackground(labels[c], headings_[c]->palette().color(QPalette::Window));
            // Marks the side where the pair is missing; if it is not North-South it must be
            // East-West, since the table was found by one of the two.
            if (t == sitout)
                SetBackground(ns == s_.Phantom ? labels[2] : labels[3], PaleYellow);
            // Looks for another table with the same set. The sit-out table is passed over because
            // no boards are played there, so sharing with it is no real sharing. At the sit-out
            // table itself, a match means the other table has the boards, and the text becomes
            // "none".
            for (int u = 1; u <= s_.NumTables; ++u) {
                if (u == t || u == sitout || s_.Movement(u, round, 0) != set)
                    continue;
                if (t == sitout)
                    labels[1]->setText(QStringLiteral("none"));
                else
                    SetBackground(labels[1], PaleRed);
                break;
            }
            // The relay row comes straight after its table's row; stepping `row` here keeps the
            // two loops in line with load.
            const int relays = t < static_cast<int>(gridRelays_.size()) ? gridRelays_[t] : 0;
            if (relays > 0 && row + 1 < static_cast<int>(rows_.size())) {
                auto &relay = rows_[++row];
                relay[0]->setText(QString::number(relays) + " relay" + (relays == 1 ? "" : "s"));
                if (s_.NumBoards > 0) {
                    // The last relay board before wrapping. With set 3, 2 relays, 2 boards a round
                    // and 20 boards, p is 10 and the row shows 7-10. With set 10 and 1 relay, p is
                    // 22 and the remainders bring it back to 1-2. Adding NumBoards keeps a
                    // negative remainder in range.
                    const int p = (relays + set) * bpr;
                    const int from = ((p - relays * bpr) % s_.NumBoards + s_.NumBoards) % s_.NumBoards + 1;
                    const int to = ((p - 1) % s_.NumBoards + s_.NumBoards) % s_.NumBoards + 1;
                    relay[1]->setText(QString::number(from) + "-" + QString::number(to));
                }
                relay[2]->clear();
                relay[3]->clear();
            }
        }
    } catch (const std::exception &e) {
        ReportError(Place, 9, QString::fromUtf8(e.what()), 3);
    }
}

// Adds the lines of the details list from session values alone, independent of the round shown. It
// appends without clearing, so it counts on an empty list.
void MovementHelpWindow::summary()
{
    try {
        QString count = QString::number(s_.NumTables);
        // A missing pair leaves one table half full: 7 tables are shown as 6½.
        if (s_.Phantom != 0)
            count = QString::number(s_.NumTables - 1) + QChar(0xBD);
        QString first = count + " tables: " + s_.MovementDesc;
        if (s_.TeamsScoring == 0)
            first += " : " + QString::number(s_.Winners) + " winner" + (s_.Winners == 2 ? "s" : "");
        lstDetails_->addItem(first);
        lstDetails_->addItem(QString::number(s_.NumBoards) + " boards in play");

        // Rounds flagged as not played are taken off before the boards are counted.
        int played = s_.NumRounds;
        for (int r = 1; r <= s_.NumRounds; ++r)
            if (s_.RoundNotPlayed.inRange(r) && s_.RoundNotPlayed(r) != 0)
                --played;
        const int bpr = s_.BoardsPerRound;
        QString rounds = QString::number(played) + " rounds of " + QString::number(bpr) + " boards = " +
                         QString::number(played * bpr) + " boards to be played";
        // A pair that sits out misses one round: 7 rounds of 4 boards are 28 boards, but 24 for
        // such a pair.
        if (s_.Phantom != 0)
            rounds += " (" + QString::number((played - 1) * bpr) + " for sitting out pairs)";
        else
            rounds += " : no sitout";
        lstDetails_->addItem(rounds);

        if (s_.Phantom != 0) {
            QString place;
            // Stops at the first round-1 table holding the phantom, with the same East-West offset
            // for two winners as in Display.
            for (int t = 1; t <= s_.NumTables && place.isEmpty() && s_.Movement.inRange(t, 1, 2); ++t) {
                if (s_.Movement(t, 1, 1) == s_.Phantom)
                    place = QString::number(t) + " North/South";
                else if (s_.Movement(t, 1, 2) + (s_.Winners == 2 ? s_.NumTables : 0) == s_.Phantom)
                    place = QString::number(t) + " East/West";
            }
            if (s_.Winners == 1)
                lstDetails_->addItem("Sitout - no pair " + QString::number(s_.Phantom) +
                                     " (round 1 - no pair at table " + place + ")");
            else
                lstDetails_->addItem("Sitout - no pair at table " + place);
        }

        // The arrow switch line is given for one-winner movements only.
        if (s_.Winners == 1) {
            QStringList switched;
            for (int r = 1; r <= s_.NumRounds; ++r)
                if (s_.RoundArrow.inRange(r) && s_.RoundArrow(r) == 1)
                    switched << QString::number(r);
            if (switched.isEmpty()) {
                lstDetails_->addItem(QStringLiteral("No arrow switch (other than built into the movement)"));
            } else {
                QString line = QStringLiteral("Arrow switch round") + (switched.size() == 1 ? " " : "s ") +
                               switched.join(", ");
                if (s_.ArrowMode == 2)
                    line += " - at " + QString::number(s_.ArrowTables) + " table(s) only";
                lstDetails_->addItem(line);
            }
        }
    } catch (const std::exception &e) {
        ReportError(Place, 9, QString::fromUtf8(e.what()), 6);
    }
}

void MovementHelpWindow::drawHelpText()
{
    QString first, second;
    const QString found = FindMovementHelpFile(s_.MovementPath, &first, &second);
    // The session keeps a path even when no help file exists: the plain name if that file is
    // there, else the one with "h".
    s_.MovementHelpPath = QFileInfo(first).isFile() ? first : second;
    if (found.isEmpty())
        return;
    QFile f(found);
    if (!f.open(QIODevice::ReadOnly))
        return;
    // A help text is a page of text; anything longer is not read.
    const QString text = DecodeText(f.read(256 * 1024));
    QStringList lines = text.split(QStringLiteral("\n"));
    // Splitting at the line feed leaves a carriage return on lines with Windows endings; it must
    // not be drawn.
    for (QString &l : lines)
        if (l.endsWith('\r'))
            l.chop(1);
    // A closing line break yields one empty last entry, which is dropped; blank lines inside the
    // text stay as spacing.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    picture_->setLines(ParseMovementHelp(lines, picture_->palette().color(QPalette::WindowText)));
}

// Moves on or back and wraps at both ends: with 9 rounds, 9 + 1 gives 1 and 1 - 1 gives 9. Text
// without a number counts as 0, so plus goes to round 1 and minus to the last.
void MovementHelpWindow::stepRound(int delta)
{
    int v = LeadingNumber(txtRound_->text()) + delta;
    if (v > s_.NumRounds)
        v = 1;
    if (v < 1)
        v = s_.NumRounds;
    txtRound_->setText(QString::number(v));
    applyRound();
}

// Shows the round in the box, or refuses it and leaves the grid as it was. The whole text must be
// a number here, so an empty box is refused too.
bool MovementHelpWindow::applyRound()
{
    const QString text = txtRound_->text().trimmed();
    bool ok = false;
    const int r = text.toInt(&ok);
    if (!ok || r < 1 || r > s_.NumRounds) {
        App().prompter->beep();
        // Keeps focusChanged from checking the same text again while the focus is being put back.
        applying_ = true;
        txtRound_->setFocus();
        applying_ = false;
        return false;
    }
    Display(r);
    return true;
}

void MovementHelpWindow::focusChanged(QWidget *old, QWidget *now)
{
    // Acts only when the round box is the one losing the focus, and not while the window is hidden
    // or applyRound is returning the focus.
    if (old != txtRound_ || applying_ || !isVisible())
        return;
    // A button can be pressed while the box holds an unusable round, without a beep or the focus
    // being pulled back. A null `now` does not count as a button, so leaving for another program
    // checks the box.
    if (qobject_cast<QAbstractButton *>(now))
        return;
    applyRound();
}

// Returning true swallows the event; false lets the box handle it as usual.
bool MovementHelpWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != txtRound_)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // Queued so that it runs after the click that brought the focus, which would otherwise
        // place the cursor and undo the selection.
        QMetaObject::invokeMethod(txtRound_, &QLineEdit::selectAll, Qt::QueuedConnection);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
    // The equals and underscore keys count as plus and minus, so Shift makes no difference on
    // keyboards that pair them.
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        stepRound(1);
        txtRound_->selectAll();
        return true;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        stepRound(-1);
        txtRound_->selectAll();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        applyRound();
        txtRound_->selectAll();
        return true;
    // Swallowed, so Escape in the round box does not close the window.
    case Qt::Key_Escape:
        return true;
    case Qt::Key_Backspace:
        return false;
    default:
        break;
    }
    const QString text = key->text();
    // Keys without a printable character, such as Tab, arrows and control combinations, pass
    // through; printable ones are limited to digits.
    if (!text.isEmpty() && text[0].isPrint()) {
        // isDigit also accepts digits of other scripts, hence the test for plain ASCII.
        if (text[0].isDigit() && text[0].unicode() < 128)
            return false;
        App().prompter->beep();
        return true;
    }
    return false;
}

// Every way of closing the dialog comes through here. Unless Next set NextPressed, the session is
// marked as cancelled before the dialog ends.
void MovementHelpWindow::done(int result)
{
    if (NextPressed != -1)
        s_.Cancelled = -1;
    QDialog::done(result);
}

void ShowMovementHelp(QWidget *parent)
{
    if (!App().session)
        return;
    // The window lives on the stack and exec blocks until it closes, so the session reference
    // holds for its whole life.
    MovementHelpWindow w(*App().session, parent);
    w.exec();
}
