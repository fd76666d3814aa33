// USEBIO files read back: xmllint's verdict, a small element tree read by
// Qt's XML reader, and the check of which element may stand in which.
#pragma once

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <memory>
#include <vector>

struct XmlNode {
    QString name;
    QMap<QString, QString> attrs;
    QString text;
    XmlNode *parent = nullptr;
    std::vector<std::unique_ptr<XmlNode>> children;

    // The text of the first child of that name ("" when none).
    QString value(const QString &child) const
    {
        const XmlNode *n = first(child);
        return n ? n->text : QString();
    }
    bool has(const QString &child) const { return first(child) != nullptr; }
    const XmlNode *first(const QString &child) const
    {
        for (const auto &c : children)
            if (c->name == child)
                return c.get();
        return nullptr;
    }
    std::vector<const XmlNode *> all(const QString &child) const
    {
        std::vector<const XmlNode *> out;
        for (const auto &c : children)
            if (c->name == child)
                out.push_back(c.get());
        return out;
    }
    // Every descendant of that name, in document order.
    void find(const QString &n, std::vector<const XmlNode *> &out) const
    {
        for (const auto &c : children) {
            if (c->name == n)
                out.push_back(c.get());
            c->find(n, out);
        }
    }
    std::vector<const XmlNode *> every(const QString &n) const
    {
        std::vector<const XmlNode *> out;
        find(n, out);
        return out;
    }
};

// The document's root element, or null with the reader's error.
inline std::unique_ptr<XmlNode> ReadXml(const QByteArray &bytes, QString *error)
{
    QXmlStreamReader r(bytes);
    auto root = std::make_unique<XmlNode>();
    XmlNode *at = root.get();
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            auto n = std::make_unique<XmlNode>();
            n->name = r.name().toString();
            for (const auto &a : r.attributes())
                n->attrs[a.name().toString()] = a.value().toString();
            n->parent = at;
            XmlNode *raw = n.get();
            at->children.push_back(std::move(n));
            at = raw;
        } else if (r.isEndElement()) {
            at = at->parent;
        } else if (r.isCharacters() && !r.isWhitespace()) {
            at->text += r.text().toString();
        }
    }
    if (r.hasError()) {
        *error = r.errorString();
        return nullptr;
    }
    if (root->children.empty())
        return nullptr;
    auto doc = std::move(root->children.front());
    doc->parent = nullptr;
    return doc;
}

// xmllint's verdict on a file: "" when it is well-formed.
inline QString XmlLint(const QString &path)
{
    QProcess lint;
    lint.start("xmllint", {"--noout", "--nonet", path});
    if (!lint.waitForFinished(20000))
        return "xmllint did not finish";
    const QString out = QString::fromLocal8Bit(lint.readAllStandardError() + lint.readAllStandardOutput());
    if (lint.exitStatus() != QProcess::NormalExit || lint.exitCode() != 0)
        return out.isEmpty() ? QString("xmllint failed") : out;
    return out;
}

// Checks that every element stands only where `parents` allows it (child ->
// its allowed parents); the answer lists each misplaced element.
inline QStringList MisplacedElements(const XmlNode &node, const QMap<QString, QStringList> &parents)
{
    QStringList wrong;
    for (const auto &c : node.children) {
        if (!parents.value(c->name).contains(node.name))
            wrong << c->name + " in " + node.name;
        wrong << MisplacedElements(*c, parents);
    }
    return wrong;
}
