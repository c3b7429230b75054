// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_bar/watch_mark.h"

#include "watch/server_watch.h"

#include <QLabel>
#include <QStringList>

using namespace Qt::StringLiterals;

WatchMark::WatchMark(QLabel& watchMark, const ServerWatch& serverWatch)
    : QObject(&watchMark)
    , mark(watchMark)
    , watch(serverWatch)
{
    connect(&watch, &ServerWatch::runningChanged, this, &WatchMark::show);
    show();
}

void WatchMark::show()
{
    QStringList running;
    if (watch.pingWatchRunning())
        running.append(u"ping watch"_s);
    if (watch.messagesRunning())
        running.append(u"messages"_s);
    mark.setToolTip(u"Running: "_s + running.join(u", "_s));
    mark.setVisible(!running.isEmpty());
}
