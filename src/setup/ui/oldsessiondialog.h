// The old-session dialog: the director picks a session scored earlier from
// the dates found walking back a day at a time, sees its summary, and then
// reopens it ("Next >") or sends its files to the trash ("Delete"). With
// "2-session" a date with nothing stored starts a new two-session event.
#pragma once

#include <QDate>
#include <QDialog>
#include <QList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;
class SessionState;

class OldSessionDialog : public QDialog {
    Q_OBJECT
public:
    explicit OldSessionDialog(SessionState &s, QWidget *parent = nullptr);

    // Rebuilds the list by the walk from `start`, and the summary of the entry chosen.
    void GetOldFiles(const QDate &start);
    void NewDate();
    const QList<QDate> &listedDates() const { return listed_; }

    QGroupBox *Frame2, *fraSession, *fraDelete;
    QPushButton *cmdEarlier, *cmdLatest, *cmdFind, *cmdOK, *cmdCancel, *cmdDelete, *cmdDelOK, *cmdDelCancel;
    QLineEdit *txtFind;
    QLabel *lblSession, *lblDay, *lblDelete, *lblFolder, *lblWait;
    QListWidget *lstFiles, *lstDelete;
    QRadioButton *optSession[4];

public slots:
    void done(int r) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void load();
    void optionChosen(int option);
    void find();
    void showDeletePanel();
    void deleteFiles();
    void hideDeletePanel();
    // The first entry is a new two-session event, and it is chosen.
    bool newEventChosen() const;

    SessionState &s_;
    QWidget *main_ = nullptr;
    QList<QDate> listed_;
    QString deleteFolder_;
    bool closeAllowed_ = true;
    bool openChosen_ = false;
    bool syncing_ = false;
    bool newEvent_ = false;  // the first entry is a new two-session event
};

// The main window's "Old": the dialog, then the window the chosen session
// is worked on in (traveller, multiple sections or the two-session window).
void OpenOldSession(QWidget *parent);
