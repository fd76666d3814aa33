// A data folder with movement files, a settings store and a session state
// installed in the application context, for the set-up tests.
#pragma once

#include "engine/sessionstate.h"
#include "core/appcontext.h"
#include "core/settingsstore.h"
#include "testapp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>

class SetupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store = std::make_unique<SettingsStore>(app.settingsFolder());
        store->setAppName("Orv setup test");
        App().settings = store.get();
        App().session = &s;
        Options().TravOption = 2;  // each movement's own traveller style
        Options().PrefBoards[0] = 18;
        Options().PrefBoards[1] = 26;
        Options().TerminalName = "Bridgemate";
        QDir().mkpath(app.dataFolder() + "/movement");
    }

    // Copies fixture movement files (names below tests/data/setup) into the
    // data folder's movement folder.
    void addMovement(const QString &fixture, const QString &as = {})
    {
        const QString from = TestApp::testData("setup/" + fixture);
        const QString to = app.dataFolder() + "/movement/" + (as.isEmpty() ? QFileInfo(from).fileName() : as);
        if (!QFile::exists(to)) {
            ASSERT_TRUE(QFile::copy(from, to)) << from.toStdString();
        }
    }

    TestApp app;
    std::unique_ptr<SettingsStore> store;
    SessionState s;
};
