// The shared dialogs: tick list, line editor, opening message (and its RTF
// reader) and the folder chooser, driven through their named controls.
#include "shellfixture.h"

#include "core/ui/folderdialog.h"
#include "core/ui/lineeditordialog.h"
#include "shell/ui/openingmessage.h"
#include "core/ui/ticklistdialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

namespace {

// Drives the shared dialogs the way a user would and checks what they hand back. The tick list and
// the line editor have no arguments: the caller fills the one global record behind TheTickList(),
// the dialog reads it when it opens, and the answer is found in the same record afterwards. This
// helper writes such a request, counting entries from 1, and must run before the dialog is built.
// The RTF reader is checked on literal text, the opening message on files in a temporary folder,
// and the folder chooser through a timer, because it blocks its caller.
void request(const QStringList &items, const QList<int> &ticked)
{
    auto &r = TheTickList();
    r.TickCount = int(items.size());
    r.TickCaption = "Caption";
    r.TickPrompt = "Tick the rounds";
    // Sizes the lists before they are filled. Slot 0 stays unused, so a request for 3 items has 4
    // entries in Ticked.
    r.dim(r.TickCount);
    for (int i = 1; i <= r.TickCount; ++i) {
        r.TickItems[i] = items[i - 1];
        // value() gives 0 past the end, so a caller may pass a short or empty tick list to leave
        // the rest unticked.
        r.Ticked[i] = ticked.value(i - 1);
    }
}

// Reads the check states from top to bottom. The result counts from 0, so its entry 0 belongs to
// the request's item 1.
QList<bool> ticks(QListWidget *list)
{
    QList<bool> out;
    for (int i = 0; i < list->count(); ++i)
        out << (list->item(i)->checkState() == Qt::Checked);
    return out;
}

}  // namespace

TEST(TickList, ShowsTheRequestAndGivesBackOnesAndZeros)
{
    // Both 1 and -1 must show as ticked; only 0 is unticked.
    request({"Round 1", "Round 2", "Round 3"}, {1, -1, 0});
    TickListDialog dlg;
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Caption");
    EXPECT_EQ(dlg.findChild<QLabel *>("lblSett")->text(), "Tick the rounds");
    auto *list = dlg.findChild<QListWidget *>("lstSett");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(1)->text(), "Round 2");
    EXPECT_EQ(ticks(list), (QList<bool>{true, true, false}));
    list->item(0)->setCheckState(Qt::Unchecked);
    QTest::mouseClick(dlg.findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
    // Slot 0 is unused, round 1 was just unticked, and round 2 went in as -1 but comes back as 1.
    EXPECT_EQ(TheTickList().Ticked, (QList<int>{0, 0, 1, 0}));
    EXPECT_EQ(TheTickList().TickCount, 3);
}

TEST(TickList, SelectAllAndClearAll)
{
    request({"a", "b"}, {0, 1});
    TickListDialog dlg;
    dlg.show();
    auto *list = dlg.findChild<QListWidget *>("lstSett");
    // A row is made current first, so that the -1 expected below shows that Select All drops the
    // highlight.
    list->setCurrentRow(1);
    QTest::mouseClick(dlg.findChild<QPushButton *>("cmdAll0"), Qt::LeftButton);
    EXPECT_EQ(ticks(list), (QList<bool>{true, true}));
    EXPECT_EQ(list->currentRow(), -1);
    QTest::mouseClick(dlg.findChild<QPushButton *>("cmdAll1"), Qt::LeftButton);
    EXPECT_EQ(ticks(list), (QList<bool>{false, false}));
    EXPECT_EQ(dlg.findChild<QPushButton *>("cmdAll0")->text(), "Select All");
    EXPECT_EQ(dlg.findChild<QPushButton *>("cmdAll1")->text(), "Clear All");
}

TEST(TickList, CancelEscapeAndTheCloseBox)
{
    // Cancel and Esc report themselves by a TickCount of 0, while the close box leaves the count
    // at 2. In all three cases the ticks stay as requested.
    struct Case {
        const char *how;
        int count;
    } cases[] = {{"Cancel", 0}, {"Esc", 0}, {"close box", 2}};
    for (const auto &c : cases) {
        request({"a", "b"}, {1, 0});
        TickListDialog dlg;
        dlg.show();
        // A change that must be lost: if it were written back, Ticked would read 0, 1, 1.
        dlg.findChild<QListWidget *>("lstSett")->item(1)->setCheckState(Qt::Checked);
        if (QString(c.how) == "Cancel")
            QTest::mouseClick(dlg.findChild<QPushButton *>("cmdCancel"), Qt::LeftButton);
        else if (QString(c.how) == "Esc")
            QTest::keyClick(&dlg, Qt::Key_Escape);
        else
            dlg.close();
        EXPECT_FALSE(dlg.isVisible()) << c.how;
        EXPECT_EQ(TheTickList().TickCount, c.count) << c.how;
        EXPECT_EQ(TheTickList().Ticked, (QList<int>{0, 1, 0})) << c.how;
    }
}

TEST(TickList, AnEmptyListAndTheResizedList)
{
    request({}, {});
    TickListDialog dlg;
    dlg.show();
    EXPECT_EQ(dlg.findChild<QListWidget *>("lstSett")->count(), 0);
    dlg.resize(420, 600);
    auto *list = dlg.findChild<QListWidget *>("lstSett");
    // The list grows with the window and keeps 13 pixels free below it.
    EXPECT_EQ(list->height(), 600 - list->y() - 13);
    QTest::mouseClick(dlg.findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
    // OK on an empty request leaves 0, the same count that Cancel gives, so a caller cannot tell
    // the two apart here.
    EXPECT_EQ(TheTickList().TickCount, 0);
}

TEST(LineEditor, OneBoxALine)
{
    for (int lines : {1, 3}) {
        QStringList items;
        for (int i = 1; i <= lines; ++i)
            items << QString("Heading %1").arg(i);
        request(items, {});
        LineEditorDialog dlg;
        dlg.show();
        EXPECT_EQ(dlg.findChildren<QLineEdit *>().size(), lines);
        // Boxes are numbered from 0 and the record from 1: with three lines, txtSett2 edits
        // TickItems[3].
        for (int i = 0; i < lines; ++i)
            EXPECT_EQ(dlg.findChild<QLineEdit *>("txtSett" + QString::number(i))->text(), items[i]);
        auto *last = dlg.findChild<QLineEdit *>("txtSett" + QString::number(lines - 1));
        last->setText("Edited");
        QTest::mouseClick(dlg.findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
        EXPECT_EQ(TheTickList().TickItems.value(lines), "Edited");
        EXPECT_EQ(TheTickList().TickCount, lines);
    }
}

TEST(LineEditor, CancelAndTheCloseBoxKeepTheCallersTexts)
{
    for (bool closeBox : {false, true}) {
        request({"One", "Two"}, {});
        LineEditorDialog dlg;
        dlg.show();
        dlg.findChild<QLineEdit *>("txtSett0")->setText("Changed");
        if (closeBox)
            dlg.close();
        else
            QTest::mouseClick(dlg.findChild<QPushButton *>("cmdCancel"), Qt::LeftButton);
        // As in the tick list, the count tells Cancel (0) from the close box (2); the edited text
        // is dropped either way.
        EXPECT_EQ(TheTickList().TickCount, closeBox ? 2 : 0);
        EXPECT_EQ(TheTickList().TickItems.value(1), "One");
    }
}

TEST(RtfReader, TextParagraphsBoldAndItalic)
{
    struct Case {
        const char *rtf;
        const char *html;
    } cases[] = {
        {"{\\rtf1 Hello\\par World\\par}", "<p>Hello</p><p>World</p>"},
        {"{\\rtf1 a \\b bold\\b0  \\i it\\i0 .}", "<p>a <b>bold</b> <i>it</i>.</p>"},
        {"{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red255\\green0\\blue0;}{\\*\\generator X;}Text}",
         "<p>Text</p>"},
        {"{\\rtf1 caf\\'e9 \\u8364? 5 \\{x\\} a\\\\b}", "<p>caf\u00e9 \u20ac 5 {x} a\\b</p>"},
        {"{\\rtf1 {\\b grouped} plain}", "<p><b>grouped</b> plain</p>"},
        {"{\\rtf1 1 < 2 & 3\\line next}", "<p>1 &lt; 2 &amp; 3<br>next</p>"},
        // Damaged files: whatever text there is, and no crash.
        {"{\\rtf1 unclosed {\\b bold", "<p>unclosed <b>bold</b></p>"},
        {"{\\rtf1 cut \\'", "<p>cut </p>"},
        {"}}}{\\rtf1 x\\", "<p>x</p>"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RtfToHtml(c.rtf), QString(c.html)) << c.rtf;
}

TEST(OpeningMessageFile, RtfHtmlOrPlainText)
{
    TestApp t;
    auto write = [&](const char *name, const QByteArray &bytes) {
        QFile f(t.dataFolder() + "/" + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // The file object is destroyed on return, which flushes and closes the file before
        // ReadOpeningMessage opens it by name.
        return f.fileName();
    };
    QString html, error;
    ASSERT_TRUE(ReadOpeningMessage(write("a.rtf", "{\\rtf1 Hi}"), html, error));
    EXPECT_EQ(html, "<p>Hi</p>");
    // HTML is handed on unchanged, while the plain text below has its angle brackets escaped so
    // that "<at>" is not taken for a tag.
    ASSERT_TRUE(ReadOpeningMessage(write("b.htm", "<html><body><b>Hi</b></body></html>"), html, error));
    EXPECT_EQ(html, "<html><body><b>Hi</b></body></html>");
    ASSERT_TRUE(ReadOpeningMessage(write("c.txt", "Tea <at> 7"), html, error));
    EXPECT_TRUE(html.contains("Tea &lt;at&gt; 7"));
    EXPECT_FALSE(ReadOpeningMessage(t.dataFolder() + "/none.rtf", html, error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(ShellTest, OpeningMessageWindow)
{
    Options().OpeningFile = app.dataFolder() + "/gone.rtf";
    {
        OpeningMessageDialog dlg;
        EXPECT_FALSE(dlg.loadMessage());
        // loadMessage tells the user itself, so its caller only has to act on the false result.
        ASSERT_EQ(app.prompter.texts().size(), 1);
        EXPECT_TRUE(app.prompter.texts()[0].startsWith("Cannot display the opening message\r\n" +
                                                       app.dataFolder() + "/gone.rtf\r\n"));
        EXPECT_TRUE(app.prompter.texts()[0].endsWith("\r\n"));
    }
    QFile f(app.dataFolder() + "/news.rtf");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\\rtf1 Welcome}");
    f.close();
    Options().OpeningFile = f.fileName();
    OpeningMessageDialog dlg;
    ASSERT_TRUE(dlg.loadMessage());
    // Clears any maximised state, in which the window would not keep the sizes set below.
    dlg.setWindowState(Qt::WindowNoState);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Message for Directors");
    EXPECT_EQ(dlg.findChild<QLabel *>("lblOK")->text(),
              "When you have finished with this screen, click OK to continue.");
    auto *rtf = dlg.findChild<QTextBrowser *>("rtf");
    EXPECT_EQ(rtf->toPlainText(), "Welcome");
    // Narrow: the text fills the width; wide: 9639 twips, centred.
    dlg.resize(500, 400);
    EXPECT_EQ(rtf->x(), 0);
    EXPECT_EQ(rtf->width(), 500);
    dlg.resize(1000, 400);
    // At 15 twips to the pixel, 9639 twips are 642.6, cut to 642; the left edge is then (1000 -
    // 642) / 2 = 179.
    EXPECT_EQ(rtf->width(), 642);
    EXPECT_EQ(rtf->x(), (1000 - 642) / 2);
    // QRect::bottom() is the last row inside the button, so the text starts on the row after it.
    EXPECT_EQ(rtf->y(), dlg.findChild<QPushButton *>("cmdOK")->geometry().bottom() + 1);
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
}

TEST(FolderChooser, ReturnsTheFolderOrNothing)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("ums");
    for (bool accept : {true, false}) {
        QTimer::singleShot(0, [&] {
            // The chooser is made inside BrowseForFolder, so it has to be looked up among the open
            // windows.
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *fd = qobject_cast<QFileDialog *>(top); fd && fd->isVisible()) {
                    EXPECT_EQ(fd->windowTitle(), "Choose a folder");
                    if (accept) {
                        fd->setDirectory(dir.path());
                        fd->selectFile(dir.path() + "/ums");
                        // accept() is protected in QFileDialog, so it is called by name through
                        // the meta-object; reject() is public.
                        QMetaObject::invokeMethod(fd, "accept");
                    } else {
                        fd->reject();
                    }
                }
        });
        // Blocks until the timer's lambda has closed the chooser. A rejected chooser gives an
        // empty string.
        QString got = BrowseForFolder();
        EXPECT_EQ(got, accept ? dir.path() + "/ums" : QString());
    }
}
