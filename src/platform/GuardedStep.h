#pragma once

#include <functional>

class QWidget;

namespace platform {

/// Runs `step`; a database error is shown over `parent` with its own message
/// and the step counts as failed. The windows' one way of saying why a
/// database step did not happen.
bool runGuarded(QWidget* parent, const std::function<void()>& step);

}  // namespace platform
