// Driving modal windows in tests: each step waits until its window is the
// active modal one, then acts (clicks that block in the next window's own
// event loop are set up before they are made).
#pragma once

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

// Runs `act` once `ready` holds, looking every 20 ms (for up to 20 s).
inline void When(std::function<bool()> ready, std::function<void()> act, int tries = 1000)
{
    QTimer::singleShot(20, [ready, act, tries] {
        if (ready())
            act();
        else if (tries > 0)
            When(ready, act, tries - 1);
        else
            ADD_FAILURE() << "a window never came up; the modal window is "
                          << (QApplication::activeModalWidget()
                                  ? QApplication::activeModalWidget()->objectName().toStdString()
                                  : std::string("none"));
    });
}

template <typename T>
T *Modal()
{
    return qobject_cast<T *>(QApplication::activeModalWidget());
}

// The modal window named `name`, or null.
inline QWidget *ModalNamed(const char *name)
{
    QWidget *w = QApplication::activeModalWidget();
    return w && w->objectName() == QLatin1String(name) ? w : nullptr;
}

inline void TypeInto(QWidget *w, const QString &text)
{
    if (w)
        QTest::keyClicks(w, text);
}

inline void PressEnter(QWidget *w)
{
    if (w)
        QTest::keyClick(w, Qt::Key_Return);
}
