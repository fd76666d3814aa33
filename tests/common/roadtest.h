// The whole program for a test that walks a scorer's road: the data folder
// seeded with the shipped movements and scales, the settings under the data
// folder's own name, the session in place and every window wired as start-up
// wires it; the hooks and the club options are put back afterwards.
#pragma once

#include "activewindow.h"
#include "core/settingsstore.h"
#include "engine/sessionstate.h"
#include "hooksnapshot.h"
#include "members/membershooks.h"
#include "setup/ui/choosemovementdialog.h"
#include "submission/submissionhooks.h"
#include "terminals/terminalshooks.h"
#include "testapp.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

void InstallAllHooks();

struct RoadTest : ::testing::Test {
    TestApp app;
    SettingsStore store{app.settingsFolder()};
    SessionState s;
    HookSnapshot saved;
    // The whole program installs these too; they are put back as well.
    MembersHooks members = TheMembersHooks();
    TerminalsHooks terminals = TheTerminalsHooks();
    SubmissionHooks submission = TheSubmissionHooks();
    ClubOptions options = Options();

    void SetUp() override
    {
        app.seed("movement");
        app.seed("scores.csv");
        store.setAppName(SettingsStore::AppNameFor(app.dataFolder()));
        App().settings = &store;
        App().session = &s;
        InstallAllHooks();
    }
    void TearDown() override
    {
        saved.restore();
        TheMembersHooks() = members;
        TheTerminalsHooks() = terminals;
        TheSubmissionHooks() = submission;
        Options() = options;
    }

    // Picks the movement whose file is `file` in the open movement list and
    // goes on with "Next >".
    static void Choose(const QString &file)
    {
        auto *dlg = qobject_cast<ChooseMovementDialog *>(QApplication::activeModalWidget());
        auto *list = dlg->findChild<QListWidget *>("lstMvmt");
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().mid(80).compare(file, Qt::CaseInsensitive) == 0)
                list->setCurrentRow(i);
        dlg->findChild<QPushButton *>("cmdOK")->click();
    }

    // Types a result in every row of the first `boards` boards of the
    // traveller `w`: a contract and a lead, or a score where the row opens on
    // its score box (until a contract has been typed).
    void TypeBoards(QWidget *w, int boards)
    {
        ASSERT_TRUE(ShowActive(w));
        auto typeLine = [](const QString &text) {
            if (QWidget *box = QApplication::focusWidget())
                QTest::keyClicks(box, text);
            if (QWidget *box = QApplication::focusWidget())
                QTest::keyClick(box, Qt::Key_Return);
        };
        const QStringList contracts = {"4s=n", "3n-1e", "4s+1n", "2hx-2w"};
        // Scores possible at any vulnerability: none is refused and left behind
        // in its box for "< Close" or "Results" to refuse again.
        const QStringList scores = {"110", "-140", "170", "100"};
        for (int b = 1; b <= boards; ++b) {
            auto *board = w->findChild<QLineEdit *>("txtBoard");
            board->setFocus();
            board->selectAll();
            typeLine(QString::number(b));
            for (int r = 0; r < s.TravRows; ++r) {
                QWidget *box = QApplication::focusWidget();
                if (box && box->objectName().startsWith("txtScore")) {
                    typeLine(scores[(r + b) % scores.size()]);
                } else {
                    typeLine(contracts[(r + b) % contracts.size()]);
                    typeLine("s9");
                }
            }
        }
    }
};
