// What the two-session window tests share: a two-session event of 14
// December on the whole program, a deadline
// that unwinds a road which never ends, and the scorer's keys and clicks on
// the way.
#pragma once

#include "modalscript.h"
#include "names/nameshooks.h"
#include "roadtest.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>

// A two-session event, nothing set up yet.
struct TwoSessionTest : RoadTest {
    ModalScript script;
    QStringList seen;  // what the windows of the road showed, in order
    const QDate date{2026, 12, 14};

    void SetUp() override
    {
        TheNamesHooks() = NamesHooks();
        RoadTest::SetUp();
        Options().Affiliated = 0;
        s.SessionDate = date;
        s.NumSessions = 2;
        s.SessionSetUp = {0, 0, 0};
    }
};

// A list as one line of text, readable in a failure.
inline std::string Line(const QStringList &list)
{
    return list.join(" | ").toStdString();
}

// A road that has not ended in time fails the test and is unwound: every
// modal window left open is closed, innermost first, so the click that
// started the road returns instead of hanging the run.
class Deadline {
public:
    explicit Deadline(const ModalScript &script, int ms = 30000)
    {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this, &script] {
            QWidget *up = QApplication::activeModalWidget();
            ADD_FAILURE() << "the road did not end in time after " << script.handled() << " windows; showing: "
                          << (up ? up->objectName().toStdString() : std::string("no modal window"));
            unwind_.start(10);
        });
        QObject::connect(&unwind_, &QTimer::timeout, [] {
            QWidget *up = QApplication::activeModalWidget();
            if (auto *d = qobject_cast<QDialog *>(up))
                d->done(QDialog::Rejected);
            else if (up)
                up->close();
        });
        timer_.start(ms);
    }
    ~Deadline()
    {
        timer_.stop();
        unwind_.stop();
    }

private:
    QTimer timer_;
    QTimer unwind_;
};

// A click that opens a modal window of its own, made once the step that asks
// for it has returned (the script answers the window it opens).
inline void ClickLater(QPushButton *b)
{
    QTimer::singleShot(0, b, [b] { b->click(); });
}

inline void Type(const QString &text)
{
    for (QChar c : text)
        if (QWidget *w = QApplication::focusWidget())
            QTest::keyClick(w, c.toLatin1());
}

inline void Enter()
{
    if (QWidget *w = QApplication::focusWidget())
        QTest::keyClick(w, Qt::Key_Return);
}
