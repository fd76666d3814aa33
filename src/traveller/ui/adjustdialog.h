// The adjustments dialog: a plus or minus adjustment to each pair's session
// result, kept as typed in PairAdjust; closing it saves the results file.
#pragma once

#include <QDialog>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class SessionState;

class AdjustDialog : public QDialog {
    Q_OBJECT
public:
    explicit AdjustDialog(SessionState &s, QWidget *parent = nullptr);

    // Moves the focus from box i by step to the next enabled box, wrapping.
    void NewAdjustFocus(int i, int step);

    std::vector<QLabel *> lblName;
    std::vector<QLineEdit *> txtAdjust;
    QLabel *lblNS = nullptr;
    QLabel *lblEW = nullptr;
    QPushButton *cmdDone = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    void commit(int i);
    void closeDialog();

    SessionState &s_;
    bool closed_ = false;
};
