// The handicap calculation settings dialog "Handicaps" (frmHandiCalc): the
// period, the weekdays and times of day, the range, rounding and factor, the
// least number of results, individuals or pairs, paid-up members only and
// non-qualifiers. OK saves the settings and opens the session chooser; the
// dialog is accepted only when the chooser's results were accepted, so a
// later close can never pass on results of an earlier, cancelled run.
#pragma once

#include "members/handicapcalc.h"
#include "members/handicapsettings.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct MembersTable;

class HandicapCalcDialog : public QDialog {
    Q_OBJECT
public:
    HandicapCalcDialog(const QList<Value> &oldHandicaps, const MembersTable &members, QWidget *parent = nullptr);

    // Shows the chooser; true when its results were accepted (into `run`).
    // Tests may replace it.
    std::function<bool(const HandiSettings &, HandicapRun &run)> showChooser;

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdSelect_Click(int index);
    const HandiSettings &settings() const { return h_; }
    const HandicapRun &run() const { return run_; }

    std::array<QLineEdit *, 2> txtDate{}, txtRange{};
    QLineEdit *txtRound, *txtFactor, *txtCount;
    QLabel *lblEgRound;
    std::array<QCheckBox *, 14> chkSessions{};
    std::array<QPushButton *, 2> cmdSelect{};
    std::array<QRadioButton *, 2> optBy{};
    QCheckBox *chkMembers, *chkDNQ;
    QPushButton *cmdOK, *cmdCancel;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool checkBox(QLineEdit *box);
    void EGUpdate();

    HandiSettings h_;
    HandicapRun run_;
    bool checking_ = false;
};
