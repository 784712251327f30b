/*
 * Turns changes on the desk's screen into broker messages. Ordinary changes go to `PairChanges`,
 * and its due signal publishes the current pair as the state "agora". A "…: Salvou" status on
 * pnlStatus0 instead publishes the stored pair as an event on "passagens", emits `saved` and
 * schedules the results, brackets and standings, which go out together at most once per
 * `kResultsIntervalMs`.
 */
#include "BrokerFeed.h"

#include "LiveData.h"
#include "MqttPublisher.h"
#include "PairSnapshot.h"
#include "platform/Clock.h"
#include "race/ScreenModel.h"

#include <QJsonDocument>

namespace live {
namespace {

QByteArray compact(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

}  // namespace

// An exact, case-sensitive suffix: any status ending in ": Salvou" counts.
bool announcesSave(const QString& text) { return text.endsWith(QStringLiteral(": Salvou")); }

BrokerFeed::BrokerFeed(const ScreenModel& screen, const RacePair& pair, LiveData& data,
                       MqttPublisher& publisher, QObject* parent)
    : QObject(parent), m_screen(screen), m_pair(pair), m_data(data), m_publisher(publisher) {
    connect(&m_pairChanges, &PairChanges::due, this, &BrokerFeed::publishPair);
    m_resultsTimer.setSingleShot(true);
    connect(&m_resultsTimer, &QTimer::timeout, this, &BrokerFeed::publishResults);
    connect(&m_screen, &ScreenModel::changed, this, &BrokerFeed::screenChanged);
}

void BrokerFeed::publishAll() {
    publishPair();
    publishResults();
}

void BrokerFeed::screenChanged(const QString& name) {
    // The save's last word on the desk: by then both lanes have their
    // positions, so the stored pair goes out as the desk shows it.
    if (name == u"pnlStatus0" && announcesSave(m_screen.text(name))) {
        pairSaved();
        return;
    }
    m_pairChanges.note(name);
}

void BrokerFeed::publishPair() {
    m_pairChanges.settle();
    m_publisher.publishState(QStringLiteral("agora"), compact(pairSnapshot(m_screen, m_pair)));
}

void BrokerFeed::pairSaved() {
    QJsonObject stored = pairSnapshot(m_screen, m_pair);
    // The stored pair is the current snapshot plus tipo "passagem" and the local time.
    stored.insert(QStringLiteral("tipo"), QStringLiteral("passagem"));
    stored.insert(QStringLiteral("hora"),
                  platform::Clock::now().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    m_publisher.publishEvent(QStringLiteral("passagens"), compact(stored));
    emit saved();
    scheduleResults();
}

void BrokerFeed::scheduleResults() {
    if (m_resultsTimer.isActive())
        return;  // the one already due will read this save too
    // With no earlier publish, `since` is the whole interval. Examples: a publish 300 ms ago
    // starts a 700 ms timer; never published, or 1000 ms or more ago, starts a 0 ms timer.
    const qint64 since = m_lastResults.isValid() ? m_lastResults.elapsed() : kResultsIntervalMs;
    m_resultsTimer.start(int(std::max<qint64>(0, kResultsIntervalMs - since)));
}

void BrokerFeed::publishResults() {
    // Stopping covers a direct call from `publishAll` while a timer is pending. Restarting
    // `m_lastResults` makes the next save wait out the interval.
    m_resultsTimer.stop();
    m_lastResults.start();
    m_publisher.publishState(QStringLiteral("resultados"), compact(m_data.results()));
    m_publisher.publishState(QStringLiteral("matamata"), compact(m_data.brackets()));
    m_publisher.publishState(QStringLiteral("campeonato"), compact(m_data.standings()));
}

}  // namespace live
