// Talvidor: scoring for duplicate bridge clubs.
#include "engine/sessionstate.h"
#include "platform/clock.h"
#include "platform/outside.h"
#include "platform/qtprompter.h"
#include "shell/appcontext.h"
#include "shell/appfolders.h"
#include "shell/hooks.h"
#include "shell/settingsstore.h"
#include "shell/startup.h"

#include <QApplication>
#include <QMessageBox>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName("Talvidor");
    // The program ends through the main window's Stop (or an error report's No).
    app.setQuitOnLastWindowClosed(false);

    const AppFolders folders = ParseAppFolders(app.arguments(), QCoreApplication::applicationDirPath());
    if (!folders.error.isEmpty()) {
        QMessageBox::critical(nullptr, "Talvidor", folders.error);
        return 1;
    }

    QtPrompter prompter;
    Clock clock;
    Outside outside;
    SessionState session;
    std::unique_ptr<SettingsStore> store;

    AppContext ctx;
    ctx.prompter = &prompter;
    ctx.clock = &clock;
    ctx.outside = &outside;
    ctx.session = &session;
    SetApp(ctx);
    InstallAllHooks();

    // Nothing is made or copied before the second-copy question has been answered.
    Main([&] {
        QString error;
        if (!SeedDataFolder(folders.dataFolder, folders.programFolder, &error)) {
            App().prompter->message(error, Buttons::OK, Icon::Critical);
            outside.exitNow(1);
        }
        InstallAppFolders(folders);
        store = std::make_unique<SettingsStore>(folders.settingsFolder);
        App().settings = store.get();
    });
    return app.exec();
}
