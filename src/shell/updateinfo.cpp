/*
 * Turns the update file's bytes into three version numbers and the notes, for CheckForNewVersion
 * to compare and show.
 */
#include "shell/updateinfo.h"

#include "core/fieldfile.h"
#include "core/textutil.h"

#include <algorithm>
#include <cmath>
#include <limits>

UpdateInformation ReadUpdateInformation(const QByteArray &bytes)
{
    UpdateInformation info;
    FieldReader rd(bytes);
    for (int i = 0; i < 3; ++i) {
        const QString t = rd.nextText().trimmed();
        info.parts << t;
        // A part far beyond any version number counts as the largest one.
        const double v = Val(t);
        const double top = std::numeric_limits<int>::max();
        // Clamped before the cast, since converting an out-of-range double to int is undefined; a
        // non-finite value counts as 0.
        info.version << (std::isfinite(v) ? static_cast<int>(std::clamp(v, -top, top)) : 0);
    }
    while (rd.ok() && !rd.atEnd())
        info.notes += QStringLiteral("\r\n") + rd.nextText();
    info.found = rd.ok() || !info.parts.join(QString()).isEmpty();
    return info;
}
