// The sections dialog: the first step of setting up a session of a
// two-session event. It asks for the number of sections, leads the director
// through section 1's set-up and writes an empty results file for every
// further section.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class SessionState;

class SectionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SectionsDialog(SessionState &s, QWidget *parent = nullptr);

    QLabel *Label1;
    QLineEdit *txtSections;
    QPushButton *cmdOK, *cmdCancel;

public slots:
    void done(int r) override;

private:
    void next();

    SessionState &s_;
    bool done_ = false;
};

// Shows the sections dialog for the session the two-session window picked.
void ShowSections(QWidget *parent);
