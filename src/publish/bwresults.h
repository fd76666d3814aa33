// The BridgeWebs results file ("std1" comma format) of the current section,
// and the names of the files the BridgeWebs export writes beside it.
#pragma once

#include <QByteArray>
#include <QString>

class SessionState;

struct BWNames {
    QString BWResultsName;  // yyyymmdd S<section> <ext> .csv; ext TW3 for both sessions combined
    QString BWResultsPath;  // <data folder>/BridgeWebs/<name>
    QString BWInfoName;     // the same stem with .htm
    QString BWInfoPath;
};
BWNames BridgeWebsNames(const SessionState &s, const QString &appFolder);

// The whole file: header records, each pair's score line (with the place and
// the total the results window shows and, for match points, the line's top
// and the pair's percentage; each line of play or each club of a match
// ranked apart, the phantom left out; then the pair's board results), then
// every board's traveller.
// The session's own ranking (PairPosition, PairOrder) is not touched.
QByteArray BridgeWebsResultsCsv(const SessionState &s, const QString &clubName, const QString &version);

// Writes the file (making the BridgeWebs folder when missing); "" on
// success, else the message for the user.
QString SaveBridgeWebsFile(const QString &path, const QByteArray &bytes);
