// The two-session window setting its sessions up through set-up's sections
// dialogs, as start-up wires them: the sections dialog for a session not yet
// set up, then the multiple-sections dialog for a session of several
// sections, where a section is renamed and the sections after the first get
// their movements. What the scorer is told on the way, and what each
// session's files hold afterwards.
#include "activewindow.h"
#include "core/settingsstore.h"
#include "core/ui/ticklistdialog.h"
#include "ebu/ebureference.h"
#include "ebu/stratify.h"
#include "ebu/ui/stratwindows.h"
#include "members/membersfile.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "hooksnapshot.h"
#include "movements/ui/movementhelpwindow.h"
#include "names/nameshooks.h"
#include "names/ui/twosessionwindow.h"
#include "results/ui/resultswindow.h"
#include "setup/ui/choosemovementdialog.h"
#include "setup/ui/multiplesectionsdialog.h"
#include "setup/ui/numberoftablesdialog.h"
#include "setup/ui/sectionsdialog.h"
#include "setup/sections.h"
#include "testapp.h"
#include "traveller/ui/travellerwindow.h"
#include "twosessionsteps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct TwoSessionSections : TwoSessionTest {
    QString file(const QString &name) const { return App().resFolder + "2026/" + name; }

    // A section's file as the program reads it back.
    SessionState stored(int session, int section) const
    {
        SessionState t;
        t.SessionDate = date;
        t.NumSessions = 2;
        t.CurSession = session;
        t.CurSection = section;
        BuildResultsFileName(t);
        EXPECT_TRUE(LoadResultsFile(t)) << session << " " << section;
        return t;
    }

    // frmNew: which numbers of tables are offered, then `tables` chosen.
    void tables(int tables)
    {
        script.on<NumberOfTablesDialog>([this, tables](NumberOfTablesDialog *d) {
            QString offered;
            for (QRadioButton *o : d->optTables)
                if (o->isEnabled())
                    offered = o->text();
            seen << d->windowTitle() << "up to " + offered;
            d->optTables[2 * (tables - 2)]->click();
            ClickLater(d->cmdOK);
        });
    }
    // frmMvmt: the movement file chosen; "Next >" commits the section.
    void movement(const QString &file)
    {
        script.on<ChooseMovementDialog>([this, file](ChooseMovementDialog *d) {
            seen << d->windowTitle();
            for (int i = 0; i < d->lstMvmt->count(); ++i)
                if (d->lstMvmt->item(i)->text().mid(80).compare(file, Qt::CaseInsensitive) == 0)
                    d->lstMvmt->setCurrentRow(i);
            ClickLater(d->cmdOK);
        });
    }
    // The traveller of a new one-winner section: the arrow switch offered
    // is taken as it comes, the traveller is closed unplayed.
    void traveller(bool guidance, std::function<void(TravellerWindow *)> play = {})
    {
        script.on<TickListDialog>([](TickListDialog *d) { d->cmdOK->click(); });
        if (guidance)
            script.on<MovementHelpWindow>([](MovementHelpWindow *d) {
                d->findChild<QPushButton *>("cmdOK")->click();
            });
        script.on<TravellerWindow>([this, play](TravellerWindow *w) {
            seen << w->windowTitle();
            if (play)
                play(w);
            w->findChild<QPushButton *>("cmdCancel")->click();
        });
    }

    void run(QPushButton *click)
    {
        Deadline deadline(script);
        click->click();
        EXPECT_TRUE(script.done()) << Line(seen) << "\nthe scorer was told: " << Line(app.prompter.texts());
    }
};

TEST_F(TwoSessionSections, BackFromTheSectionsDialogLeavesTheSessionNotSetUp)
{
    TwoSessionWindow w(s);
    w.show();
    script.on<SectionsDialog>([this](SectionsDialog *d) {
        seen << d->windowTitle() << d->txtSections->text();
        d->cmdCancel->click();
    });
    run(w.cmdSession[0]);
    EXPECT_EQ(Line(seen), Line({"Sections", "1"}));
    EXPECT_EQ(s.SessionSetUp[1], 0);
    EXPECT_FALSE(w.cmdSession[1]->isEnabled());
    EXPECT_FALSE(w.cmdPrintStart[0]->isEnabled());
    EXPECT_FALSE(QFile::exists(file("1214S1.TMx")));
}

// A quali-final: session 1 of 7 tables; session 2 a primary final of 4
// tables (section 1) and a secondary final of the 3 tables left (section 2,
// renamed), set up from the multiple-sections dialog.
TEST_F(TwoSessionSections, TheFinalsAreSetUpAndRenamedThroughTheSectionsDialogs)
{
    ASSERT_TRUE(TheNamesHooks().showSections);
    ASSERT_TRUE(TheNamesHooks().showMultipleSections);
    TwoSessionWindow w(s);
    w.show();

    // Session 1: one section.
    script.on<SectionsDialog>([](SectionsDialog *d) { ClickLater(d->cmdOK); });
    tables(7);
    movement("MITCH07.CTM");
    traveller(false);
    run(w.cmdSession[0]);
    EXPECT_EQ(Line(seen), Line({"Number of Tables", "up to 26", "Choose Movement - First Session",
                                "Pairs Competition (session 1) 14/12/26"}));
    ASSERT_EQ(s.SessionSetUp[1], -1);
    EXPECT_TRUE(app.prompter.texts().filter("section 1").isEmpty()) << Line(app.prompter.texts());

    w.chkQualiFinal->click();
    ASSERT_EQ(s.QualiFinal, -1);

    // A combined-sections file of session 2 left from an earlier set-up of
    // the date goes; session 1's files are not touched.
    {
        QFile left(file("1214S0.TW2"));
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
        left.write("left from earlier\r\n");
    }

    // Session 2: one section is refused in a quali-final; two go on.
    seen.clear();
    app.prompter.clear();
    script.on<SectionsDialog>([this](SectionsDialog *d) {
        d->txtSections->setText("1");
        d->cmdOK->click();
        seen << QString::number(s.NumSections);
        d->txtSections->setText("2");
        ClickLater(d->cmdOK);
    });
    tables(4);
    movement("MITCH04S.CTM");
    script.on<MultipleSectionsDialog>([this](MultipleSectionsDialog *d) {
        seen << d->windowTitle();
        for (int i = 0; i < d->lstSection->count(); ++i)
            seen << d->lstSection->item(i)->text();
        seen << d->lblSection->text() << (d->cmdCombine->isVisible() ? "Combine" : "no Combine");
        // The second section: no movement yet; renamed as the scorer leaves
        // its name box.
        d->lstSection->setCurrentRow(1);
        seen << d->lblSection->text();
        d->txtSectName->setFocus();
        d->txtSectName->selectAll();
        Type("Plate");
        d->lstSection->setFocus();
        seen << d->lstSection->item(1)->text();
        ClickLater(d->cmdSection);
    });
    tables(3);
    movement("MITCH03.CTM");
    traveller(true);  // a section set up here opens as a new session
    script.on<MultipleSectionsDialog>([this](MultipleSectionsDialog *d) {
        seen << d->lblSection->text();
        d->cmdCancel->click();
    });
    run(w.cmdSession[1]);

    // Before set-up's own questions on the boards of each section.
    EXPECT_EQ(Line(app.prompter.texts().mid(0, 3)),
              Line({"The first section must be the Primary Final\nThe other section(s) are the Secondary Final\n\n"
                    "I.e. you must have at least 2 sections in total",
                    "The number of sections must be between 2 and 26",
                    "You will now be asked to set up details for section 1\r\n\r\nThis section MUST be the Primary Final"}));
    EXPECT_EQ(Line(seen),
              Line({"1",  // the refused count changed nothing
                    "Number of Tables - red section.", "up to 7", "Choose Movement - Second Session",
                    "Multiple Sections - Session 2", "red", "blue", "4 tables\nMitchell  4 tables with skip",
                    "no Combine", "Movement not yet entered", "Plate", "Number of Tables - Plate section.",
                    "up to 3", "Choose Movement - Second Session", "Pairs Competition (session 2) 14/12/26",
                    "3 tables\nMitchell  3 tables"}));
    EXPECT_EQ(s.SessionSetUp[2], -1);

    // The files: session 2's sections under their own extension, section
    // 1's file carrying the count and the new name; session 1's still its own.
    const SessionState primary = stored(2, 1);
    EXPECT_EQ(primary.NumSections, 2);
    EXPECT_EQ(primary.SectionName[1], "red");
    EXPECT_EQ(primary.SectionName[2], "Plate");
    EXPECT_EQ(primary.NumTables, 4);
    const SessionState plate = stored(2, 2);
    EXPECT_EQ(plate.NumTables, 3);
    EXPECT_EQ(plate.MovementDesc, "Mitchell  3 tables");
    const SessionState first = stored(1, 1);
    EXPECT_EQ(first.NumSections, 1);
    EXPECT_EQ(first.NumTables, 7);
    EXPECT_TRUE(QFile::exists(file("1214S1.TW2")));
    EXPECT_TRUE(QFile::exists(file("1214S2.TW2")));
    EXPECT_FALSE(QFile::exists(file("1214S2.TMx")));
    EXPECT_FALSE(QFile::exists(file("1214S0.TW2")));
    EXPECT_EQ(Line(QDir(App().resFolder + "2026").entryList({"*.TMx"}, QDir::Files)), Line({"1214S1.TMx"}));
    // A quali-final is not combined from the two-session window.
    EXPECT_FALSE(w.cmdCombine->isVisible());

    // "Delete Session 2" lists exactly those two files.
    w.cmdDelete->click();
    QStringList listed;
    for (int i = 0; i < w.lstDelete->count(); ++i)
        listed << w.lstDelete->item(i)->text();
    listed.sort();
    EXPECT_EQ(Line(listed), Line({"1214S1.TW2", "1214S2.TW2"}));
    w.cmdDelCancel->click();

    // Session 2 again: straight to its sections, as they were left.
    seen.clear();
    script.on<MultipleSectionsDialog>([this](MultipleSectionsDialog *d) {
        for (int i = 0; i < d->lstSection->count(); ++i)
            seen << d->lstSection->item(i)->text();
        d->cmdCancel->click();
    });
    run(w.cmdSession[1]);
    EXPECT_EQ(Line(seen), Line({"red", "Plate"}));
}

// Session 1 of two sections (3 and 4 tables), its sections combined; session
// 2 is then offered the tables of both, and nothing of session 2 touches
// session 1's files, its combined-sections file included.
TEST_F(TwoSessionSections, SessionTwoIsOfferedTheTablesOfAllOfSessionOnesSections)
{
    TwoSessionWindow w(s);
    w.show();

    script.on<SectionsDialog>([](SectionsDialog *d) {
        d->txtSections->setText("2");
        ClickLater(d->cmdOK);
    });
    tables(3);
    movement("MITCH03.CTM");
    script.on<MultipleSectionsDialog>([this](MultipleSectionsDialog *d) {
        seen << d->windowTitle();
        d->lstSection->setCurrentRow(1);
        ClickLater(d->cmdSection);
    });
    tables(4);
    movement("MITCH04S.CTM");
    // The blue section's first board is typed: a part score everywhere.
    traveller(true, [](TravellerWindow *w) {
        ASSERT_TRUE(ShowActive(w));
        auto *board = w->findChild<QLineEdit *>("txtBoard");
        board->setFocus();
        Type("1");
        Enter();
        while (QApplication::focusWidget() && QApplication::focusWidget()->objectName().startsWith("txt") &&
               QApplication::focusWidget() != board) {
            if (QApplication::focusWidget()->objectName().startsWith("txtScore")) {
                Type("110");
                Enter();
            } else {
                Type("2s=n");
                Enter();
                Type("s9");
                Enter();
            }
        }
    });
    script.on<MultipleSectionsDialog>([this](MultipleSectionsDialog *d) {
        seen << d->lblCombine->text() << (d->cmdCombine->isEnabled() ? "Combine" : "no Combine");
        ClickLater(d->cmdCombine);
    });
    script.on<ResultsWindow>([this](ResultsWindow *results) {
        seen << results->objectName();
        results->findChild<QPushButton *>("cmdCancel")->click();
    });
    script.on<MultipleSectionsDialog>([](MultipleSectionsDialog *d) { d->cmdCancel->click(); });
    run(w.cmdSession[0]);
    EXPECT_EQ(Line(seen), Line({"Number of Tables - red section.", "up to 26", "Choose Movement - First Session",
                                "Multiple Sections - Session 1", "Number of Tables - blue section.", "up to 26",
                                "Choose Movement - First Session", "Pairs Competition (session 1) 14/12/26",
                                "Combine the results for all sections.\r\nOnly valid for shared or duplicated boards.",
                                "Combine", "frmPrint"}));
    ASSERT_EQ(s.SessionSetUp[1], -1);
    const QStringList sessionOne = {"1214S0.TMx", "1214S1.TMx", "1214S2.TMx"};
    const QDir year(App().resFolder + "2026");
    ASSERT_EQ(Line(year.entryList({"*.TMx"}, QDir::Files, QDir::Name)), Line(sessionOne));
    // Section 1's file is saved again with the event's options by every
    // command of the two-session window; the others stay as they are.
    auto bytes = [&year](const QString &name) {
        QFile f(year.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray combined = bytes("1214S0.TMx"), blue = bytes("1214S2.TMx");

    // Session 2: up to the 7 tables of both sections.
    seen.clear();
    script.on<SectionsDialog>([](SectionsDialog *d) { ClickLater(d->cmdOK); });
    tables(7);
    movement("MITCH07.CTM");
    traveller(false);
    run(w.cmdSession[1]);
    EXPECT_EQ(Line(seen), Line({"Number of Tables", "up to 7", "Choose Movement - Second Session",
                                "Pairs Competition (session 2) 14/12/26"}));
    EXPECT_EQ(s.SessionSetUp[2], -1);
    EXPECT_EQ(stored(2, 1).NumTables, 7);
    EXPECT_EQ(Line(year.entryList({"*.TMx"}, QDir::Files, QDir::Name)), Line(sessionOne));
    EXPECT_EQ(bytes("1214S0.TMx"), combined);
    EXPECT_EQ(bytes("1214S2.TMx"), blue);
    w.cmdDelete->click();
    ASSERT_EQ(w.lstDelete->count(), 1);
    EXPECT_EQ(w.lstDelete->item(0)->text(), "1214S1.TW2");
    w.cmdDelCancel->click();
}

// A stratified two-session event of an affiliated club: the levels chosen
// when section 1 of session 1 is set up (B below "Master", 50; C and D
// unused) are those of every later section and session, never the club's
// defaults. Each section's pairs are then levelled from the members' ranks
// and the result compared with the levels worked out by hand.
TEST_F(TwoSessionSections, TheLevelsChosenForTheEventAreKeptByEverySectionAndSession)
{
    Options().Affiliated = -1;
    for (int t = 0; t <= 2; ++t)
        for (int d = 0; d <= 7; ++d)
            for (int n = 0; n <= 3; ++n)
                Options().StratDef[t][d][n] = n == 0 ? QString() : QStringLiteral("0");
    {
        QFile codes(App().dataPath("rankcodes.csv"));
        ASSERT_TRUE(codes.open(QIODevice::WriteOnly));
        codes.write("90,Grand Master\r\n50,Master\r\n20,Club Master\r\n");
    }
    const EbuTables ebu = TheEbuTables();
    const MembersTable members = TheMembers();
    auto &choices = TheEbuTables().RankChoices;
    choices.rows = {{"", ""}, {"90", "Grand Master"}, {"50", "Master"}, {"20", "Club Master"}};
    TheEbuTables().NumRankChoices = 3;

    TwoSessionWindow w(s);
    w.show();
    ASSERT_TRUE(w.chkStrat->isVisible());
    w.chkStrat->setChecked(true);
    int levelsShown = 0;
    auto levels = [this, &levelsShown] {
        script.on<StratLevelsWindow>([this, &levelsShown](StratLevelsWindow *d) {
            ++levelsShown;
            auto *b = d->findChild<QComboBox *>("cboRank(0)");
            seen << "levels B " + b->currentText();
            b->setCurrentIndex(b->findText("Master"));
            d->findChild<QPushButton *>("cmdOK")->click();
        });
    };

    // Session 1: red 3 tables, then blue 3 tables.
    script.on<SectionsDialog>([](SectionsDialog *d) {
        d->txtSections->setText("2");
        ClickLater(d->cmdOK);
    });
    tables(3);
    levels();
    movement("MITCH03.CTM");
    script.on<MultipleSectionsDialog>([this](MultipleSectionsDialog *d) {
        d->lstSection->setCurrentRow(1);
        ClickLater(d->cmdSection);
    });
    tables(3);
    movement("MITCH03.CTM");
    traveller(true);
    script.on<MultipleSectionsDialog>([](MultipleSectionsDialog *d) { d->cmdCancel->click(); });
    run(w.cmdSession[0]);
    ASSERT_EQ(s.SessionSetUp[1], -1);
    EXPECT_EQ(levelsShown, 1) << Line(seen);
    EXPECT_EQ(s.NumStrata, 2);
    EXPECT_EQ(s.StratCodes[1], "50");

    // The members' ranks, by pair: red pairs 1, 3 and 5 have a player of
    // rank 50 or better (level A), pairs 2, 4 and 6 none (level B); blue the
    // other way round.
    auto &m = TheMembers();
    m.clear(13, 24);
    m.NumMembers = 24;
    m.MemberNames = QStringList(25);
    const int ranks[6][2] = {{20, 30}, {60, 70}, {60, 40}, {90, 55}, {50, 51}, {51, 51}};
    auto player = [](int section, int pair, int seat) {
        return QStringLiteral("Player %1%2%3").arg(section).arg(pair).arg(seat);
    };
    for (int section = 1; section <= 2; ++section)
        for (int p = 1; p <= 6; ++p)
            for (int seat = 0; seat < 2; ++seat) {
                const int row = (section - 1) * 12 + (p - 1) * 2 + seat + 1;
                const int pairAsRanked = section == 1 ? p : (p % 6) + 1;  // blue: shifted by one
                m.MemberNames[row] = player(section, p, seat);
                m.setCell(10, row, QString::number(ranks[pairAsRanked - 1][seat]));
            }
    const QList<int> byHand[2] = {{0, 1, 0, 1, 0, 1}, {1, 0, 1, 0, 1, 0}};
    StratCategoriesHook() = nullptr;
    for (int section = 1; section <= 2; ++section) {
        ASSERT_TRUE(LoadSection(s, section));
        EXPECT_EQ(s.StratCodes[1], "50") << section;
        for (int p = 1; p <= s.NumPairs; ++p)
            for (int seat = 0; seat < 2; ++seat)
                s.PlayerNames(p + seat * s.NumPairs, 1) = Value(player(section, p, seat));
        StratifyPlayers(s);
        QList<int> strata;
        for (int p = 1; p <= s.NumPairs; ++p)
            strata << s.PairStratum(p);
        EXPECT_EQ(strata, byHand[section - 1]) << section;
        SaveResultsFile(s);
        QFile f(file(QStringLiteral("1214S%1.TMx").arg(section)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().contains("\"Strata\",2,-1,\"50\",\"\",\"\",12")) << section;
    }

    // Session 2: its one section takes the event's levels; the levels
    // window is not shown again.
    seen.clear();
    script.on<SectionsDialog>([](SectionsDialog *d) { ClickLater(d->cmdOK); });
    tables(6);  // a levels window here would stop the road
    movement("MITCH06S.CTM");
    traveller(false);
    run(w.cmdSession[1]);
    EXPECT_EQ(s.SessionSetUp[2], -1);
    EXPECT_EQ(levelsShown, 1) << Line(seen);
    EXPECT_EQ(s.NumStrata, 2);
    EXPECT_EQ(s.StratCodes[1], "50");
    TheEbuTables() = ebu;
    TheMembers() = members;
}

}  // namespace
