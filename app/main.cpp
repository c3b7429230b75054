// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"
#include "app/history_feed.h"
#include "app/single_instance.h"
#include "build_info.h"
#include "fleet/server_fleet.h"
#include "fleet/server_link.h"
#include "history/player_history.h"
#include "link/server_heartbeat.h"
#include "link/server_session.h"
#include "settings/settings_document.h"
#include "settings/settings_file.h"
#include "settings/settings_location.h"
#include "ui/common/fonts.h"
#include "ui/common/translations.h"
#include "ui/main_bar/main_bar.h"
#include "ui/players/players_window.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    if (const std::optional<int> answered = answerCommandLine(argc, argv))
        return *answered;

    QApplication app(argc, argv);
    // Closing the bar ends the program, once the store has the last password.
    QApplication::setQuitOnLastWindowClosed(false);
    QGuiApplication::setDesktopFileName(BuildInfo::ApplicationId.toString());
    QApplication::setFont(programFont());
    installTranslations(app);
    // The one settings document and every server's link, shared by
    // reference; each link's conversation, public status and watch run
    // whether or not its windows are ever built, and whichever server they
    // show.
    const SettingsLocation location = locateSettings(runningProgramCandidates());
    const QString settingsFile = Settings::filePath(location.folder);
    SingleInstance instance(settingsFile);
    if (!instance.claim()) {
        const bool raised = instance.askHolderToRaise();
        const QString said =
            raised ? QCoreApplication::translate(
                         "SingleInstance",
                         "ravlo: another copy runs with %1; its bar was brought to the front.")
                   : QCoreApplication::translate("SingleInstance",
                                                 "ravlo: another copy runs with %1.");
        std::fputs(qPrintable(said.arg(settingsFile) + u'\n'), stderr);
        return raised ? 0 : 1;
    }
    SettingsDocument settings(settingsFile);
    ServerFleet fleet(settings);
    PlayerHistory history;
    HistoryFeed feed(history, fleet);
    MainBar bar(fleet, settings, location);
    QObject::connect(&history, &PlayerHistory::unavailable, &bar, &MainBar::noteHistoryOff);
    QObject::connect(&history, &PlayerHistory::setAside, &bar, &MainBar::noteInConsole);
    QObject::connect(&history, &PlayerHistory::watchedNameJoined, &bar,
                     &MainBar::noteWatchedNameJoined);
    QPointer<PlayersWindow> players;
    QObject::connect(&bar, &MainBar::playersWindowWanted, &bar, [&](const QString& text) {
        if (!players)
            players = new PlayersWindow(history, settings, &bar);
        players->showFor(text);
    });
    bar.show();
    QObject::connect(&instance, &SingleInstance::raiseRequested, &bar, [&bar] {
        bar.show();
        bar.raise();
        bar.activateWindow();
    });
    fleet.start();
    // Once the bar shows: a large history is opened on its own thread.
    QTimer::singleShot(0, &history,
                       [&history, &settings] { openPlayerHistory(history, settings); });
    return QApplication::exec();
}
