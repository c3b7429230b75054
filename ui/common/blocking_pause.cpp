#include "ui/common/blocking_pause.h"

#include <QThread>

void BlockingPause(int ms)
{
    QThread::msleep(static_cast<unsigned long>(ms));
}
