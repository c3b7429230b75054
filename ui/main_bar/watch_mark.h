// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QLabel;
class ServerWatch;

// The small mark beside the lamp while the server watch runs, on the
// collapsed bar too; its tooltip names what runs.
class WatchMark : public QObject {
    Q_OBJECT

public:
    WatchMark(QLabel& mark, const ServerWatch& watch);

private:
    void show();

    QLabel& mark;
    const ServerWatch& watch;
};
