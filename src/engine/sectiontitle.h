// How a section is called in captions, headings and legends: its name and
// the word "section" ("red section"); a name that already says it is a
// section ("Section 4") stands alone.
#pragma once

#include <QString>

QString SectionTitle(const QString &name, const QString &word = QStringLiteral("section"));
