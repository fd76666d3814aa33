// The road into the traveller: the hook other windows call opens it on the
// current section and opens it again while a section key asks for another.
#include "activewindow.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "setup/setuphooks.h"
#include "testapp.h"
#include "travellerfixture.h"
#include "traveller/ui/travellerwindow.h"

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

void InstallTravellerHooks();

namespace {

TEST(TravellerHooks, SectionKeyReopensOnTheOtherSection)
{
    TestApp app;
    SessionState s;
    MakeMitchell(s);
    s.NumSections = 2;
    s.SectionName[1] = "red";
    s.SectionName[2] = "blue";
    s.CurSection = 2;
    BuildResultsFileName(s);
    SaveResultsFile(s);
    s.CurSection = 1;
    BuildResultsFileName(s);
    App().session = &s;
    InstallTravellerHooks();
    ASSERT_TRUE(TheSetupHooks().openTraveller);

    QStringList captions;
    QStringList sections;
    int opened = 0;
    // Each time the traveller shows, note it and leave: first by F2, then by "< Close".
    std::function<void()> drive = [&] {
        auto *w = qobject_cast<TravellerWindow *>(QApplication::activeModalWidget());
        if (!w) {
            QTimer::singleShot(10, drive);
            return;
        }
        ++opened;
        captions << w->windowTitle();
        sections << w->findChild<QGroupBox *>("fraBlank")->title();
        if (opened == 1) {
            EXPECT_TRUE(ShowActive(w));
            w->txtBoard->setFocus();
            w->CheckFKeys(Qt::Key_F2);
            QTimer::singleShot(10, drive);
        } else {
            w->cmdCancel->click();
        }
    };
    QTimer::singleShot(10, drive);
    TheSetupHooks().openTraveller(nullptr);

    EXPECT_EQ(opened, 2);
    EXPECT_EQ(sections, QStringList({"red section", "blue section"}));
    EXPECT_EQ(captions.value(0), "Club pairs 14/12/26");
    EXPECT_EQ(s.CurSection, 2);
    EXPECT_EQ(s.SwitchSection, 0);
    TheSetupHooks().openTraveller = nullptr;
}

} // namespace
