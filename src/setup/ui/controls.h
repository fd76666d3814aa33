// Small helpers the set-up dialogs share for building their named controls.
#pragma once

#include <QApplication>
#include <QString>
#include <QWidget>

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
