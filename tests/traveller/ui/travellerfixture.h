// A section to type into: a 7-table two-winner Mitchell of 21 boards in
// 7 sets of 3, each table playing each set once (traveller row t is table t).
#pragma once

#include "engine/sessionstate.h"

#include <QLineEdit>
#include <QString>

class TravellerWindow;

void MakeMitchell(SessionState &s, int tables = 7, int boardsPerRound = 3);

// Typing into whatever has the focus, one key at a time, as a scorer does.
void TypeKeys(const QString &keys);
void PressKey(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier);
// The focused box's object name ("" when none).
QString FocusName();

template <typename T = QLineEdit>
T *Child(QObject *w, const QString &name)
{
    return w->findChild<T *>(name);
}
