// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/limit_variable.h"
#include "ui/common/busy_pointer.h"
#include "ui/common/progress_tip.h"

#include <QObject>
#include <QString>

#include <optional>
#include <span>

class BarDialogs;
class LinkBinding;
class ServerFleet;
class QAbstractButton;
class ClockTimer;
class ServerSession;

// Reads the time limits, score limits and grace periods of the current
// server's game into its link's state, shown in the limits dialog, and, when
// the user confirms, writes back every field that is not blank. Each step starts when the previous
// request is done, so nothing waits in a loop of its own and the windows stay live throughout.
class LimitsWorkflow : public QObject {
    Q_OBJECT

public:
    LimitsWorkflow(ServerFleet& fleet, BarDialogs& dialogs, QAbstractButton& cmdTimeLimit,
                   QObject* parent = nullptr);

    void run();
    // From run() until the last write is done or the user cancels.
    bool isRunning() const { return running; }

Q_SIGNALS:
    // Why a limit's write did not take effect, in one line.
    void failed(const QString& reason);

private:
    void readNext();
    // The dialog shows the current server's limits as its state holds them.
    void showLimits();
    void showLimit(QStringView variable);
    void askUser();
    void startWrites();
    void writeNext();
    void endRun();

    // The current server's session; a switch of server ends a run.
    LinkBinding* binding;
    BarDialogs& dialogs;
    QAbstractButton& cmdTimeLimit;
    ProgressTip progress;
    ClockTimer* writeGap;
    std::optional<BusyPointer> busy;
    bool running = false;
    // The game's, as they were when the run started or the dialog last showed them.
    std::span<const LimitVariable> limits;
    qsizetype nextLimit = 0;
};
