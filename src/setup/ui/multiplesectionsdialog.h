// The multiple-sections dialog: the hub of a session of several sections.
// It lists the sections, shows the selected one's size and movement, renames
// sections, opens a section in the traveller (setting it up first when it
// has no movement), and appends, imports, deletes and combines sections.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class SessionState;

class MultipleSectionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit MultipleSectionsDialog(SessionState &s, QWidget *parent = nullptr);

    // The rename check run when the name box is left; false when refused.
    bool leaveName();
    int totalTables() const { return totalTables_; }

    QLabel *lblSection, *Label1, *Label2, *Label3, *Label4, *Label5, *lblCombine;
    QLineEdit *txtSectName;
    QListWidget *lstSection;
    QPushButton *cmdDelete, *cmdInsert, *cmdImport, *cmdCombine, *cmdCancel, *cmdSection;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void selectSection(int row);
    void refreshCombineState();
    void openSection();
    // A section whose movement is not yet entered is set up (the number of
    // tables, then the movement); false when it was not.
    bool setUpSection();
    void insertSection();
    void importSection();
    // Lists a section just added as the last, shows it, and stops further
    // additions at the most sections a session can have.
    void listAddedSection(const QString &name);
    void deleteSection();
    void combineSections();

    SessionState &s_;
    int totalTables_ = 0;
    bool checking_ = false;
    bool syncing_ = false;
};

// Shows the dialog on the session in memory.
void ShowMultipleSections(QWidget *parent);
