#pragma once

#include <QByteArray>
#include <QJsonObject>

/// What the results page reads besides the pair on the track. The station's
/// own implementation reads the open event through the data module; tests
/// give their own.
namespace live {

class LiveData {
public:
    virtual ~LiveData() = default;
    /// The open event's classification per category with each vehicle's
    /// runs, and the last saved pairs.
    virtual QJsonObject results() = 0;
    /// Each knockout bracket of the open event, round by round.
    virtual QJsonObject brackets() = 0;
    /// The CSV files: every run of the open event, one category's
    /// classification, one bracket. Empty when there is nothing of that code.
    virtual QByteArray runsCsv() = 0;
    virtual QByteArray classificationCsv(int category) = 0;
    virtual QByteArray bracketCsv(int category) = 0;
    /// The championship's season table per category up to the open event,
    /// and one category's table as CSV (empty when it has none).
    virtual QJsonObject standings() { return {}; }
    virtual QByteArray standingsCsv(int category) {
        Q_UNUSED(category);
        return {};
    }
};

}  // namespace live
