/*
 * Builds a Mitchell session in memory and sends keystrokes to whichever widget has the focus.
 * MakeMitchell sets the counts first, then dimensions the arrays, then fills the movement and the
 * traveller rows and blanks the scores. The typing helpers share no state but the application's
 * focus, so a window must be active with a widget focused before they have any effect.
 */
#include "travellerfixture.h"

#include "engine/contractscore.h"
#include "engine/resultsfile.h"

#include <QApplication>
#include <QTest>

void MakeMitchell(SessionState &s, int tables, int boardsPerRound)
{
    s.NumTables = tables;
    s.NumPairs = 2 * tables;
    s.NumRounds = tables;
    s.RoundsToPlay = tables;
    s.NumSets = tables;
    s.BoardsPerRound = boardsPerRound;
    s.NumBoards = tables * boardsPerRound;
    s.TravRows = tables;
    s.Winners = 2;
    s.Phantom = 0;
    s.SessionTitle = "Club pairs";
    s.SessionDate = QDate(2026, 12, 14);
    s.MovementDesc = "Mitchell";
    s.ScoreMethod = "Pairs";
    s.T8Captions = {"Teams of 4", "Add then IMP", "Cross-Imp"};
    s.CalcPrompts = 0;
    SetMethodPrecision(s);
    // Takes no sizes, so the counts above must be in s already; the arrays are filled only after
    // it.
    s.DimSessionArrays();
    // North-South stay, East-West move up a table, the boards move down.
    for (int t = 1; t <= tables; ++t)
        for (int r = 1; r <= tables; ++r) {
            // With 7 tables, table 1 plays set 1 in round 1 and set 2 in round 2, which table 2
            // had before. East-West pair 8 sits at table 1 in round 1 and at table 2 in round 2;
            // adding tables keeps t - r from going negative before the remainder.
            const int set = ((t + r - 2) % tables) + 1;
            const int ew = tables + ((t - r + tables) % tables) + 1;
            s.Movement(t, r, 0) = set;
            s.Movement(t, r, 1) = t;
            s.Movement(t, r, 2) = ew;
            for (int k = 1; k <= boardsPerRound; ++k) {
                // Set 2 of 3 boards gives boards 4 to 6.
                const int b = (set - 1) * boardsPerRound + k;
                s.TravPairs(b, t, 0) = r;
                s.TravPairs(b, t, 1) = t;
                s.TravPairs(b, t, 2) = ew;
            }
        }
    // A new session's rows hold no result.
    for (Value &v : s.TravScore.raw())
        v = Value::null();
    BuildResultsFileName(s);
}

static void KeyFor(QChar c, Qt::Key &key, Qt::KeyboardModifiers &mods)
{
    mods = Qt::NoModifier;
    const ushort u = c.unicode();
    if (c.isLetter()) {
        // Both q and Q give Key_Q; only the modifier and the event's text differ.
        key = static_cast<Qt::Key>(Qt::Key_A + (c.toUpper().unicode() - 'A'));
        if (c.isUpper())
            mods = Qt::ShiftModifier;
    } else if (c.isDigit()) {
        key = static_cast<Qt::Key>(Qt::Key_0 + (u - '0'));
    } else {
        key = static_cast<Qt::Key>(u);  // punctuation keys carry their Latin-1 code
    }
}

void TypeKeys(const QString &keys)
{
    for (QChar c : keys) {
        // Looked up afresh for each character, since a key may move the focus; with no focus the
        // rest of the text is dropped.
        QWidget *w = QApplication::focusWidget();
        if (!w)
            return;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        KeyFor(c, key, mods);
        QKeyEvent press(QEvent::KeyPress, key, mods, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, mods, QString(c));
        // The press may have moved the focus or closed the widget, so the release goes to whatever
        // has the focus now, not to w.
        if (QApplication::focusWidget())
            QApplication::sendEvent(QApplication::focusWidget(), &release);
    }
}

void PressKey(Qt::Key key, Qt::KeyboardModifiers mods)
{
    if (QWidget *w = QApplication::focusWidget())
        QTest::keyClick(w, key, mods);
}

QString FocusName()
{
    QWidget *w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}
