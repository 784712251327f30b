#pragma once

#include <QObject>
#include <QTimer>

namespace live {

/// Gathers the screen changes one controller line makes into one "the pair
/// changed", due a moment after the line: the hub runs on the desk's thread,
/// and building the pair's text before it has passed the desk's own message
/// on would hold up every companion.
class PairChanges : public QObject {
    Q_OBJECT
public:
    static constexpr int kDelayMs = 1;

    explicit PairChanges(QObject* parent = nullptr);

    /// The screen item `name` changed; lamps and buttons are not the pair.
    void note(const QString& name);
    /// What is due goes out now by other means: nothing more is due.
    void settle() { m_timer.stop(); }

signals:
    void due();

private:
    QTimer m_timer;
};

}  // namespace live
