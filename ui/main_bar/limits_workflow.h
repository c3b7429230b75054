#pragma once

#include <QString>

#include <functional>

class BarDialogs;
class QAbstractButton;
class QueryEngine;
class ServerChannels;

// Reads the server's twelve time limits, score limits and grace periods into
// the limits dialog and, when the user confirms, writes all twelve back.
class LimitsWorkflow {
public:
    LimitsWorkflow(ServerChannels& channels, QueryEngine& engine,
                   std::function<QString()> currentPassword, BarDialogs& dialogs,
                   QAbstractButton& cmdTimeLimit, QAbstractButton& cmdCommands);

    void run();

private:
    void readLimits();
    void writeLimits();

    ServerChannels& channels;
    QueryEngine& engine;
    std::function<QString()> currentPassword;
    BarDialogs& dialogs;
    QAbstractButton& cmdTimeLimit;
    QAbstractButton& cmdCommands;
};
