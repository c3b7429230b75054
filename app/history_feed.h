// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class PlayerHistory;
class ServerFleet;
class ServerLink;
class SettingsDocument;

// Tells the player history what the program reads and does anyway: every
// status table a link's session reads (the user's, the ping watch's, the one
// that confirms a removal), every public status answer of a link, whoever
// asked, and every removal with the server's verdict. It
// sends nothing to any server. The one place that knows where tables come
// from.
class HistoryFeed : public QObject {
    Q_OBJECT

public:
    HistoryFeed(PlayerHistory& history, ServerFleet& fleet, QObject* parent = nullptr);

private:
    void follow(ServerLink& link);

    PlayerHistory& history;
};

// Opens the history named by "[History] Database", the PostgreSQL password
// from the credential store, with the settings' retention and address
// choice.
void openPlayerHistory(PlayerHistory& history, const SettingsDocument& settings);
