// The session chooser and calculator "Create P2P files" (frmHandiChoose):
// the past sessions of the chosen period in two lists, used and not used,
// the details of the one selected, moving sessions between the lists, and
// "Calculate handicaps". Past sessions are read into the window's own state,
// so the session being scored stays exactly as it was.
#pragma once

#include "engine/sessionstate.h"
#include "members/handicapcalc.h"
#include "members/handicapsettings.h"

#include <QDialog>
#include <array>

class QLabel;
class QListWidget;
class QPushButton;
struct MembersTable;

class HandicapChooser : public QDialog {
    Q_OBJECT
public:
    HandicapChooser(const HandiSettings &settings, const QList<Value> &oldHandicaps, const MembersTable &members,
                    QWidget *parent = nullptr);

    void GetOldFiles();
    void cmdAdd_Click(int index);
    void cmdOK_Click();
    // The results accepted ("Do you wish to update..." answered Yes).
    const HandicapRun &run() const { return run_; }
    bool accepted() const { return done_; }

    QLabel *lblMess, *lblDay;
    std::array<QLabel *, 2> lblSession{};
    std::array<QListWidget *, 2> lstFiles{};
    std::array<QPushButton *, 2> cmdAdd{};
    QPushButton *cmdOK, *cmdCancel;

private:
    void listClicked(int list);
    void showSessionInfo(int list);

    HandiSettings h_;
    QList<Value> old_;
    const MembersTable &members_;
    SessionState past_;  // past sessions are read here, never into the live session
    HandicapRun run_;
    QStringList criteria_;
    bool done_ = false;
    bool guard_ = false;
};
