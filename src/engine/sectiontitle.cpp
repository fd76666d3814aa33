/*
 * Only "section" as a whole word, in any case, counts: "SECTION 4" stays, while "Sections 4"
 * becomes "Sections 4 section".
 */
#include "engine/sectiontitle.h"

#include <QRegularExpression>

QString SectionTitle(const QString &name, const QString &word)
{
    static const QRegularExpression saysSection(QStringLiteral("\\bsection\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
    if (saysSection.match(name).hasMatch())
        return name;
    return name + QLatin1Char(' ') + word;
}
