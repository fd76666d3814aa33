// What the EBU reference tests share: a test application with its own
// settings store and session, the four files' paths in its data folder, and
// helpers that write the reference files as the EBU publishes them.
#pragma once

#include "printqstring.h"
#include "core/codec.h"
#include "core/settingsstore.h"
#include "ebu/ebufiles.h"
#include "ebu/ebureference.h"
#include "engine/sessionstate.h"
#include "members/membersfile.h"
#include "testapp.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

class EbuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store = std::make_unique<SettingsStore>(app.settingsFolder());
        App().settings = store.get();
        App().session = &session;
        store->chooseSettingsTree(app.dataFolder());
        Options() = ClubOptions();
        TheEbuTables() = EbuTables();
        TheEbuFiles() = EbuFiles();
        SetEbuFilePaths();
        TheMembers() = MembersTable();
        TheMembers().MembersPath = app.dataFolder() + "/Membersh.dat";
    }
    void TearDown() override
    {
        App().settings = nullptr;
        App().session = nullptr;
        App().http = nullptr;
        TheEbuTables() = EbuTables();
        TheEbuFiles() = EbuFiles();
        TheMembers() = MembersTable();
        Options() = ClubOptions();
    }
    // Writes a reference file (Windows-1252, lines ended by CR LF) and marks it found.
    void write(int record, const QStringList &lines)
    {
        QFile f(TheEbuFiles().EBUFiles[record].LocalPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(EncodeText(lines.join("\r\n") + (lines.isEmpty() ? "" : "\r\n")));
        TheEbuFiles().EBUFiles[record].Found = -1;
    }
    void set(const QString &section, const QString &key, const QString &value)
    {
        store->save(store->appName(), section, key, value);
    }

    TestApp app;
    std::unique_ptr<SettingsStore> store;
    SessionState session;
};
