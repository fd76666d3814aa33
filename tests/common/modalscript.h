// Answers the modal dialogs a command opens, in order: each step waits for a
// modal dialog of its type and then acts on it (types, clicks a button).
#pragma once

#include "activewindow.h"

#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

class ModalScript : public QObject {
public:
    ModalScript()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start();
    }

    // The next modal dialog of type D gets `act`.
    template <typename D>
    void on(std::function<void(D *)> act)
    {
        steps_.push_back([act](QWidget *w) {
            auto *d = qobject_cast<D *>(w);
            if (!d)
                return false;
            act(d);
            return true;
        });
    }

    bool done() const { return steps_.empty(); }
    int handled() const { return handled_; }

private:
    void poll()
    {
        if (busy_ || steps_.empty())
            return;
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        busy_ = true;
        // A step types and looks at the focus: its dialog is active first
        // (should it never be, the step's own checks of the focus fail).
        QPointer<QWidget> shown(w);
        static_cast<void>(ShowActive(w));
        if (!shown || shown != QApplication::activeModalWidget()) {
            busy_ = false;
            return;
        }
        auto step = steps_.front();
        if (step(w)) {
            steps_.pop_front();
            ++handled_;
        }
        busy_ = false;
    }

    QTimer timer_;
    std::deque<std::function<bool(QWidget *)>> steps_;
    bool busy_ = false;
    int handled_ = 0;
};
