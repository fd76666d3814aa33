// The program's folders: where the executable and its shipped files are, the
// data folder (the executable's folder unless the command line says
// `--data DIR`), the results folder below it and the settings folder
// (`--settings DIR`, else TALVIDOR_SETTINGS, else the user's config folder).
#pragma once

#include <QString>
#include <QStringList>

struct AppFolders {
    QString programFolder;   // the executable's folder
    QString dataFolder;      // AppFolder = DataFolder
    QString settingsFolder;
    QString error;           // why the command line could not be used ("" when fine)
    QStringList others;      // the other arguments after the first, in order
};

// Reads `--data DIR` / `--data=DIR` and `--settings DIR` / `--settings=DIR`
// from the arguments (the first being the program); other arguments are left
// for others, in `others`. Folders come back absolute, without a trailing
// separator.
AppFolders ParseAppFolders(const QStringList &arguments, const QString &programFolder);

// Makes the data folder when needed and copies in every shipped file it lacks
// ("scores.csv", the files of the "movement" folder, the terminals' players'
// names database in "Bridgemate", owner-only since it will hold the members'
// names), at every start. Nothing already there is overwritten. False with
// `error` set when the data folder cannot be made or a file not copied.
bool SeedDataFolder(const QString &dataFolder, const QString &programFolder, QString *error = nullptr);

// Sets App().programFolder, appFolder and resFolder from the folders.
void InstallAppFolders(const AppFolders &folders);
