// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/common/busy_pointer.h"
#include "ui/common/progress_tip.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class BarDialogs;
class QAbstractButton;
class QTimer;
class ServerSession;

// Reads the server's twelve time limits, score limits and grace periods into
// the limits dialog and, when the user confirms, writes all twelve back. Each
// step starts when the previous request is done, so nothing waits in a loop
// of its own and the windows stay live throughout.
class LimitsWorkflow : public QObject {
    Q_OBJECT

public:
    LimitsWorkflow(ServerSession& session, std::function<QString()> currentPassword,
                   BarDialogs& dialogs, QAbstractButton& cmdTimeLimit, QObject* parent = nullptr);

    void run();
    // From run() until the last write is done or the user cancels.
    bool isRunning() const { return running; }

private:
    void readNext();
    void askUser();
    void startWrites();
    void writeNext();
    void endRun();

    ServerSession& session;
    std::function<QString()> currentPassword;
    BarDialogs& dialogs;
    QAbstractButton& cmdTimeLimit;
    ProgressTip progress;
    QTimer* writeGap;
    std::optional<BusyPointer> busy;
    bool running = false;
    qsizetype nextLimit = 0;
};
