// The settings store's file: one application name's sections, keys and text
// values in the INI form of Qt's QSettings (escapes, quoting, "%" codes in
// names, "[General]" for keys outside any section), so that files written by
// earlier versions read the same. The store writes the bytes itself, through
// the safe save, so that a write that fails leaves the old file whole.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <map>

class SettingsTree {
public:
    // The value of a key, the section and the key matched without regard to
    // case: the one spelt as asked for, else the first match in sorted order
    // (a file mended by hand may hold one section under two spellings, and
    // the keys of both are read); nullptr when absent.
    const QString *find(const QString &section, const QString &key) const;
    // Creates or replaces a value, wherever the key is held under any
    // spelling. A section or key that matches one already held without
    // regard to case keeps the name it was first stored under.
    void set(const QString &section, const QString &key, const QString &value);
    // Removes a key under every spelling (and a section once it is empty);
    // false when absent.
    bool remove(const QString &section, const QString &key);
    // The sections that hold keys, sorted, each spelling once; keys outside
    // any section are kept but belong to none.
    QStringList sections() const;
    // Every key and value of a section, under all its spellings, sorted by
    // key; empty when absent.
    QList<QPair<QString, QString>> keys(const QString &section) const;

    // The same sections, keys and texts (whatever form the file gave them).
    bool operator==(const SettingsTree &other) const { return sections_ == other.sections_; }

private:
    friend QByteArray SettingsIniBytes(const SettingsTree &tree);
    friend SettingsTree ParseSettingsIni(const QByteArray &bytes);

    struct Value {
        QString text;
        // The value's bytes as the file held them, written back as they were
        // while the text is unchanged: the file may hold what the text cannot
        // give back (a byte that is not UTF-8, a typed value). Empty: none.
        QByteArray form;
        bool operator==(const Value &other) const { return text == other.text; }
    };
    using Keys = std::map<QString, Value>;
    // Every spelling of a section, in sorted order.
    template <typename F>
    void forEachSpelling(const QString &section, F &&f) const;

    // Section, then key, then value, each as spelt in the file; the section
    // "" holds keys outside any.
    std::map<QString, Keys> sections_;
};

// The file's bytes: sections sorted by name, keys sorted within each.
QByteArray SettingsIniBytes(const SettingsTree &tree);
// Reads what it can of a file: a line it cannot read is passed over, and the
// rest of the file still counts.
SettingsTree ParseSettingsIni(const QByteArray &bytes);
