// What the shell's window tests share: a test application with a settings
// store of its own, a session, and stand-ins for the network, the process
// list and the power status.
#pragma once

#include "printqstring.h"
#include "engine/sessionstate.h"
#include "platform/http.h"
#include "platform/power.h"
#include "platform/processlist.h"
#include "core/errorreport.h"
#include "shell/ui/mainwindow.h"
#include "core/settingsstore.h"
#include "shell/ui/startwindow.h"
#include "testapp.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store = std::make_unique<SettingsStore>(app.settingsFolder());
        App().settings = store.get();
        App().session = &session;
        App().http = &http;
        App().processes = &processes;
        App().power = &power;
        app.seed("scores.csv");
        store->chooseSettingsTree(app.dataFolder());
    }
    void TearDown() override
    {
        // Modal windows a failed test may have left behind.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isModal() && w->isVisible())
                w->close();
        DiscardMainWindow();
        DiscardStartWindow();
        CloseDailyLog();
        App().settings = nullptr;
        App().session = nullptr;
        App().http = nullptr;
        App().processes = nullptr;
        App().power = nullptr;
    }
    void set(const QString &section, const QString &key, const QString &value)
    {
        store->save(store->appName(), section, key, value);
    }
    QString get(const QString &section, const QString &key, const QString &def = "<none>")
    {
        return store->get(store->appName(), section, key, def);
    }

    TestApp app;
    std::unique_ptr<SettingsStore> store;
    SessionState session;
    RecordingHttp http;
    RecordingProcessList processes;
    FixedPower power;
};
