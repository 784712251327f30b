#pragma once

#include "PairChanges.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class ScreenModel;
struct RacePair;

namespace live {

class LiveData;
class MqttPublisher;

/// Feeds the broker what the results page shows: the pair on the track as
/// the desk changes it ("agora"), each stored pair ("passagens"), and the
/// results and brackets after each save ("resultados", "matamata").
class BrokerFeed : public QObject {
    Q_OBJECT
public:
    /// The results are read from the database, so saves in quick succession
    /// refresh them at most this often.
    static constexpr int kResultsIntervalMs = 1000;

    BrokerFeed(const ScreenModel& screen, const RacePair& pair, LiveData& data,
               MqttPublisher& publisher, QObject* parent = nullptr);

    /// The pair, the results and the brackets as they are now.
    void publishAll();

signals:
    /// A pair was stored; the results read next must not be older than it.
    void saved();

private:
    void screenChanged(const QString& name);
    void publishPair();
    void pairSaved();
    void scheduleResults();
    void publishResults();

    const ScreenModel& m_screen;
    const RacePair& m_pair;
    LiveData& m_data;
    MqttPublisher& m_publisher;
    PairChanges m_pairChanges;
    QTimer m_resultsTimer;
    QElapsedTimer m_lastResults;
};

/// True when the status text `text` says a pair was just stored.
bool announcesSave(const QString& text);

}  // namespace live
