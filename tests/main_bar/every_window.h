// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/main_bar/bar_fixture.h"
#include "ui/common/confirm_box.h"
#include "ui/console/ban_list_window.h"
#include "ui/console/console_window.h"
#include "ui/dialogs/game_type_dialog.h"
#include "ui/dialogs/limits_dialog.h"
#include "ui/dialogs/map_dialog.h"
#include "ui/main_bar/bar_servers.h"
#include "ui/main_bar/server_switcher.h"
#include "ui/servers/servers_window.h"
#include "ui/watch/messages_window.h"
#include "ui/watch/ping_watch_window.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QTemporaryDir>

#include <memory>

// Every window of the program beside a bar on an emulated server: the bar
// and its console as the program builds them, the others on the bar's
// session and settings. Windows are named as in the test tables.
class EveryWindow {
public:
    bool start()
    {
        if (!fixture.start())
            return false;
        watch = &fixture.serverWatch();
        // Owned by the bar, as the program's are.
        MainBar* bar = &fixture.bar();
        messages = new MessagesWindow(*watch, bar);
        pingWatch = new PingWatchWindow(*watch, bar);
        gameType = new GameTypeDialog(bar);
        limits = new LimitsDialog(bar);
        bans = new BanListWindow(fixture.fleet(), bar);
        map = new MapDialog(fixture.settingsDocument(), SettingsLocation(pictures.path() + u'/'),
                            firstGameProfile(), QString(), bar);
        return true;
    }

    // By the name a test table gives it. A dialog is asked for as its
    // window would ask, and shown.
    QWidget* window(const QString& name)
    {
        auto* switcher = fixture.bar().findChild<ServerSwitcher*>();
        if (name == QStringLiteral("save server")) {
            switcher->askToSave();
            return fixture.bar().findChild<QInputDialog*>(QStringLiteral("dlgSaveServer"));
        }
        if (name == QStringLiteral("rename server")) {
            switcher->askToRename(QStringLiteral("Alpha"), window(QStringLiteral("servers")));
            return fixture.bar().findChild<QInputDialog*>(QStringLiteral("dlgRenameServer"));
        }
        if (name == QStringLiteral("ban question")) {
            QWidget* console = window(QStringLiteral("console"));
            console->show();
            ConfirmBox::ask(
                console, {QStringLiteral("Ban"), QStringLiteral("Ban Bob?"), QStringLiteral("Ban")},
                console, [](ConfirmBox::Answer) {});
            return console->findChild<QMessageBox*>(QStringLiteral("confirmBox"));
        }
        // The overview is made, and placed, by the bar the first time it is
        // asked for.
        if (name == QStringLiteral("servers")) {
            fixture.bar().findChild<BarServers*>()->showOverview();
            return fixture.bar().findChild<ServersWindow*>();
        }
        const QList<std::pair<QString, QWidget*>> windows{
            {QStringLiteral("bar"), &fixture.bar()},
            {QStringLiteral("console"), &fixture.bar().consoleWindow()},
            {QStringLiteral("messages"), messages},
            {QStringLiteral("ping watch"), pingWatch},
            {QStringLiteral("game type"), gameType},
            {QStringLiteral("limits"), limits},
            {QStringLiteral("map"), map},
            {QStringLiteral("bans"), bans},
        };
        for (const auto& [windowName, widget] : windows) {
            if (windowName == name)
                return widget;
        }
        qFatal("no window %s", qPrintable(name));
    }

    BarFixture fixture;

private:
    QTemporaryDir pictures;
    ServerWatch* watch = nullptr;
    MessagesWindow* messages = nullptr;
    PingWatchWindow* pingWatch = nullptr;
    BanListWindow* bans = nullptr;
    GameTypeDialog* gameType = nullptr;
    LimitsDialog* limits = nullptr;
    MapDialog* map = nullptr;
};
