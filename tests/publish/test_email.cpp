// E-mail to members: addresses once each, batches, the BCC choice and the
// clipboard way, through the desktop's mail program.
#include "publishfixture.h"

#include "members/membersfile.h"
#include "publish/email.h"

#include <QTemporaryDir>

namespace {

// Builds a table with one row per address. Rows count from 1 while the list counts from 0, hence
// addresses[r - 1]. The address goes in column 9, and a blank string still takes up a row.
MembersTable Members(const QStringList &addresses)
{
    MembersTable m;
    // The loop below runs to NumMembers, so that count has to be set before any cell is filled.
    m.clear(13, int(addresses.size()));
    m.NumMembers = int(addresses.size());
    for (int r = 1; r <= m.NumMembers; ++r)
        m.setCell(9, r, addresses[r - 1]);
    return m;
}

}  // namespace

TEST(Email, AddressesOnceEachCaseCounting)
{
    const MembersTable m = Members({"a@x.org", "", "b@x.org", "a@x.org", "A@x.org"});
    EXPECT_EQ(MemberEmailAddresses(m), (QStringList{"a@x.org", "b@x.org", "A@x.org"}));
}

TEST(Email, BatchesOfTheLimit)
{
    // The addresses are all different, since repeats would be dropped and spoil the sum 50 + 50 +
    // 20 = 120.
    QStringList addresses;
    for (int i = 1; i <= 120; ++i)
        addresses << QString("m%1@club.org").arg(i);
    const MembersTable m = Members(addresses);
    const auto batches = EmailBatches(m, 50);
    ASSERT_EQ(batches.size(), 3);
    EXPECT_EQ(batches[0].size(), 50);
    EXPECT_EQ(batches[1].size(), 50);
    EXPECT_EQ(batches[2].size(), 20);
    // A limit of 0 means no splitting, so all 120 go in one batch. With nothing but blank
    // addresses there is no batch at all, rather than one empty batch.
    EXPECT_EQ(EmailBatches(m, 0).size(), 1);
    EXPECT_TRUE(EmailBatches(Members({"", ""}), 50).isEmpty());
}

TEST_F(PublishTest, BatchedMailAsksOncePerMessage)
{
    QStringList addresses;
    for (int i = 1; i <= 5; ++i)
        addresses << QString("m%1@club.org").arg(i);
    Options().ClubName = "Northfield BC";
    Options().EmailProg = 0;
    // The limit is typed as text. For five addresses "2" gives 2 + 2 + 1, three messages. "2.5"
    // also gives three, so it counts as 2, because 3 would give only two messages. "0" and "abc"
    // set no limit and send one message.
    const struct {
        const char *limit;
        int messages;
    } cases[] = {{"2", 3}, {"2.5", 3}, {"3.5", 2}, {"0", 1}, {"abc", 1}};
    for (const auto &c : cases) {
        app.outside.mails.clear();
        app.prompter.clear();
        app.prompter.type(QString(c.limit));
        // Three is the largest message count in the table, so every message finds an answer to its
        // BCC question.
        for (int i = 0; i < 3; ++i)
            app.prompter.answer(Answer::Yes);  // BCC
        EmailMembersInBatches(Members(addresses));
        EXPECT_EQ(int(app.outside.mails.size()), c.messages) << c.limit;
        ASSERT_FALSE(app.outside.mails.empty());
        EXPECT_TRUE(app.outside.mails[0].bcc);
        EXPECT_EQ(app.outside.mails[0].subject, "Northfield BC");
        EXPECT_EQ(app.prompter.lastText(), "Email complete");
    }
    app.outside.mails.clear();
    app.prompter.clear();
    // Cancelling differs from typing "0" or "abc", which still send one message.
    app.prompter.type(std::nullopt);  // cancelled: nothing sent
    EmailMembersInBatches(Members(addresses));
    EXPECT_TRUE(app.outside.mails.empty());
}

TEST_F(PublishTest, OutlookWayPutsTheAddressesOnTheClipboard)
{
    // With EmailProg at 1 the addresses are joined by "; " on the clipboard and no mail is made.
    Options().EmailProg = 1;
    app.prompter.answer(Answer::Yes);
    SendEmail({"a@x.org", "b@x.org", "c@x.org"});
    EXPECT_EQ(app.outside.clipboard, "a@x.org; b@x.org; c@x.org");
    EXPECT_EQ(app.prompter.lastText(), "The email addresses have been written to the clipboard");
    EXPECT_TRUE(app.outside.mails.empty());
    Options().EmailProg = 0;
}

TEST_F(PublishTest, MailProgramThatCannotStartIsReported)
{
    Options().EmailProg = 0;
    app.outside.mailSucceeds = false;
    app.prompter.answer(Answer::No);  // To, not BCC
    SendEmail({"a@x.org"});
    // The attempt is recorded even though it fails, so the To choice can be checked.
    ASSERT_EQ(app.outside.mails.size(), 1u);
    EXPECT_FALSE(app.outside.mails[0].bcc);
    EXPECT_TRUE(app.prompter.lastText().startsWith("Cannot email using your e-mail program"));
}

TEST_F(PublishTest, TheMailProgramsOwnFailureIsReported)
{
    // A stand-in for the desktop's xdg-email, alone on PATH: it notes its
    // arguments and ends with the status the case gives it.
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QString script = bin.path() + "/xdg-email";
    const QString noted = bin.path() + "/arguments";
    // Holds PATH to one folder for the length of the test. The old value is saved before the
    // constructor body overwrites it, and the destructor restores it even when an ASSERT leaves
    // early.
    struct OnlyOnPath {
        QByteArray saved = qgetenv("PATH");
        explicit OnlyOnPath(const QString &folder) { qputenv("PATH", folder.toLocal8Bit()); }
        ~OnlyOnPath() { qputenv("PATH", saved); }
    } path(bin.path());
    Outside real;
    App().outside = &real;
    Options().EmailProg = 0;
    Options().ClubName = "Northfield BC";
    const struct {
        int status;  // -1: no mail program at all
        bool told;
    } cases[] = {{1, false}, {0, true}, {3, false}, {-1, false}};
    for (const auto &c : cases) {
        // Clearing both files gives the -1 case no program to find, and keeps an earlier case's
        // notes from passing as this one's.
        QFile::remove(script);
        QFile::remove(noted);
        if (c.status >= 0) {
            QFile f(script);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QString("#!/bin/sh\necho \"$@\" > '%1'\nexit %2\n").arg(noted).arg(c.status).toLocal8Bit());
            // The script must be closed before it is run, so that its text is written out and the
            // system doesn't refuse it as a file still open for writing.
            f.close();
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        app.prompter.clear();
        app.prompter.answer(Answer::No);  // To, not BCC
        SendEmail({"a@x.org"});
        if (c.told) {
            EXPECT_EQ(app.prompter.lastText(), "Email complete") << c.status;
        } else {
            EXPECT_EQ(app.prompter.lastText(),
                      "Cannot email using your e-mail program\r\n"
                      "Try selecting Microsoft Outlook by clicking on Options from Talvidor main menu")
                << c.status;
            // The two texts are the question and the failure message.
            EXPECT_EQ(app.prompter.shown.size(), 2u) << c.status;  // no "Email complete" after it
        }
        if (c.status >= 0) {
            QFile args(noted);
            ASSERT_TRUE(args.open(QIODevice::ReadOnly)) << c.status;
            // The shell's echo joins the arguments with spaces, so the two-word subject shows no
            // quotes. The address stands alone after it because the answer was No to BCC.
            EXPECT_EQ(args.readAll(), "--utf8 --subject Northfield BC a@x.org\n") << c.status;
        }
    }
    // The question names no mail program of another system.
    EXPECT_EQ(app.prompter.shown[0].text.section("\r\n", 0, 0), "Send email using your e-mail program");
    // The application must point back at the fixture's own object before the local one is
    // destroyed.
    App().outside = &app.outside;
}
