// Sessions played on the shipped movements and scored by the engine, for the
// publishing tests: a 3-table Mitchell (pairs) and the two-teams-a-side match.
#pragma once

#include "printqstring.h"
#include "core/settingsstore.h"
#include "engine/calculate.h"
#include "engine/contractscore.h"
#include "engine/impvp.h"
#include "engine/sessionstate.h"
#include "movements/movementfile.h"
#include "results/resultsdisplay.h"
#include "playedsession.h"
#include "testapp.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

class PublishTest : public ::testing::Test, public PlayedSession {
protected:
    PublishTest() : PlayedSession(QStringLiteral("publish")) {}
    void SetUp() override
    {
        app.seed("movement");
        app.seed("scores.csv");
        store = std::make_unique<SettingsStore>(app.settingsFolder());
        App().settings = store.get();
        store->chooseSettingsTree(app.dataFolder());
        App().session = &s;
    }
    void TearDown() override
    {
        App().settings = nullptr;
        App().session = nullptr;
        App().http = nullptr;
    }

    TestApp app;
    std::unique_ptr<SettingsStore> store;
};
