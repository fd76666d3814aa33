// The settings export file "Settings.txt": the exported sections of this data
// folder's settings in a fixed order, one record a line ("[Section]",0 then
// "key","value"), and its import into the settings store.
#pragma once

#include <QString>
#include <QStringList>

// The sections the export writes, in its order.
QStringList ExportedSections();
// Where the export writes: "Settings.txt" in the data folder.
QString SettingsExportPath();

// The file's text for the current settings (sections with no key left out).
QString SettingsExportText();
// Writes "Settings.txt", owner-only (it holds the stored passwords); "ok", or
// the failure text (the error's description, " : line " and the step).
QString ExportOptions();

// Reads the chosen file into the settings store, in one write of the settings
// file. Only the exported sections are taken; a setting that would change the
// program the terminals' command starts, or a folder or file path, is asked
// about first. False when the file cannot be read or holds a setting before
// any section header (what came before is stored), or when the settings file
// could not be written (told, and `failureTold` set; then none of the file's
// settings is stored).
bool ImportSettings(const QString &path, bool *failureTold = nullptr);
