// The line editor: a few lines of text to edit, handed over through the same
// request as the tick list (TickCount lines, TickItems their texts).
#pragma once

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;

class LineEditorDialog : public QDialog {
    Q_OBJECT
public:
    explicit LineEditorDialog(QWidget *parent = nullptr);

    QPushButton *cmdOK;
    QPushButton *cmdCancel;
    QLabel *lblSett;
    QList<QLineEdit *> txtSett;  // txtSett0, txtSett1, ...

protected:
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    void ok();
    bool closeBox_ = false;
};
