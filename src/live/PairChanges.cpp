/*
 * The first change that affects the pair starts a 1 ms single-shot timer, and later changes are
 * absorbed until it fires due once or settle stops it.
 */
#include "PairChanges.h"

#include "PairSnapshot.h"

namespace live {

PairChanges::PairChanges(QObject* parent) : QObject(parent) {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(kDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &PairChanges::due);
}

void PairChanges::note(const QString& name) {
    if (!m_timer.isActive() && affectsSnapshot(name))
        m_timer.start();
}

}  // namespace live
