// The window build's prompter: real message and input boxes, answered here
// by clicking their buttons.
#include "platform/ui/qtprompter.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

// Modal boxes are answered from the thread that opens them: a zero-delay timer is queued first,
// then the call that shows the box blocks in its own event loop, where the timer fires and presses
// a button. Queued after the call, the timer would never get to answer it. Boxes are found by type
// among the visible top-level widgets. The helper writes the box's text through the caller's
// pointer, which must stay valid until the call returns.
static void answerNextBox(QMessageBox::StandardButton which, QString *seenText)
{
    QTimer::singleShot(0, [which, seenText] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                *seenText = box->text();
                box->button(which)->click();
            }
    });
}

TEST(QtPrompter, MessageBoxesGiveTheButtonPressed)
{
    QtPrompter qp;
    Prompter &p = qp;
    struct Case {
        Buttons buttons;
        QMessageBox::StandardButton press;
        Answer answer;
    } cases[] = {
        {Buttons::YesNo, QMessageBox::No, Answer::No},
        {Buttons::YesNoCancel, QMessageBox::Cancel, Answer::Cancel},
        {Buttons::OKCancel, QMessageBox::Ok, Answer::OK},
        {Buttons::OK, QMessageBox::Ok, Answer::OK},
    };
    for (const auto &c : cases) {
        QString seen;
        answerNextBox(c.press, &seen);
        EXPECT_EQ(p.message("Line one\r\nLine two", c.buttons), c.answer);
        // The CRLF passed in has become a single line feed by the time the box holds the text.
        EXPECT_EQ(seen, "Line one\nLine two");
    }
}

// A question whose Yes destroys or shuts down answers No to Enter.
TEST(QtPrompter, DefaultNoQuestionsAnswerNoToEnter)
{
    QtPrompter qp;
    Prompter &p = qp;
    for (Buttons buttons : {Buttons::YesNoDefaultNo, Buttons::YesNoCancelDefaultNo}) {
        // Clicking the default button stands in for pressing Enter.
        QTimer::singleShot(0, [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
                    box->defaultButton()->click();
        });
        // With a Cancel button present the default is still No.
        EXPECT_EQ(p.message("Delete it?", buttons), Answer::No);
    }
}

TEST(QtPrompter, InputBoxGivesTheTextOrNothing)
{
    QtPrompter qp;
    Prompter &p = qp;
    for (bool ok : {true, false}) {
        QTimer::singleShot(0, [ok] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *dlg = qobject_cast<QInputDialog *>(w); dlg && dlg->isVisible()) {
                    // Text is typed in both rounds: accepted, it replaces the default; cancelled,
                    // it must be dropped.
                    dlg->findChild<QLineEdit *>()->setText("Typed");
                    ok ? dlg->accept() : dlg->reject();
                }
        });
        auto answer = p.input("Name?", {}, "default");
        if (ok)
            EXPECT_EQ(answer.value_or(""), "Typed");
        else
            EXPECT_FALSE(answer.has_value());
    }
}
