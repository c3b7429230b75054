// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/deferred_write.h"

#include <QTimer>

#include <utility>

DeferredWrite::DeferredWrite(QObject* parent)
    : QObject(parent)
    , timer(new QTimer(this))
{
    timer->setSingleShot(true);
    timer->setInterval(Pause);
    connect(timer, &QTimer::timeout, this, &DeferredWrite::flush);
}

DeferredWrite::~DeferredWrite()
{
    flush();
}

void DeferredWrite::schedule(std::function<void()> write)
{
    pending = std::move(write);
    timer->start();
}

void DeferredWrite::flush()
{
    timer->stop();
    if (const std::function<void()> write = std::exchange(pending, {}))
        write();
}
