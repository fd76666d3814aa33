// Small routines several windows and modules share.
#pragma once

#include "core/value.h"

#include <QString>
#include <QList>

class QIODevice;

// A Null value becomes the empty text; anything else (Empty too) is unchanged.
Value NullToEmpty(const Value &v);
// Moves the file to the desktop's trash; 0 on success, any other value is a
// failure.
int DeleteToRecycleBin(const QString &path);
// Moves the file to the desktop's trash; its path there in *inTrash. False
// (the reason in *error) when it did not go, the file then left where it was.
bool MoveFileToTrash(const QString &path, QString *inTrash = nullptr, QString *error = nullptr);
// The value at the first index 1..count whose key equals `sought`; "" when
// none (index 0 is never looked at).
Value LookupParallel(const Value &sought, int count, const QList<Value> &keys, const QList<Value> &values);
// The text right-aligned in `width` blanks; a longer text comes back whole.
QString PadText(const QString &text, int width);
// The number formatted "0" or "0.00.." with `decimals` places, right-aligned.
QString PadNumber(double number, int width, int decimals);
// The folder for temporary files, ending in a separator.
QString GetTempFolder();
// Closes a viewer still showing the named report; here nothing needs closing
// (the desktop viewer rereads the file), so it does nothing.
void CloseNotepadWindow(const QString &fileName);

// A text report written line by line, its figures set in columns.
class TextReport {
public:
    // Writes the text so that it ends in column `column` - 1 (columns count
    // from 1); when the line is already past that column, on the next line.
    void printRight(int column, const QString &text);
    void print(const QString &text);   // at the current position
    void newLine();                    // ends the line (CR LF)
    int column() const { return col_; }  // the next column to be written (1-based)
    QString text() const { return text_; }

private:
    QString text_;
    int col_ = 1;
};
void PrintRightInFile(TextReport &file, int column, const QString &text);
