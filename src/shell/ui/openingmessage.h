// The club's message for directors, shown when the main window opens. The
// message file may be rich text (RTF), HTML or plain text; RTF is shown
// through a small reader of its text, paragraphs, bold and italic.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTextBrowser;

// The RTF document as HTML: its text in paragraphs, with bold and italic.
// Font and colour tables, pictures and other hidden groups are left out.
QString RtfToHtml(const QByteArray &rtf);
// The message file as HTML, whatever its kind; false with `error` set when it
// cannot be read.
bool ReadOpeningMessage(const QString &path, QString &html, QString &error);

class OpeningMessageDialog : public QDialog {
    Q_OBJECT
public:
    explicit OpeningMessageDialog(QWidget *parent = nullptr);
    // Loads the file named by the club option OpeningFile; when that fails it
    // says so ("Cannot display the opening message") and gives false.
    bool loadMessage();

    QTextBrowser *rtf;
    QPushButton *cmdOK;
    QLabel *lblOK;

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void placeControls();
};
