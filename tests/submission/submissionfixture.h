// Sessions played on the shipped movements and scored by the engine, for the
// submission tests: a 3-table Mitchell (pairs) and the two-teams-a-side match.
#pragma once

#include "printqstring.h"
#include "core/settingsstore.h"
#include "core/safefile.h"
#include "core/scoretables.h"
#include "engine/calculate.h"
#include "engine/contractscore.h"
#include "engine/impvp.h"
#include "engine/sessionstate.h"
#include "movements/movementfile.h"
#include "results/resultsdisplay.h"
#include "playedsession.h"
#include "testapp.h"
#include "submission/submissionhooks.h"
#include "submission/usebio.h"

#include <QDir>

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

// Gives the submission tests a scored session inside a working program environment. SetUp builds
// the settings store on the test application's folders, points the App() globals at that store and
// at the played session s, and resets the export and hook globals so that flags set by one test do
// not reach the next. A test then plays and scores a session through PlayedSession and runs an
// export into P2PFolder.
class SubmissionTest : public ::testing::Test, public PlayedSession {
protected:
    SubmissionTest() : PlayedSession(QStringLiteral("submission")) {}
    void SetUp() override
    {
        app.seed("movement");
        app.seed("scores.csv");
        store = std::make_unique<SettingsStore>(app.settingsFolder());
        App().settings = store.get();
        store->chooseSettingsTree(app.dataFolder());
        App().session = &s;
        App().programVersion = "1.0.00";
        ClubOptions &o = store->options;
        o.P2PClubName = "Northfield BC";
        o.P2PClub = "1234";
        o.P2PName = "Jan Scorer";
        o.P2PPhone = "01234 567890";
        o.P2PEmail = "scorer@example.org";
        // The trailing slash matters: paths are made by plain concatenation, as in P2PFolder +
        // "out.xml".
        o.P2PFolder = app.dataFolder() + "/UMS/";
        QDir().mkpath(o.P2PFolder);
        TheUsebio() = UsebioSettings();
        TheUsebio().MPsAwardedFlag = "Y";
        TheUsebio().UMSFilePath = o.P2PFolder + "out.xml";
        TheSubmissionHooks() = SubmissionHooks();
    }
    void TearDown() override
    {
        TheSubmissionHooks() = SubmissionHooks();
        // TearDown runs before the fixture's members are destroyed, so App() lets go of store and
        // s while they still exist.
        App().settings = nullptr;
        App().session = nullptr;
        App().http = nullptr;
    }

    TestApp app;
    std::unique_ptr<SettingsStore> store;
};
