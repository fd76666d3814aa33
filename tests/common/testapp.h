// A test's own application context: a temporary data folder, settings
// folder and desktop trash, a scripted prompter, a fixed clock and a
// recording outside world.
#pragma once

#include "core/clock.h"
#include "core/outside.h"
#include "platform/printsurface.h"
#include "core/prompter.h"
#include "core/appcontext.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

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

private:
    QTemporaryDir data_;
    QTemporaryDir settings_;
    QTemporaryDir desktop_;  // the desktop's data folder, where the trash is
    QByteArray savedDesktop_;
    bool hadDesktop_ = false;
    AppContext saved_;
};
