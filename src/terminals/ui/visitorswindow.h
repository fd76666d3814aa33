// The visitors' names window: visitors get player numbers from 5001 up to
// key at the tables. A deleted visitor in the middle keeps a blank slot so no
// other number changes; only the last slot is ever removed.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
struct TerminalState;

class VisitorsWindow : public QDialog {
    Q_OBJECT
public:
    explicit VisitorsWindow(TerminalState &t, QWidget *parent = nullptr);

    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdCancel_Click();
    void cmdDeleteName_Click();
    void cmdDeleteAll_Click();
    void cmdOK_Click();
    void lvwVisitors_Click();

    QLabel *lblMess, *lblEdit;
    QLineEdit *txtName;
    QPushButton *cmdAdd, *cmdEdit, *cmdCancel, *cmdDeleteName, *cmdDeleteAll, *cmdOK;
    QTreeWidget *lvwVisitors;
    int NextVisitorNumber = 5001;
    int EditIndex = 0;

protected:
    void reject() override {}  // no close box: "Next >" closes it

private:
    void leaveEdit();
    void addRow(const QString &name);
    TerminalState &t_;
};
