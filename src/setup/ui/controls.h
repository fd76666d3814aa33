// Small helpers the set-up dialogs share for building their named controls.
#pragma once

#include <QApplication>
#include <QDate>
#include <QString>
#include <QWidget>

#include <optional>

class QLineEdit;

template <typename T>
T *Named(T *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

// A member of a control array: "name(index)".
inline QString Indexed(const char *name, int index)
{
    return QString::fromLatin1(name) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

// Every dialog takes the main window's icon.
inline void TakeMainIcon(QWidget *dialog, QWidget *parent)
{
    if (parent)
        dialog->setWindowIcon(parent->window()->windowIcon());
    else if (QWidget *main = QApplication::activeWindow())
        dialog->setWindowIcon(main->windowIcon());
}

// The check of a session date box as it is left: a date is shown in full and
// returned; a refused one is told (naming `current`, the date that stays) and
// the box takes the focus back. `checking` keeps a second check from running
// while the message is up.
std::optional<QDate> CheckDateBox(QLineEdit *box, const QDate &current, bool &checking);
