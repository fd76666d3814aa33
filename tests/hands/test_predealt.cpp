// Finding the session's pre-dealt hand records by date, in the events layout
// and in a plain folder.
#include "hands/handrecords.h"
#include "hands/predealt.h"

#include "handstestutil.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// The day most sessions here are played on, written 240507 or 20240507 in the names of files and
// events.
const QDate kTuesday(2024, 5, 7);

// One board, holding the same deal as DlmFile, so a test can expect the same packed string
// whichever of the two files was loaded.
QByteArray PbnFile()
{
    return "[Board \"1\"]\n[Deal \"N:AKQJT98765432... .AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432\"]\n";
}

QByteArray DlmFile()
{
    return "Board 1=aaaaaabffffffkkkkkklpppppp\r\n";
}

// The folders are made first because opening a QFile for writing does not create them. An existing
// file is replaced.
void Touch(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

// An events folder with one event folder per name, each with its hand
// records in the given extensions.
QString Events(const HandsTestApp &app, const QStringList &events, const QStringList &extensions = {".pbn"})
{
    // The layout is Events/name/data/name#1.ext: the event's name appears both as its folder and
    // in the file name, so a search can build the path from the folder name.
    const QString root = app.dataFolder() + "/Dealer/Events/";
    for (const QString &e : events)
        for (const QString &ext : extensions)
            Touch(root + e + "/data/" + e + "#1" + ext, ext == ".pbn" ? PbnFile() : DlmFile());
    return root;
}

}  // namespace

TEST(PreDealt, DateTest)
{
    struct Case {
        QString name;
        QDate day;
        bool dated;
    };
    // Digits are taken from the start of the name, passing over blanks, until another character
    // comes. Six or eight of them can make a date, so "240507a" is read as 240507, while seven
    // digits, five digits or a word in front give no date.
    const Case cases[] = {
        {"240507", kTuesday, true},
        {"20240507", kTuesday, true},
        {"240507a", kTuesday, true},
        {"240507 Tuesday evening", kTuesday, true},
        {"  20240507e.pbn", kTuesday, true},
        {"24 05 07", kTuesday, true},          // blanks among the digits skipped
        {"240508", kTuesday, false},
        {"2405071", kTuesday, false},
        {"24057", kTuesday, false},
        {"Tuesday 240507", kTuesday, false},
        {"050507", QDate(2005, 5, 7), true},   // a leading zero still counts as a digit
        {"20050507", QDate(2005, 5, 7), true},
        {"300507", QDate(2030, 5, 7), true},   // six digits are read in the session's century
        {"991231", QDate(1999, 12, 31), true},
        {"991231", QDate(2099, 12, 31), true},
        {"240230", QDate(2024, 3, 1), false},  // no 30 February
        {"", kTuesday, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsDatedOn(c.name, c.day), c.dated) << c.name.toStdString() << " " << c.day.toString().toStdString();
}

TEST(PreDealt, ChoosingAmongDatedNames)
{
    const QStringList two = {"240507a", "240507e"};
    // The result is an index into the list. Time 2 looks for an "e", which the second name has,
    // and the other times take the first. When no name has the letter the first is taken as well,
    // and an empty list gives -1.
    EXPECT_EQ(ChooseDated(two, TimeSuffix(2)), 1);
    EXPECT_EQ(ChooseDated(two, TimeSuffix(1)), 0);
    EXPECT_EQ(ChooseDated(two, TimeSuffix(3)), 0);
    EXPECT_EQ(ChooseDated({"240507E"}, "a"), 0);                    // one name: no choice
    EXPECT_EQ(ChooseDated({"240507 pairs", "240507 Wednesday"}, "e"), 1);  // any "e" counts
    EXPECT_EQ(ChooseDated({"240507x", "240507y"}, "e"), 0);
    EXPECT_EQ(ChooseDated({}, "e"), -1);
}

TEST(PreDealt, FolderLayouts)
{
    // The path is cut after the events folder, backslashes become slashes and a closing slash is
    // added where needed. The folder must have exactly that name, in any case, so "myevents" gives
    // an empty string, as does an empty path.
    EXPECT_EQ(EventsFolderOf("C:\\Dealer\\EVENTS\\240507\\data\\"), "C:/Dealer/EVENTS/");
    EXPECT_EQ(EventsFolderOf("/home/club/dealer/Events/240507/data"), "/home/club/dealer/Events/");
    EXPECT_EQ(EventsFolderOf("/home/club/events"), "/home/club/events/");
    EXPECT_EQ(EventsFolderOf("/home/club/myevents/"), "");
    EXPECT_EQ(EventsFolderOf(""), "");
}

TEST(PreDealt, EventsLayoutOffersTheEventOfTheSessionTime)
{
    struct Case {
        int time;
        QString event;
    };
    for (const Case &c : {Case{2, "240507e"}, Case{1, "240507a"}, Case{3, "240507a"}}) {
        HandsTestApp app;
        // Besides the two events of the day there is one of the day before and one of the same day
        // a year later, which must not be offered. The configured folder starts inside the wrong
        // event, so the search has to go up to the events folder first.
        const QString root = Events(app, {"240506e", "240507a", "240507e", "250507"});
        Options().DuplimateFolder = root + "240506e/data/";
        Options().DuplimateType = 0;
        SessionState s = SessionOf(24, 4);
        s.SessionDate = kTuesday;
        s.SessionTime = c.time;
        app.prompter.answer(Answer::Yes);
        const QString path = root + c.event + "/data/" + c.event + "#1.pbn";
        EXPECT_EQ(FindPreDealtHands(s), path);
        EXPECT_EQ(app.prompter.texts(),
                  QStringList{"Pre-dealt hands file found - " + c.event +
                              "#1.pbn\r\ndated 07 May 2024\r\n\r\nDo you want you to use this?"});
        EXPECT_EQ(s.HandFile, path);
        EXPECT_EQ(s.HandsLoaded, -1);
        EXPECT_EQ(HandRecordOf(s, 1)->Deal, "aaaaaabffffffkkkkkklpppppp");
        // Accepting also moves the remembered folder to the event that was used; the test below
        // shows that declining leaves it alone.
        EXPECT_EQ(Options().DuplimateFolder, root + c.event + "/data/");
    }
}

TEST(PreDealt, EventsLayoutFallsBackToTheOtherTypeAndCanBeDeclined)
{
    HandsTestApp app;
    const QString root = Events(app, {"20240507"}, {".dlm"});
    Options().DuplimateFolder = root;
    // Type 0 prefers .pbn, but this event has just a .dlm, which is offered instead.
    Options().DuplimateType = 0;
    SessionState s = SessionOf(24, 4);
    s.SessionDate = kTuesday;
    app.prompter.answer(Answer::No);
    EXPECT_EQ(FindPreDealtHands(s), "");
    EXPECT_EQ(app.prompter.texts(), QStringList{"Pre-dealt hands file found - 20240507#1.dlm\r\ndated 07 May "
                                                "2024\r\n\r\nDo you want you to use this?"});
    EXPECT_EQ(s.HandFile, "");
    EXPECT_EQ(Options().DuplimateFolder, root);

    // No event of the day, or an event without its file: nothing, and no message.
    app.prompter.clear();
    s.SessionDate = kTuesday.addDays(1);
    EXPECT_EQ(FindPreDealtHands(s), "");
    QDir().mkpath(root + "240508/data");
    EXPECT_EQ(FindPreDealtHands(s), "");
    EXPECT_TRUE(app.prompter.shown.empty());
}

TEST(PreDealt, PlainLayoutListsOnlyThePreferredType)
{
    HandsTestApp app;
    const QString folder = app.dataFolder() + "/hands/";
    Touch(folder + "240507.dlm", DlmFile());
    Touch(folder + "240506.pbn", PbnFile());
    Touch(folder + "notes.txt", "x");
    Options().DuplimateFolder = folder;
    Options().DuplimateType = 0;
    SessionState s = SessionOf(24, 4);
    s.SessionDate = kTuesday;
    // Unlike the events layout, a plain folder does not fall back to the other type. Nor is the
    // .pbn of the day before offered, though its type is right.
    EXPECT_EQ(FindPreDealtHands(s), "");  // the .dlm of the day is not the preferred type
    EXPECT_TRUE(app.prompter.shown.empty());

    Options().DuplimateType = 1;
    app.prompter.answer(Answer::Yes);
    EXPECT_EQ(FindPreDealtHands(s), folder + "240507.dlm");
    EXPECT_EQ(s.HandFile, folder + "240507.dlm");
    EXPECT_EQ(s.HandsLoaded, -1);
    EXPECT_EQ(app.prompter.texts(),
              QStringList{"Pre-dealt hands file found - 240507.dlm\r\ndated 07 May 2024\r\n\r\nDo you want you to use this?"});

    // Two files of the day: the evening one for an evening session.
    Touch(folder + "20240507 Eve.DLM", DlmFile());
    Touch(folder + "20240507 Aft.dlm", DlmFile());
    // With 240507.dlm still in the folder, three names carry the date. "Eve" alone has the letter
    // that time 2 looks for, and its upper-case extension is accepted as .dlm.
    s.SessionTime = 2;
    app.prompter.clear();
    app.prompter.answer(Answer::Yes);
    EXPECT_EQ(FindPreDealtHands(s), folder + "20240507 Eve.DLM");
}
