// The whole program for a test that walks a scorer's road: the data folder
// seeded with the shipped movements and scales, the settings under the data
// folder's own name, the session in place and every window wired as start-up
// wires it; the hooks and the club options are put back afterwards.
#pragma once

#include "core/settingsstore.h"
#include "engine/sessionstate.h"
#include "hooksnapshot.h"
#include "testapp.h"

#include <gtest/gtest.h>

void InstallAllHooks();

struct RoadTest : ::testing::Test {
    TestApp app;
    SettingsStore store{app.settingsFolder()};
    SessionState s;
    HookSnapshot saved;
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
        Options() = options;
    }
};
