/*
 * Gathers helpers for sending files to the trash, looking up values in paired lists, padding text
 * and laying out reports in columns. The report class keeps its text and its next free column in
 * step, and right-aligned printing relies on that column to choose between padding and a new line.
 */
#include "core/utilities.h"

#include "core/textutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

Value NullToEmpty(const Value &v)
{
    return v.isNull() ? Value(QString()) : v;
}

int DeleteToRecycleBin(const QString &path)
{
    // A missing file gets its own code, 2; a move that fails gives 1.
    if (!QFileInfo::exists(path))
        return 2;  // the file was not found
    return MoveFileToTrash(path) ? 0 : 1;
}

bool MoveFileToTrash(const QString &path, QString *inTrash, QString *error)
{
    QFile f(path);
    if (!f.moveToTrash()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    // Without a trash folder to be had the move still reports success, the
    // file gone to a "files" folder beside the working folder where nobody
    // would look: it is put back and counts as not sent.
    const QFileInfo moved(f.fileName());
    if (moved.isRelative()) {
        // For "files/a.txt" this names "info/a.txt.trashinfo", in the folder beside "files".
        const QString info = moved.absoluteDir().absoluteFilePath(QStringLiteral("../info/") + moved.fileName() +
                                                                  QStringLiteral(".trashinfo"));
        QFile::rename(moved.absoluteFilePath(), path);
        QFile::remove(info);
        // rmdir removes only empty folders, so either one stays if it holds anything else.
        QDir().rmdir(QFileInfo(info).absolutePath());
        QDir().rmdir(moved.absolutePath());
        if (error)
            *error = QStringLiteral("There is no trash folder to send the file to");
        return false;
    }
    if (inTrash)
        *inTrash = f.fileName();
    return true;
}

Value LookupParallel(const Value &sought, int count, const QList<Value> &keys, const QList<Value> &values)
{
    for (int i = 1; i <= count && i < keys.size(); ++i)
        if (keys[i] == sought)
            return i < values.size() ? values[i] : Value(QString());
    return Value(QString());
}

QString PadText(const QString &text, int width)
{
    int n = std::max(0, width - static_cast<int>(text.size()));
    return QString(n, ' ') + text;
}

QString PadNumber(double number, int width, int decimals)
{
    // Two decimals give the pattern "0.00"; zero or fewer give "0".
    QString pattern = decimals <= 0 ? QStringLiteral("0") : "0." + QString(decimals, '0');
    return PadText(FormatNumber(number, pattern), width);
}

QString GetTempFolder()
{
    QString t = QDir::tempPath();
    t.remove(QChar(0));
    if (!t.endsWith('/'))
        t += '/';
    return t;
}

void CloseNotepadWindow(const QString &) {}

void TextReport::print(const QString &text)
{
    // The column advances by the text's length, so line breaks belong in newLine(), which resets
    // it to 1.
    text_ += text;
    col_ += static_cast<int>(text.size());
}

void TextReport::newLine()
{
    text_ += QStringLiteral("\r\n");
    col_ = 1;
}

void TextReport::printRight(int column, const QString &text)
{
    // For column 20 and "123" the target is 17, so the text fills columns 17 to 19. If column 18
    // is already next, a new line starts first. The target is at least 1, so the blank count below
    // cannot go negative.
    int target = std::max(1, column - static_cast<int>(text.size()));
    if (col_ > target)
        newLine();
    text_ += QString(target - col_, ' ');
    col_ = target;
    print(text);
}

void PrintRightInFile(TextReport &file, int column, const QString &text)
{
    file.printRight(column, text);
}
