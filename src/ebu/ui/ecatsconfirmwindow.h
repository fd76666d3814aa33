// The Ecats import's confirmation window (frmImport, "Import"): the title,
// date and time of day of the import, and whether it begins a new session or
// adds sections to the session already stored for that date.
#pragma once

#include <QDialog>
#include <QStringList>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class SessionState;

class EcatsConfirmWindow : public QDialog {
    Q_OBJECT
public:
    EcatsConfirmWindow(SessionState &s, const QStringList &details, QWidget *parent = nullptr);
    // -1 after Cancel; else the existing session's sections, 0 for a new session.
    int importExistingSections() const { return existingSections_; }
    void ShowImportTarget();
    void cmdOK_Click();
    void cmdCancel_Click();

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SessionState &s_;
    int saved_[4] = {};  // NumSessions, CurSession, CurSection, NumSections
    bool existingSession_ = false;
    bool settingOption_ = false;
    int existingSections_ = -1;
    QLineEdit *txtHeader = nullptr, *txtDate = nullptr;
    QRadioButton *optSession[2] = {}, *optScoring[2] = {};
    QGroupBox *fraScoring = nullptr;
    QListWidget *lstAdd = nullptr;
};

// Installs the window as the import's confirmation (ConfirmImport on).
int ConfirmEcatsImport(SessionState &t, const QStringList &details);
