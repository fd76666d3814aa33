// The movement guidance window shown before scoring starts: a summary of the
// movement, the seating and boards of one round at a time (with relays, the
// sit-out, shared boards and arrow switches marked) and the movement's own
// help text, with the movement sheet and table cards a click away.
#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class SessionState;

// One drawn line of a movement help text, with the colour and size in force.
struct HelpLine {
    QString text;
    QColor colour;
    int pointSize = 16;
};

// The help file of a movement: "<help folder>/<movement file name>", else the
// same name prefixed with "h" (names matched without regard to case). `first`
// and `second` receive the two candidate paths; the result is the file that
// exists, empty when neither does.
QString FindMovementHelpFile(const QString &movementPath, QString *first = nullptr, QString *second = nullptr);
// Colour n (0..15) of the help texts' palette; invalid outside it.
QColor HelpPaletteColour(int n);
// The lines of a help text with its "*C" colour and "*S" size mark-up applied;
// mark-up lines are not drawn.
std::vector<HelpLine> ParseMovementHelp(const QStringList &lines, const QColor &defaultColour);

// The picture area the help text is drawn in.
class HelpTextView : public QWidget {
    Q_OBJECT
public:
    explicit HelpTextView(QWidget *parent = nullptr);
    void setLines(std::vector<HelpLine> lines);
    const std::vector<HelpLine> &lines() const { return lines_; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    std::vector<HelpLine> lines_;
};

class MovementHelpWindow : public QDialog {
    Q_OBJECT
public:
    MovementHelpWindow(SessionState &s, QWidget *parent = nullptr);
    ~MovementHelpWindow() override;

    // Fills every grid row for `round` (1..NumRounds).
    void Display(int round);
    int NextPressed = 0;
    // Sets on a relay after each table (1..NumTables), as worked out at loading.
    std::vector<int> RelaySets;

    QString roundNote;  // kept for the movement sheet between prints

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void done(int result) override;

private:
    void load();
    void AddARow(int row);
    void summary();
    void drawHelpText();
    void stepRound(int delta);
    // Reads the round box; beeps and keeps the focus there when out of range.
    bool applyRound();
    void focusChanged(QWidget *old, QWidget *now);

    SessionState &s_;
    QLineEdit *txtRound_ = nullptr;
    QListWidget *lstDetails_ = nullptr;
    HelpTextView *picture_ = nullptr;
    QWidget *grid_ = nullptr;
    QLabel *headings_[4] = {};
    // Grid rows: table, boards, NS, EW labels of each row.
    std::vector<std::array<QLabel *, 4>> rows_;
    std::vector<int> gridRelays_;  // relay counts the rows were built with
    bool applying_ = false;
};

// The traveller window's "Movement" help: opens the window modally on the
// session in App().
void ShowMovementHelp(QWidget *parent);
