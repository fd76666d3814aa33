/*
 * Offers small services to the rest of the program: measuring a list box, looking up values in
 * parallel lists, trashing files, testing the connection and padding text to a width. Most are
 * free functions with no state between calls. TextReport is the exception: it builds a report in
 * memory, and its print, newLine and printRight share the text so far and the 1-based column where
 * the next character goes.
 */
#include "shell/utilities.h"

#include "platform/http.h"
#include "shell/ebustatus.h"
#include "shell/textutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QListWidget>
#include <QUrl>
#include <cmath>

int SetListScroll(QListWidget *list)
{
    if (!list)
        return 0;
    QFontMetrics fm(list->font());
    int widest = 0;
    for (int i = 0; i < list->count(); ++i) {
        auto *item = list->item(i);
        // Ten pixels are added to each text's width, so a 120-pixel text counts as 130. A missing
        // item is measured as empty text.
        int w = static_cast<int>(RoundHalfEven(fm.horizontalAdvance(item ? item->text() : QString()) + 10));
        widest = std::max(widest, w);
    }
    // Qt's list works out its own scroll range from the items; the extent is
    // kept on the list for those who need the figure, and the bar shows when
    // an item is wider than the box.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setProperty("horizontalExtent", widest);
    return widest;
}

Value NullToEmpty(const Value &v)
{
    return v.isNull() ? Value(QString()) : v;
}

int DeleteToRecycleBin(const QString &path)
{
    if (!QFileInfo::exists(path))
        return 2;  // the file was not found
    return QFile::moveToTrash(path) ? 0 : 1;
}

Value LookupParallel(const Value &sought, int count, const QList<Value> &keys, const QList<Value> &values)
{
    // Index 0 of both lists is unused. The first equal key wins, and a key without a matching
    // value gives an empty string.
    for (int i = 1; i <= count && i < keys.size(); ++i)
        if (keys[i] == sought)
            return i < values.size() ? values[i] : Value(QString());
    return Value(QString());
}

bool InternetConnected()
{
    return TheHttp().connected();
}

bool EBUSiteReachable()
{
    auto reply = TheHttp().open(QUrl(EbuSiteAddress() + "/mpsysfiles/"), {}, 10000);
    return reply && reply->ok();
}

QString PadText(const QString &text, int width)
{
    // Text already wider than the field comes back whole, never cut.
    int n = std::max(0, width - static_cast<int>(text.size()));
    return QString(n, ' ') + text;
}

QString PadNumber(double number, int width, int decimals)
{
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
    // The text ends just before the column: five characters at column 10 start at 5 and leave the
    // position at 10. If the line has already passed the start, the text moves to a new line.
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
