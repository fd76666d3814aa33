// The 3-table Howell evening of 15/12 that the handicap and score-tool tests
// play, and the traveller's "Results" as a user runs it: the handicaps
// window answered when it asks, the results window's grid read as shown.
#pragma once

#include "members/ui/sessionhandicapswindow.h"
#include "printfixture.h"
#include "results/ui/resultswindow.h"
#include "setup/commitmovement.h"
#include "setup/movementchoice.h"
#include "traveller/travelupdate.h"
#include "traveller/ui/travellerwindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <functional>
#include <map>

// North-South's score at tables 1 to 3 of each of the 24 boards. As played,
// pair 4 makes 66.67 %, pair 1 58.33, pairs 5 and 6 50 each, pair 3 45.83
// and pair 2 29.17.
inline const int kEveningScores[24][3] = {
    {-50, 420, 110}, {420, -50, 110}, {-50, 420, 110}, {110, 420, -50}, {420, 110, -50}, {420, 110, -50},
    {420, -50, 110}, {420, 110, -50}, {-50, 420, 110}, {110, -50, 420}, {110, -50, 420}, {420, -50, 110},
    {420, -50, 110}, {420, 110, -50}, {-50, 420, 110}, {110, -50, 420}, {110, -50, 420}, {110, -50, 420},
    {-50, 110, 420}, {110, -50, 420}, {-50, 420, 110}, {420, -50, 110}, {420, -50, 110}, {420, -50, 110},
};
// Each pair's two players' handicaps as the director types them.
inline const char *kEveningHandicaps[7][2] = {{}, {"0.5", "0.5"}, {"-1.5", "-1.45"}, {"-0.36", "0"},
                                              {"2.5", "1"},  {"4", "0.78"},   {"0.78", "0"}};

// Types the evening's handicaps into the handicaps window and takes them.
inline void TypeEveningHandicaps(SessionHandicapsWindow &h)
{
    for (int p = 1; p <= 6; ++p)
        for (int k = 0; k < 2; ++k)
            h.findChild<QLineEdit *>(QString("txtHand(%1)").arg(2 * (p - 1) + k))->setText(kEveningHandicaps[p][k]);
    h.cmdOK->click();
}

// Each listed pair's row of the results window's grid, by column heading.
using ResultsGridRows = std::map<int, QMap<QString, QString>>;

// Clicks the traveller's "Results": `answer` deals with the handicaps window
// each time it asks; the results window's grid is read, then it is closed.
inline ResultsGridRows ResultsThroughTheTraveller(SessionState &s,
                                                  const std::function<void(SessionHandicapsWindow &)> &answer)
{
    ResultsGridRows shown;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget *front = QApplication::activeModalWidget();
        if (auto *h = qobject_cast<SessionHandicapsWindow *>(front)) {
            answer(*h);
        } else if (auto *r = qobject_cast<ResultsWindow *>(front)) {
            const auto *flex = r->findChild<QTableWidget *>("Flex");
            QStringList headings;
            for (int c = 0; c < flex->columnCount(); ++c)
                headings << flex->horizontalHeaderItem(c)->text();
            const int pairColumn = int(headings.indexOf("Pair"));
            for (int row = 0; row < flex->rowCount(); ++row) {
                bool isPair = false;
                const int pair = flex->item(row, pairColumn)->text().toInt(&isPair);
                if (!isPair)
                    continue;
                for (int c = 0; c < flex->columnCount(); ++c)
                    if (const QTableWidgetItem *cell = flex->item(row, c))
                        shown[pair][headings[c]] = cell->text();
            }
            r->findChild<QPushButton *>("cmdCancel")->click();
        }
    });
    watch.start(10);
    {
        TravellerWindow traveller(s);
        traveller.show();
        traveller.findChild<QPushButton *>("cmdPrint")->click();
    }
    watch.stop();
    return shown;
}

class HandicapEveningTest : public PrintTest {
protected:
    // The evening set up as "Next >" sets it up for a club whose "Always
    // assume a handicap event" is `handicapped`, every result typed (the row
    // `skipped` of board 1 left unplayed).
    void makeEvening(bool handicapped, const QString &title, int skipped = 0)
    {
        ASSERT_TRUE(store->write("Names", "Handicap", handicapped ? "-1" : "0"));
        Options().AssumeHandicap = handicapped ? -1 : 0;
        Seed("HOWELL06.CTH");
        s.SessionDate = QDate(2026, 12, 15);
        ChooseMovement(s, "HOWELL06.CTH", Options());
        app.prompter.answer(Answer::Yes);
        app.prompter.answer(Answer::Yes);
        ASSERT_EQ(CommitMovement(s, 1), CommitResult::Committed);
        app.prompter.clear();
        s.Handicapped = Options().AssumeHandicap;
        s.SessionTitle = title;
        ASSERT_EQ(s.NumPairs, 6);
        ASSERT_EQ(s.NumBoards, 24);
        ASSERT_EQ(s.TravRows, 3);
        for (int p = 1; p <= 6; ++p) {
            s.PlayerNames(p, 1) = Value(QString("North %1").arg(p));
            s.PlayerNames(p + 6, 1) = Value(QString("South %1").arg(p));
        }
        for (int b = 1; b <= 24; ++b)
            for (int r = 1; r <= 3; ++r)
                if (b != 1 || r != skipped)
                    StoreRowResult(s, b, r, Value(kEveningScores[b - 1][r - 1]), Value(-kEveningScores[b - 1][r - 1]));
    }
};
