/*
 * Builds a dialog that asks for web page file names, headings and the items to include, and hands
 * the answers to shared form records. The constructor creates the fields, loads two file names and
 * three choices from the settings, and only then connects the change handlers. Clicking a check
 * box writes to the records at once, while the texts reach them only when the window is accepted.
 * Accepting first saves changed settings and stops if that fails.
 */
#include "submission/ui/submissionwindows.h"

#include "core/errorreport.h"
#include "core/settingsstore.h"
#include "core/textutil.h"
#include "engine/sessionstate.h"
#include "submission/forms.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

WebWindow::WebWindow(SessionState &s, QWidget *parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmWeb"));
    setWindowTitle(QStringLiteral("Create Web Page"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    const char *labels[6] = {"Club home page", "Results index", "Club Title", "Heading 1", "Heading 2", "Heading 3"};
    for (int i = 0; i < 6; ++i) {
        auto *lbl = new QLabel(QString::fromLatin1(labels[i]), this);
        lbl->setObjectName(QStringLiteral("lblInfo(%1)").arg(i));
        txtInfo[i] = new QLineEdit(this);
        txtInfo[i]->setObjectName(QStringLiteral("txtInfo(%1)").arg(i));
        grid->addWidget(lbl, i, 0);
        grid->addWidget(txtInfo[i], i, 1);
        // The sixth field is hidden but must exist, because cmdOK_Click copies all six texts into
        // WebInfo.
        if (i == 5) {
            lbl->hide();
            txtInfo[i]->hide();
        }
    }
    layout->addLayout(grid);
    auto *Frame1 = new QGroupBox(QStringLiteral("Include these items"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *f = new QVBoxLayout(Frame1);
    const char *items[4] = {"Results", "Recaps (pair/board matrix)", "Travellers", "Personal Scorecards"};
    for (int i = 0; i < 4; ++i) {
        chkInclude[i] = new QCheckBox(QString::fromLatin1(items[i]), Frame1);
        chkInclude[i]->setObjectName(QStringLiteral("chkInclude(%1)").arg(i));
        f->addWidget(chkInclude[i]);
    }
    // Item 0 stays ticked and greyed out. The loops over the choices start at 1, so nothing here
    // loads, saves or records it.
    chkInclude[0]->setChecked(true);
    chkInclude[0]->setEnabled(false);
    layout->addWidget(Frame1);
    auto *row = new QHBoxLayout;
    auto *cmdOK = new QPushButton(QStringLiteral("Create Webpage"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    auto *cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    row->addWidget(cmdOK);
    row->addWidget(cmdCancel);
    layout->addLayout(row);
    connect(cmdOK, &QPushButton::clicked, this, &WebWindow::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &WebWindow::cmdCancel_Click);

    // Loading: the file names and the include choices from the settings.
    auto &include = TheFormRecords().WebInclude;
    txtInfo[0]->setText(GetSetting(AppName(), "Web", "index", "index.htm"));
    txtInfo[1]->setText(GetSetting(AppName(), "Web", "results", "results.htm"));
    // A missing setting counts as "1" and ticks the box. If the stored text is no number, the
    // error is reported and the box shows the value WebInclude already held.
    for (int i = 1; i <= 3; ++i) {
        int error = 0;
        const auto v = TextToInt16(GetSetting(AppName(), "Web", "Option" + QString::number(i), "1"), &error);
        if (v)
            include[i] = *v;
        else
            ReportError(QStringLiteral("frmWeb"), error, QStringLiteral("Type mismatch"), 5);
        chkInclude[i]->setChecked(include[i] != 0);
    }
    // Connected after loading, since setText would otherwise mark the window as changed. Only
    // these two texts are saved as settings, so typing a heading does not set changed_.
    for (int i = 0; i < 2; ++i)
        connect(txtInfo[i], &QLineEdit::textChanged, this, [this] { changed_ = true; });
    for (int i = 1; i <= 3; ++i)
        connect(chkInclude[i], &QCheckBox::clicked, this, [this, i](bool on) {
            changed_ = true;
            TheFormRecords().WebInclude[i] = on ? 1 : 0;
        });
    changed_ = false;
}

void WebWindow::cmdOK_Click()
{
    auto &r = TheFormRecords();
    // The settings go in one write: a failure is told once and the window
    // stays open, with nothing handed over, so Create Webpage can be tried again.
    if (changed_) {
        // The choices are saved from WebInclude, not from the boxes: a loaded -1 goes back as -1
        // unless its box was clicked, which makes it 1 or 0.
        QList<SettingValue> values{{"Web", "index", txtInfo[0]->text()}, {"Web", "results", txtInfo[1]->text()}};
        for (int i = 1; i <= 3; ++i)
            values.append({"Web", "Option" + QString::number(i), QString::number(r.WebInclude[i])});
        if (!SaveSettings(values, QStringLiteral("frmWeb"), __LINE__))
            return;
        changed_ = false;
    }
    for (int i = 0; i < 6; ++i)
        r.WebInfo[i] = txtInfo[i]->text();
    accept();
}

void WebWindow::cmdCancel_Click()
{
    // Set before reject(), which emits its signals at once, so a connected slot already sees the
    // flag.
    s_.Cancelled = -1;
    reject();
}
