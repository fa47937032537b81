/*
 * Lets the thread's pending Qt events run, then returns.
 */
#include "platform/qt/qteventpump.h"

#include <QCoreApplication>

namespace quendrel {

void QtEventPump::processmessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace quendrel
