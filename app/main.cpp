// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"
#include "link/server_heartbeat.h"
#include "link/server_session.h"
#include "settings/saved_password.h"
#include "settings/settings_document.h"
#include "settings/settings_file.h"
#include "settings/settings_location.h"
#include "ui/common/fonts.h"
#include "ui/main_bar/main_bar.h"
#include "watch/server_watch.h"
#include "watch/status_refresher.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    if (const std::optional<int> answered = answerCommandLine(argc, argv))
        return *answered;

    QApplication app(argc, argv);
    QApplication::setFont(programFont());
    // The one server the windows talk to, the one settings document, and
    // the watch, the heartbeat and the saved servers' refresher beside them,
    // shared by reference; they run whether or not their windows are ever
    // built.
    ServerSession session;
    const SettingsLocation location = locateSettings(runningProgramCandidates());
    SettingsDocument settings(Settings::filePath(location.folder));
    ServerWatch watch(session, settings);
    ServerHeartbeat heartbeat(session);
    StatusRefresher refresher(session, settings);
    QObject::connect(&refresher, &StatusRefresher::currentAnswered, &heartbeat,
                     &ServerHeartbeat::answeredElsewhere);
    MainBar bar(session, watch, heartbeat, refresher, settings, location);
    bar.show();
    refresher.start();
    const int exitCode = QApplication::exec();
    // A password accepted just before the exit is still on its way to the store.
    waitForPasswordWrites();
    return exitCode;
}
