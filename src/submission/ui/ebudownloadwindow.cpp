/*
 * Offers a button that runs the EBU download inside the window and lists its progress lines, then
 * closes the window as accepted once the download call returns.
 */
#include "submission/ui/submissionwindows.h"

#include "ebu/ebudownload.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

EbuDownloadWindow::EbuDownloadWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEBUDownload"));
    setWindowTitle(QStringLiteral("Download EBU database"));
    auto *layout = new QVBoxLayout(this);
    auto *cmdDownload = new QPushButton(QStringLiteral("Download EBU database"), this);
    cmdDownload->setObjectName(QStringLiteral("cmdDownload"));
    auto *cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    lstLog = new QListWidget(this);
    lstLog->setObjectName(QStringLiteral("lstLog"));
    // The list is shown only while a download runs.
    lstLog->hide();
    layout->addWidget(cmdDownload);
    layout->addWidget(lstLog);
    layout->addWidget(cmdCancel);
    connect(cmdDownload, &QPushButton::clicked, this, &EbuDownloadWindow::cmdDownload_Click);
    // Cancel closes the window and leaves the shared cancelled flag alone.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void EbuDownloadWindow::cmdDownload_Click()
{
    lstLog->show();
    lstLog->clear();
    DownloadEBUFiles([this](const QString &line) {
        lstLog->addItem(line);
        lstLog->setCurrentRow(lstLog->count() - 1);
        // Paints the new row at once, since this click handler has not yet returned to the event
        // loop that would normally paint it.
        lstLog->repaint();
    });
    lstLog->hide();
    accept();
}
