// A test's own application context: a temporary data folder, settings
// folder and desktop trash, a scripted prompter, a fixed clock and a
// recording outside world, and a list of running programs that holds only
// those this test program started.
#pragma once

#include "core/clock.h"
#include "core/outside.h"
#include "platform/printsurface.h"
#include "core/prompter.h"
#include "core/appcontext.h"
#include "platform/processlist.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// The running programs this test program started, and itself: each child
// carries the test program's mark in its environment (a detached start
// too), so a copy of the same program run by anyone else on the computer,
// another test run included, is never seen, ended or counted.
class TestProcessList : public ProcessList {
public:
    QList<ProcessInfo> running() const override;
    // The mark, "TALVIDOR_TEST_RUN=<pid of the test program>".
    static QByteArray mark();
};

class TestApp {
public:
    TestApp();
    ~TestApp();

    QString dataFolder() const { return data_.path(); }
    QString settingsFolder() const { return settings_.path(); }
    // Copies a shipped file or folder (scores.csv, movement) into the data folder.
    void seed(const QString &name);
    // A file from tests/data.
    static QString testData(const QString &name);

    ScriptedPrompter prompter;
    FixedClock clock;
    RecordingOutside outside;
    RecordingPrinterService printers;
    TestProcessList processes;

private:
    QTemporaryDir data_;
    QTemporaryDir settings_;
    QTemporaryDir desktop_;  // the desktop's data folder, where the trash is
    QByteArray savedDesktop_;
    bool hadDesktop_ = false;
    AppContext saved_;
};
