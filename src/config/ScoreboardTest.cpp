/*
 * Counts 0, 11, 22, … and shows n on every display while n is at most 10000. The first value past
 * that, 10010, clears the times, shows 10010 on the speeds, and the count starts over at 11.
 */
#include "ScoreboardTest.h"

ScoreboardTest::Step ScoreboardTest::next() {
    const QString n = QString::number(m_n);
    if (m_n <= 10000) {
        m_n += 11;
        return {n, n};
    }
    m_n = 11;
    return {QStringLiteral("00000"), n};
}

QStringList ScoreboardTest::commands(const QString& timeA, const QString& speedA,
                                     const QString& timeB, const QString& speedB) {
    return {QStringLiteral("XA") + timeA + u'@', QStringLiteral("YA") + speedA + u'@',
            QStringLiteral("XB") + timeB + u'@', QStringLiteral("YB") + speedB + u'@'};
}
