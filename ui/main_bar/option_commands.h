#pragma once

#include "ui/main_bar/option_controls.h"

#include <QObject>
#include <QString>

#include <functional>

class BarDialogs;
class ServerChannels;

// The option controls of the bar's panel: each click or pick sends its
// command on the query channel at once and waits for no answer.
class OptionCommands : public QObject {
    Q_OBJECT
public:
    OptionCommands(ServerChannels& channels, std::function<QString()> currentPassword,
                   BarDialogs& dialogs, QButtonGroup& cmdMaps, const OptionControls& controls,
                   QObject* parent = nullptr);

protected:
    // Enter in a mode list's text part would pick the entry typed there, but
    // typing never sends.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runMapCommand(int index);
    void send(const QByteArray& packet);

    ServerChannels& channels;
    std::function<QString()> currentPassword;
    BarDialogs& dialogs;
};
