// The one application context: the services that start-up creates and that
// tests replace (settings store, prompter, clock, the outside world) and the
// folders the program works in. Everything else lives in the session state.
#pragma once

#include <QString>

class Prompter;
class Clock;
class Outside;
class SettingsStore;
class SessionState;
class PrinterService;
class Http;
class ProcessList;
class Power;

struct AppContext {
    QString programFolder;  // where the executable and the shipped files are
    QString appFolder;      // the data folder (AppFolder = DataFolder)
    QString resFolder;      // appFolder + "/RES": results go to RES<yyyy>/
    QString programVersion; // AppVersion + AppRevision ("1.0.00"), set at start-up

    Prompter *prompter = nullptr;
    Clock *clock = nullptr;
    Outside *outside = nullptr;
    SettingsStore *settings = nullptr;
    SessionState *session = nullptr;
    PrinterService *printers = nullptr;  // the printer dialog and the print surfaces
    Http *http = nullptr;                // web requests (null: the real network)
    ProcessList *processes = nullptr;    // running programs (null: the real /proc)
    Power *power = nullptr;              // mains and battery (null: the real status)

    // Folder paths below the data folder, joined with "/".
    QString dataPath(const QString &name) const { return appFolder + "/" + name; }
};

// The context in force. Start-up and tests install it with SetApp.
AppContext &App();
void SetApp(const AppContext &ctx);
