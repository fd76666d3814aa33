// Window tests that look at the focus or type keys first make their window
// the active one and wait until the window system says so: a box only holds
// the application's focus while its window is active, and a window shown a
// moment ago becomes active only when the window system gets round to it,
// later under a slow build or a loaded machine.
#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

// Shows the window of `w` (when hidden), makes it the active window and waits
// for it; false when it never became active.
[[nodiscard]] inline bool ShowActive(QWidget *w, int timeoutMs = 60000)
{
    if (!w)
        return false;
    QWidget *top = w->window();
    if (!top->isVisible())
        top->show();
    top->raise();
    top->activateWindow();
    QApplication::setActiveWindow(top);
    // Activations asked for earlier (a window shown a moment ago) come first;
    // this window's own comes after them and is the one waited for.
    QApplication::processEvents();
    return QTest::qWaitFor(
        [top] {
            return top->isVisible() && top->windowHandle() && top->windowHandle()->isActive() &&
                   QApplication::activeWindow() == top;
        },
        timeoutMs);
}
