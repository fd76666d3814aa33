/*
 * Converts pair adjustments between typed text and stored values, and builds the label beside each
 * pair.
 */
#include "traveller/adjustments.h"

#include <QRegularExpression>

#include "core/textutil.h"
#include "engine/pairnames.h"
#include "engine/sessionstate.h"

Value AdjustmentFromText(const QString &text)
{
    const double v = Val(text);
    return v == 0 ? Value() : Value(v);
}

QString AdjustmentTextPattern()
{
    return QStringLiteral("[+-]?[0-9.]*");
}

bool AdjustmentTextAllowed(const QString &text)
{
    // Anchored so the whole text must fit; an empty text passes.
    static const QRegularExpression whole(QRegularExpression::anchoredPattern(AdjustmentTextPattern()));
    return whole.match(text).hasMatch();
}

QString AdjustmentText(const Value &adjust)
{
    return FormatGeneral(adjust.toDouble());
}

QString AdjustmentLabel(const SessionState &s, int pair)
{
    // With 10 tables and two winners, pair 13 shows as 3; the name and phantom checks still need
    // the session-wide number.
    const int shown = (s.Winners == 2 && pair > s.NumTables) ? pair - s.NumTables : pair;
    QString text = QString::number(shown);
    if (pair != s.Phantom)
        text += QLatin1Char(' ') + GetPairName(s, pair, QStringLiteral(" & "));
    return text;
}
