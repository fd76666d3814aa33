// End to end: a 7-table Mitchell set up from the main window, results typed,
// the players' names typed in the names window opened by the traveller's
// "Names", the results window's ranking showing them, and the names there
// again when the section is read back from its file.
#include "activewindow.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "hooksnapshot.h"
#include "modalsteps.h"
#include "names/ui/nameswindow.h"
#include "results/ui/resultswindow.h"
#include "setup/ui/choosemovementdialog.h"
#include "shell/ui/mainwindow.h"
#include "core/settingsstore.h"
#include "roadtest.h"
#include "testapp.h"
#include "traveller/ui/travellerwindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Types one key at a time; characters beyond ASCII come as their text only.
void Type(const QString &text)
{
    for (QChar c : text) {
        QWidget *w = QApplication::focusWidget();
        if (!w)
            return;
        if (c.unicode() < 0x80) {
            QTest::keyClick(w, c.toLatin1());
        } else {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
        }
    }
}

void Enter()
{
    if (QWidget *w = QApplication::focusWidget())
        QTest::keyClick(w, Qt::Key_Return);
}

// What is typed for each player row (1..28) and what the box then reads.
QString Typed(int row)
{
    static const QStringList firsts = {"ann", "bob", "cy", "di", "eve", "fay", "gus"};
    if (row == 1)
        return QString::fromUtf16(u"zoë dupré");
    if (row == 16)
        return QStringLiteral("sean o'brien, jr");
    return firsts[(row - 1) % 7] + " smith" + QString(QChar('a' + (row - 1) / 7)) + "x";
}
QString Shown(int row)
{
    if (row == 1)
        return QString::fromUtf16(u"Zoë Dupré");
    if (row == 16)
        return QStringLiteral("Sean O'brien, Jr");
    QString t = Typed(row);
    t[0] = t[0].toUpper();
    t[t.indexOf(' ') + 1] = 'S';
    return t;
}

struct NamesRoad : RoadTest {
    void SetUp() override
    {
        RoadTest::SetUp();
        Options().PrefBoards[0] = 18;
        Options().PrefBoards[1] = 26;
        Options().RowCol = -1;
    }

    // Types every player's name, down the pairs by column order.
    void TypeNames(NamesWindow *names)
    {
        ASSERT_TRUE(ShowActive(names));
        names->findChild<QLineEdit *>("txtName(0)")->setFocus();
        for (int p = 1; p <= s.NumPairs; ++p) {
            Type(Typed(p));
            Enter();
            Type(Typed(p + s.NumPairs));
            Enter();
        }
        names->findChild<QPushButton *>("cmdDone")->click();
    }
};

TEST_F(NamesRoad, NamesTypedAppearInTheRankingAndComeBack)
{
    QStringList ranking;
    bool namesOpened = false;
    When([] { return Modal<ChooseMovementDialog>() != nullptr; }, [&] {
        When([] {
            if (QWidget *help = QApplication::activeModalWidget();
                help && help->objectName() == QLatin1String("frmHelp"))
                help->close();
            return Modal<TravellerWindow>() != nullptr;
        }, [&] {
            auto *w = Modal<TravellerWindow>();
            TypeBoards(w, 3);
            When([] { return Modal<NamesWindow>() != nullptr; }, [&] {
                namesOpened = true;
                TypeNames(Modal<NamesWindow>());
            });
            w->findChild<QPushButton *>("cmdNames")->click();
            // With rounds not all played the rounds check asks first: go on.
            When([] {
                QWidget *m = QApplication::activeModalWidget();
                return m && (m->objectName() == QLatin1String("frmRounds") || Modal<ResultsWindow>());
            }, [] {
                QWidget *m = QApplication::activeModalWidget();
                if (m->objectName() == QLatin1String("frmRounds"))
                    m->findChild<QPushButton *>("cmdYes")->click();
            });
            When([] { return Modal<ResultsWindow>() != nullptr; }, [&] {
                auto *flex = Modal<ResultsWindow>()->findChild<QTableWidget *>("Flex");
                for (int r = 0; r < flex->rowCount(); ++r)
                    for (int c = 0; c < flex->columnCount(); ++c)
                        if (QTableWidgetItem *item = flex->item(r, c))
                            ranking << item->text();
                Modal<ResultsWindow>()->close();
            });
            w->findChild<QPushButton *>("cmdPrint")->click();
            w->findChild<QPushButton *>("cmdCancel")->click();
        });
        Choose("MITCH07.CTM");
    });
    MainWindow main;
    main.load();
    main.cmdNew->click();
    ASSERT_TRUE(namesOpened) << app.prompter.texts().join(" | ").toStdString();
    ASSERT_EQ(s.NumPairs, 14);

    // The ranking shows every pair by its players' names.
    const QString text = ranking.join('\n');
    for (int p = 1; p <= 14; ++p)
        EXPECT_TRUE(text.contains(Shown(p) + " & " + Shown(p + 14))) << Shown(p).toStdString();

    // Reopened from its file, the section has its names.
    SessionState again;
    again.CurSection = s.CurSection;
    again.SessFileStem = s.SessFileStem;
    again.SessFileExt = s.SessFileExt;
    ASSERT_TRUE(LoadResultsFile(again));
    for (int row = 1; row <= 28; ++row)
        EXPECT_EQ(again.PlayerNames(row, 1).toText(), Shown(row)) << row;

    // And the names window shows them.
    App().session = &again;
    again.Movement = s.Movement;
    NamesWindow names(again);
    EXPECT_EQ(names.findChild<QLineEdit *>("txtName(0)")->text(), Shown(1));
    EXPECT_EQ(names.findChild<QLineEdit *>("txtName(15)")->text(), Shown(16));
    EXPECT_EQ(names.findChild<QLineEdit *>("txtName(1)")->text(), Shown(2));
}

}  // namespace
