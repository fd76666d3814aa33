// The calls the main window and start-up make into the subsystems whose
// windows and files they open. Each is null until installed; a command whose
// window is missing stays disabled. Start-up wires them (shell/ui/installhooks.cpp).
#pragma once

#include <QString>
#include <functional>

class QWidget;

struct ShellHooks {
    std::function<void(QWidget *parent)> newSingleSession;   // "1 session"
    std::function<void(QWidget *parent)> openOldSession;     // "Old": the old-session list and on
    std::function<void(QWidget *parent)> openMembers;        // "Members"
    std::function<void(QWidget *parent)> emailMembers;       // "Email"
    // Terminals: asks `prompt` when the control software runs and ends it on
    // Yes; false when the user answered No. Null: no control software runs.
    std::function<bool(const QString &prompt)> closeControlSoftware;
    // Terminals: unloads the terminal session window when it is loaded.
    std::function<void()> unloadTerminalWindow;
    // Start-up: check, download and read the EBU reference files.
    std::function<void()> checkEbuFiles = [] {};
    // EBU reference files (each null until installed): read them (true when
    // the members file was read whole), download all four writing progress
    // lines, copy the EBU ranks into the members file, load the charge rates.
    std::function<bool()> readEbuFiles;
    std::function<void(const std::function<void(const QString &)> &addLine)> downloadEbuFiles;
    std::function<void()> updateMemberRanks;
    std::function<void()> loadChargeRates;
};

ShellHooks &TheShellHooks();
// Calls every subsystem's Install...Hooks() and wires the shell's own hooks.
void InstallAllHooks();
