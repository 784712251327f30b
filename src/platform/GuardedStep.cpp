/*
 * Runs a step, turning a database error into a message over the parent and a false result; other
 * exceptions pass on.
 */
#include "GuardedStep.h"

#include "Dialogs.h"
#include "db/DbError.h"

namespace platform {

bool runGuarded(QWidget* parent, const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const db::DbError& e) {
        dialogs().showMessage(e.message(), parent);
        return false;
    }
}

}  // namespace platform
