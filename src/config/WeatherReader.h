#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>

/// The last values the weather station reported; 0 until it reports them.
struct WeatherValues {
    double airTemp = 0;
    double humidity = 0;
    double airPressure = 0;
    double altitudeM = 0;
};

/// Assembles the weather station's characters into lines and reads them.
///
/// A line ends at a carriage return; a line feed is not part of any line.
/// "tempAmb:", "umidAmb:", "pressAtm:" and "altitude:" carry a value with a
/// decimal point, "fimEst" closes a report; any other line is ignored. A
/// report that lacks a line keeps the previous value of that quantity.
class WeatherReader {
public:
    /// Processes `bytes` in arrival order. A line whose number does not read
    /// is handed to `onError` and dropped; the lines after it are still read,
    /// so one garbled line does not cost the next report.
    void feed(const QByteArray& bytes);

    /// Characters received since the last carriage return.
    const QString& weatherBuffer() const { return m_buffer; }
    const WeatherValues& values() const { return m_values; }

    /// Called at each "fimEst", with the values as they stand then.
    std::function<void()> onReportEnd = [] {};
    /// Called with the conversion error of a line that did not read.
    std::function<void(const QString& message)> onError = [](const QString&) {};

    /// A value as the display shows it: one decimal, "." as decimal point.
    static QString oneDecimal(double value);
    /// The four lines of `mEstacao`: "tempAmb:23.4" and so on.
    static QStringList reportLines(const WeatherValues& v);
    /// The status-bar summary: "14:05:09 | T: 23.4ºc | U: 61.0% | P: 1013.2hPa | A: 530.0m".
    static QString summary(const QTime& clock, const WeatherValues& v);
    /// A value as a decimal with four places (value × 10000 rounded to a
    /// whole number), written exactly, so the column keeps what was read.
    static QString fourPlaces(double value);
    /// Whether a report that ended at `lastReport` is more than five minutes
    /// old at `now`. Both are times of day, so a report from just before
    /// midnight still counts as recent just after it.
    static bool isStale(const QTime& now, const QTime& lastReport);

private:
    void endLine();

    QString m_buffer;
    WeatherValues m_values;
};
