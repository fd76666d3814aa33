// The window "Lookup EBU number" (frmEBUupdate): the EBU members of the
// request's matches, searches by surname and by number, and the choice handed
// back through TheLookupRequest().
#pragma once

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QGroupBox;

class EbuLookupWindow : public QDialog {
    Q_OBJECT
public:
    explicit EbuLookupWindow(QWidget *parent = nullptr);

    // The listed row highlighted (1 upwards), 0 for none.
    int highlightedRow() const;
    void highlightRow(int row);
    // The first row shown at the top of the list.
    int topRow() const;

    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdStop_Click();
    void cmdSearch_Click();
    void cmdFindNo_Click();

    QLabel *Label1, *lblName;
    QTableWidget *flex;
    QWidget *fraCmd;
    QPushButton *cmdSave, *cmdCancel, *cmdStop, *cmdSearch, *cmdFindNo;
    QGroupBox *Frame1, *Frame2;
    QLineEdit *txtSearch, *txtFindNo;

protected:
    void reject() override;
    void showEvent(QShowEvent *event) override;

private:
    void ShowMatches();
    QList<int> shownRecords_;  // per listed row (index 0 unused): the EBU list position
    bool closing_ = false;
    int scrollTopRow_ = 0;  // a highlighted row below 22 shown at the top once the list has its size
};

// Shows the window modally over the request (the members window and the
// players' names window both open it so).
void ShowEbuLookup(QWidget *parent);
