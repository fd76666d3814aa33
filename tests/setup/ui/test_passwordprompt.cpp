// The generic password prompt.
#include "setup/ui/passwordprompt.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

// Checks the prompt on a dialog shown directly and through AskPassword, which shows it modally and
// returns a single string. Cancel and Escape both give "*" in place of the text, so a caller tells
// them from an empty password by that value alone.
TEST(PasswordPrompt, WhatTheCallerReads)
{
    struct Case {
        const char *typed;
        bool ok;
        const char *result;
    } cases[] = {
        {"", true, ""},          // OK on an empty box is not Cancel
        {"*", true, "*"},        // a typed "*" looks like Cancel
        {"Secret", true, "Secret"},
        {"Secret", false, "*"},
    };
    // A new dialog for each case, so no text or outcome carries over from the one before.
    for (const Case &c : cases) {
        PasswordPrompt dlg;
        dlg.show();
        dlg.findChild<QLineEdit *>("txtPass")->setText(c.typed);
        dlg.findChild<QPushButton *>(c.ok ? "cmdOK" : "cmdCancel")->click();
        EXPECT_EQ(dlg.typedPassword(), QString(c.result)) << c.typed;
    }
}

TEST(PasswordPrompt, BoxTakesTenMaskedCharacters)
{
    PasswordPrompt dlg;
    dlg.show();
    auto *box = dlg.findChild<QLineEdit *>("txtPass");
    // Eleven key presses: the last, "k", is dropped and the first ten stay.
    QTest::keyClicks(box, "abcdefghijk");
    EXPECT_EQ(box->text(), "abcdefghij");
    EXPECT_EQ(box->echoMode(), QLineEdit::Password);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(dlg.typedPassword(), "abcdefghij");
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST(PasswordPrompt, EscapeCancels)
{
    PasswordPrompt dlg;
    dlg.show();
    auto *box = dlg.findChild<QLineEdit *>("txtPass");
    QTest::keyClicks(box, "abc");
    // The "abc" already in the box must not reach the caller.
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(dlg.typedPassword(), "*");
}

TEST(PasswordPrompt, EachShowingStartsFresh)
{
    QString first, second;
    // Starts true, so the last check fails if the second timer's step never reads the label.
    bool confirmShown = true;
    // Queued before the call because AskPassword blocks until the dialog closes; the timer fires
    // inside its event loop.
    QTimer::singleShot(0, [&] {
        auto *dlg = qobject_cast<PasswordPrompt *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dlg);
        EXPECT_TRUE(dlg->lblConfirm->isVisible());
        EXPECT_TRUE(dlg->lblPassMess->isVisible());
        EXPECT_EQ(dlg->lblPassMess->text(), "Enter the terminal options password");
        dlg->txtPass->setText("pw");
        dlg->cmdOK->click();
    });
    first = AskPassword(nullptr, "Enter the terminal options password", "Reenter password to proceed");
    QTimer::singleShot(0, [&] {
        auto *dlg = qobject_cast<PasswordPrompt *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dlg);
        confirmShown = dlg->lblConfirm->isVisible();
        // No caller's message: no empty bordered box either.
        EXPECT_FALSE(dlg->lblPassMess->isVisible());
        // The "pw" of the first showing must be gone.
        EXPECT_TRUE(dlg->txtPass->text().isEmpty());
        dlg->cmdCancel->click();
    });
    second = AskPassword(nullptr, {});
    EXPECT_EQ(first, "pw");
    EXPECT_EQ(second, "*");
    EXPECT_FALSE(confirmShown);
}
