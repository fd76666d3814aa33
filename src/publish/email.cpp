/*
 * Collects member addresses from the members table and passes them to the user's mail program or
 * to the clipboard. Both entry points end in SendEmail: one passes a single list of all addresses,
 * the other passes one list per batch, so the questions and messages there appear once per batch.
 * Table rows count from 1, and rows without an address are skipped.
 */
#include "publish/email.h"

#include "core/appcontext.h"
#include "core/outside.h"
#include "core/prompter.h"
#include "core/settingsstore.h"
#include "core/textutil.h"
#include "members/membersfile.h"

static const QString kCRLF = QStringLiteral("\r\n");

static QString addressOf(const MembersTable &m, int row)
{
    // Column 9 of the members table holds the address; both collectors read it through here, so a
    // change of column is made in one place.
    return m.cell(9, row);
}

QStringList MemberEmailAddresses(const MembersTable &members)
{
    QStringList list;
    for (int r = 1; r <= members.NumMembers; ++r) {
        const QString a = addressOf(members, r);
        if (!a.isEmpty() && !list.contains(a))
            list << a;
    }
    return list;
}

// With limit 2 and the rows A, A, B, C, the second A is skipped, B fills the batch and C goes into
// the next one, giving {A, B} and {C}. No address at all gives no batches.
QList<QStringList> EmailBatches(const MembersTable &members, int limit)
{
    QList<QStringList> batches;
    QStringList batch;
    for (int r = 1; r <= members.NumMembers; ++r) {
        const QString a = addressOf(members, r);
        if (!a.isEmpty() && !batch.contains(a))
            batch << a;
        // Clearing the batch also clears what duplicates are checked against, so an address can
        // return in a later batch. A limit of 0 or less never closes a batch here.
        if (limit > 0 && batch.size() >= limit) {
            batches << batch;
            batch.clear();
        }
    }
    // The last batch is usually short of the limit, and with no limit it is the only one; without
    // this step its addresses would be lost.
    if (!batch.isEmpty())
        batches << batch;
    return batches;
}

void SendEmail(const QStringList &addresses)
{
    Prompter &ask = *App().prompter;
    if (Options().EmailProg != 0) {
        const QString text = "Your Email program is set as Microsoft Outlook" + kCRLF +
                             "Go to Options and change to Other to send an email using Talvidor" + kCRLF +
                             "or go to Microsoft Outlook to create the email." + kCRLF + kCRLF +
                             "Do you want a list of email addresses to be put in the clipboard" + kCRLF +
                             "You can then create a new email and right click and copy the addresses in the To: box";
        // Only an explicit No stops here; the clipboard is left as it was.
        if (ask.message(text, Buttons::YesNo) == Answer::No)
            return;
        App().outside->setClipboardText(addresses.join(QStringLiteral("; ")));
        ask.message(QStringLiteral("The email addresses have been written to the clipboard"));
        return;
    }
    const QString text = "Send email using your e-mail program" + kCRLF + kCRLF +
                         "Use Options from main Talvidor screen to switch" + kCRLF + "to Microsoft Outlook" + kCRLF +
                         kCRLF + "Do you wish email addresses to be anonymous?" + kCRLF +
                         "i.e. to use BCC: rather than To:";
    const bool bcc = ask.message(text, Buttons::YesNo) == Answer::Yes;
    // The club's name goes along with the addresses and the BCC choice; a failed hand-over is
    // reported and ends this message only, so later batches are still tried.
    if (!App().outside->composeMail(addresses, bcc, Options().ClubName)) {
        ask.message("Cannot email using your e-mail program" + kCRLF +
                    "Try selecting Microsoft Outlook by clicking on Options from Talvidor main menu");
        return;
    }
    ask.message(QStringLiteral("Email complete"));
}

void EmailAllMembers()
{
    SendEmail(MemberEmailAddresses(TheMembers()));
}

void EmailMembersInBatches(const MembersTable &members)
{
    const auto answer = App().prompter->input("Enter the limit for the number of recipients" + kCRLF +
                                                  "More than one email will be sent if the limit is exceeded" +
                                                  kCRLF + "Enter 0 if there is no limit",
                                              QStringLiteral("No. of recipients"), QStringLiteral("50"));
    // A cancelled or emptied box sends nothing, which differs from an entered 0, meaning one
    // message without a limit.
    if (!answer || answer->isEmpty())
        return;
    // Halves go to the even neighbour, so 2.5 becomes 2 and 0.5 becomes 0, which means no limit.
    // The range is tested on the double, before the conversion to int.
    const double value = RoundHalfEven(Val(*answer));
    // A limit beyond 32,767 is not taken: the offered 50 stays.
    const int limit = value < 0 ? 0 : value > 32767 ? 50 : int(value);
    for (const QStringList &batch : EmailBatches(members, limit))
        SendEmail(batch);
}
