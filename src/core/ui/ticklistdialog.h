// The tick-list dialog: the caller fills the shared request, opens the dialog
// modally and reads the ticks back afterwards. Cancel gives TickCount 0; the
// close box leaves the request exactly as the caller set it.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

// The hand-over of the tick list and the line editor; items 1 to TickCount
// (slot 0 unused).
struct TickListRequest {
    int TickCount = 0;
    QString TickCaption;
    QString TickPrompt;
    QList<int> Ticked;
    QStringList TickItems;
    // Shapes Ticked and TickItems to slots 0..count, empty.
    void dim(int count);
};
TickListRequest &TheTickList();

class TickListDialog : public QDialog {
    Q_OBJECT
public:
    explicit TickListDialog(QWidget *parent = nullptr);

    QPushButton *cmdAll0;  // "Select All"
    QPushButton *cmdAll1;  // "Clear All"
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
    QLabel *lblSett;
    QListWidget *lstSett;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    void setAll(bool ticked);
    void ok();
    bool closeBox_ = false;
};
