#pragma once

#include "LiveData.h"

#include <QElapsedTimer>

class DM;

namespace live {

/// The open event of the data module, as the results page shows it. The
/// answers are kept for a moment, so a stand full of phones asking at once
/// costs the database one query, not hundreds.
class EventLiveData : public LiveData {
public:
    explicit EventLiveData(DM& dm) : m_dm(dm) {}

    QJsonObject results() override;
    QJsonObject brackets() override;
    QByteArray runsCsv() override;
    QByteArray classificationCsv(int category) override;
    QByteArray bracketCsv(int category) override;
    QJsonObject standings() override;
    QByteArray standingsCsv(int category) override;

    /// Forgets the kept answers (after a save, say).
    void invalidate();

private:
    QJsonObject computeResults();
    QJsonObject computeBrackets();
    QJsonObject computeStandings();

    DM& m_dm;
    QJsonObject m_results, m_brackets, m_standings;
    QElapsedTimer m_resultsAge, m_bracketsAge, m_standingsAge;
};

}  // namespace live
