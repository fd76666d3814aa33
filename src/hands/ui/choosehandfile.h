// Choosing a hand-record file with the open dialog, and the window in which
// the user picks an event of the dealing program's events folder.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class SessionState;

// The open dialog ("Select Hand Record file", *.dlm and *.pbn, starting in
// `folder`): the chosen path, "" when cancelled. Tests replace it.
using HandFilePicker = std::function<QString(QWidget *parent, const QString &folder)>;
HandFilePicker &TheHandFilePicker();

// Lets the user pick a hand-record file and loads it: HandFile is the path
// (the folder is remembered as "DuplimateFolder"); cancelling empties
// HandFile, clears HandsLoaded and sets Cancelled.
void ChooseHandRecordFile(QWidget *window, SessionState &s);

// "Computer Dealt Hands": the events of the events folder, the preferred file
// type, OK, Cancel and "Other Files".
class GetDuplimateDialog : public QDialog {
public:
    explicit GetDuplimateDialog(SessionState &s, QWidget *parent = nullptr);

    QString EventsFolder;
    QListWidget *lstEvents;
    QRadioButton *optType[2];
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
    QPushButton *cmdOther;
    QLabel *lblNoEvents;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void load();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdOther_Click();

    SessionState &s_;
};

// The set-up's offer of pre-dealt hand records: the file of the session's
// date when found and accepted, else the events window (events layout) or
// the open dialog.
void OfferPreDealtHands(SessionState &s, QWidget *parent);
