// Talvidor: scoring for duplicate bridge clubs.
#include "engine/sessionstate.h"
#include "core/clock.h"
#include "core/outside.h"
#include "platform/ui/qtprintsurface.h"
#include "platform/ui/qtprompter.h"
#include "core/appcontext.h"
#include "core/appfolders.h"
#include "shell/shellhooks.h"
#include "core/settingsstore.h"
#include "shell/ui/startup.h"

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
    QtPrinterService printers;
    SessionState session;
    std::unique_ptr<SettingsStore> store;

    AppContext ctx;
    ctx.prompter = &prompter;
    ctx.clock = &clock;
    ctx.outside = &outside;
    ctx.printers = &printers;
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
