#pragma once

#include "ui/main_bar/option_controls.h"

#include <QObject>
#include <QString>

#include <functional>

class BarDialogs;
class ServerSession;
struct QueryReply;

// Reads the server's game type, switches, modes and current map, one request
// after the other, and shows each answer in its control.
class SettingsReadBack : public QObject {
    Q_OBJECT

public:
    SettingsReadBack(ServerSession& session, std::function<QString()> currentPassword,
                     BarDialogs& dialogs, const OptionControls& controls,
                     QObject* parent = nullptr);

    // Starts from the first request; finished() follows once every request
    // was answered or given up. A reconnect cancels a run: it then ends
    // without finished().
    void start();

Q_SIGNALS:
    void finished();

private:
    void readNext();
    void show(qsizetype step, const QString& line);
    void showGameType(const QString& line);
    void showMode(QComboBox& list, const QString& line);
    void showStatus(const QString& line);

    ServerSession& session;
    std::function<QString()> currentPassword;
    BarDialogs& dialogs;
    OptionControls controls;
    qsizetype nextStep = 0;
};
