// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/game_profile.h"
#include "link/public_status.h"
#include "link/rcon_refusal.h"
#include "link/status_reader.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTime>

#include <optional>

// What one server last reported, for the windows that show it: the options
// its game has, as their values were read or written (the game type with the
// one it holds for its next map restart), its limits, the map and the
// outcome of the latest read of its settings, its public status (host name
// and player count), and the player table with when it was read. Nothing in
// here is a widget's; the windows only show it.
class ServerState : public QObject {
    Q_OBJECT

public:
    // How the latest read of the server's settings ended.
    struct SettingsRead {
        std::optional<RconRefusal> latestAnswer;
        QString map;
        QTime finishedAt;
    };

    using QObject::QObject;

    // The value the server reported for an option, as `cvarValueOf` gives it;
    // none before it was read, or for an option its game lacks.
    std::optional<QString> optionValue(ServerOption option) const;
    void setOptionValue(ServerOption option, const QString& value);

    // The game type the server holds for its next map restart (`latched:`);
    // none when it runs with the one it will keep. The option value stays
    // the game type it runs with now.
    const std::optional<QString>& latchedGameType() const { return latched; }
    void setLatchedGameType(const std::optional<QString>& code);

    // A time limit, score limit or grace period as the server last reported
    // or took it, by its variable; none before.
    std::optional<QString> limitValue(QStringView variable) const;
    void setLimitValue(QStringView variable, const QString& value);

    // None until the settings were read back since the channels opened, and
    // again once the server went silent: they must be read again. The
    // option values stay as they were until read again.
    const std::optional<SettingsRead>& settingsRead() const { return read; }
    void setSettingsRead(const SettingsRead& outcome);
    void forgetSettingsRead();

    // The players of the latest status table, in its order; invalid time
    // before the first.
    const QList<PlayerRecord>& players() const { return table; }
    const QDateTime& playersReadAt() const { return tableReadAt; }
    void setPlayers(const QList<PlayerRecord>& players, const QDateTime& readAt);

    // The latest answer to the public status query, none before the first:
    // the host name and the players the lamp tells.
    const std::optional<PublicStatus>& publicStatus() const { return lastPublicStatus; }
    void setPublicStatus(const PublicStatus& status);

Q_SIGNALS:
    // An option value or the latched game type.
    void optionsChanged();
    void limitsChanged();
    void playersChanged();
    void publicStatusChanged();

private:
    QMap<ServerOption, QString> options;
    std::optional<QString> latched;
    QMap<QString, QString> limits;
    std::optional<SettingsRead> read;
    QList<PlayerRecord> table;
    QDateTime tableReadAt;
    std::optional<PublicStatus> lastPublicStatus;
};
