/*
 * Bytes from the serial port collect in a buffer. Each carriage return hands the line to endLine,
 * which either stores one quantity in m_values by its prefix or calls onReportEnd at "fimEst". The
 * static helpers format those values for the display, for the report lines and, with four places,
 * for storage.
 */
#include "WeatherReader.h"

#include "core/NumberText.h"

#include <cmath>
#include <exception>

void WeatherReader::feed(const QByteArray& bytes) {
    for (const char c : bytes) {
        if (c == '\n')
            continue;
        if (c == '\r') {
            endLine();
            continue;
        }
        // The station writes plain ASCII; anything else is kept as Latin-1
        // so that a garbled byte shows in the error instead of vanishing.
        m_buffer += QLatin1Char(c);
    }
}

// Each prefix is matched to a pointer to the member it fills. The first prefix that matches ends
// the search, even when its number fails to read, so a bad line keeps that quantity's previous
// value.
void WeatherReader::endLine() {
    const QString line = m_buffer;
    m_buffer.clear();
    struct Field {
        QLatin1String prefix;
        double WeatherValues::*value;
    };
    static const Field fields[] = {
        {QLatin1String("tempAmb:"), &WeatherValues::airTemp},
        {QLatin1String("umidAmb:"), &WeatherValues::humidity},
        {QLatin1String("pressAtm:"), &WeatherValues::airPressure},
        {QLatin1String("altitude:"), &WeatherValues::altitudeM},
    };
    for (const Field& f : fields) {
        if (!line.startsWith(f.prefix))
            continue;
        try {
            m_values.*f.value = numtext::parse(line.mid(f.prefix.size()));
        } catch (const std::exception& e) {
            onError(QString::fromUtf8(e.what()));
        }
        return;
    }
    if (line.startsWith(QLatin1String("fimEst")))
        onReportEnd();
}

QString WeatherReader::oneDecimal(double value) {
    return numtext::commaText(value, QStringLiteral("0.0")).replace(u',', u'.');
}

QStringList WeatherReader::reportLines(const WeatherValues& v) {
    return {QStringLiteral("tempAmb:") + oneDecimal(v.airTemp),
            QStringLiteral("umidAmb:") + oneDecimal(v.humidity),
            QStringLiteral("pressAtm:") + oneDecimal(v.airPressure),
            QStringLiteral("altitude:") + oneDecimal(v.altitudeM)};
}

QString WeatherReader::summary(const QTime& clock, const WeatherValues& v) {
    return clock.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(" | T: ") +
           oneDecimal(v.airTemp) + QStringLiteral("ºc | U: ") + oneDecimal(v.humidity) +
           QStringLiteral("% | P: ") + oneDecimal(v.airPressure) + QStringLiteral("hPa | A: ") +
           oneDecimal(v.altitudeM) + u'm';
}

// A worked example: -1.23456 gives -12346 units, then "12346", then "1.2346", and the result is
// "-1.2346". Another: 0.05 gives 500 units, padded to "00500", and the result is "0.0500". The
// magnitude is negated in unsigned arithmetic, so even the most negative long long has an absolute
// value.
QString WeatherReader::fourPlaces(double value) {
    const long long units = std::llround(value * 10000.0);
    const unsigned long long magnitude =
        units < 0 ? 0ULL - static_cast<unsigned long long>(units) : static_cast<unsigned long long>(units);
    QString digits = QString::number(magnitude).rightJustified(5, u'0');
    digits.insert(digits.size() - 4, u'.');
    return units < 0 ? u'-' + digits : digits;
}

// An example: at 14:10 the cutoff is 14:05, so a report that ended at 14:04 is stale and one at
// 14:06 is not.
bool WeatherReader::isStale(const QTime& now, const QTime& lastReport) {
    // addSecs wraps around midnight: at 00:02 five minutes ago is 23:57.
    return now.addSecs(-5 * 60) > lastReport;
}
