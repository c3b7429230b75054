// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tray/tray_icon.h"

#include "fleet/server_fleet.h"
#include "fleet/server_link.h"
#include "ui/common/logo.h"
#include "watch/server_watch.h"

#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

#include <utility>

using namespace Qt::StringLiterals;
using Kind = ServerNotices::Kind;

namespace {

struct Switch {
    Kind kind;
    QStringView objectName;
    const char* caption; // translated where shown
};

constexpr Switch Switches[] = {
    {Kind::ServerSilent, u"actNotifySilent",
     QT_TRANSLATE_NOOP("TrayIcon", "Tell when a server stops answering")},
    {Kind::ServerBack, u"actNotifyBack",
     QT_TRANSLATE_NOOP("TrayIcon", "Tell when a server answers again")},
    {Kind::PingKick, u"actNotifyPingKick",
     QT_TRANSLATE_NOOP("TrayIcon", "Tell of ping watch kicks")},
    {Kind::Refusal, u"actNotifyRefusal",
     QT_TRANSLATE_NOOP("TrayIcon", "Tell of refusals in hidden windows")},
    {Kind::WatchedJoin, u"actNotifyWatchedJoin",
     QT_TRANSLATE_NOOP("TrayIcon", "Tell when a watched name joins")},
};

} // namespace

TrayIcon::TrayIcon(ServerFleet& serverFleet, SettingsDocument& settings, QWidget& bar,
                   std::function<void()> showOverview)
    : QObject(&bar)
    , fleet(serverFleet)
    , serverNotices(new ServerNotices(serverFleet, settings, this))
{
    buildMenu(bar, std::move(showOverview));
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    icon = new QSystemTrayIcon(QIcon(productLogo()), this);
    icon->setObjectName(u"trayIcon"_s);
    icon->setToolTip(bar.windowTitle());
    icon->setContextMenu(trayMenu);
    connect(serverNotices, &ServerNotices::notice, icon,
            [this](Kind, const QString& title, const QString& text) {
                icon->showMessage(title, text, QSystemTrayIcon::Information);
            });
    icon->show();
}

bool TrayIcon::isShown() const
{
    return icon && icon->isVisible();
}

void TrayIcon::tellRefusal(const QWidget& window, const QString& reason)
{
    if (!window.isVisible())
        serverNotices->tellRefusal(reason);
}

void TrayIcon::buildMenu(QWidget& bar, std::function<void()> showOverview)
{
    trayMenu = new QMenu(&bar);
    trayMenu->setObjectName(u"mnuTray"_s);
    trayMenu->addAction(tr("Show the bar"), &bar, [&bar] {
        bar.show();
        bar.raise();
        bar.activateWindow();
    });
    trayMenu->addAction(tr("Servers…"), this, std::move(showOverview));
    watchState = trayMenu->addAction(QString());
    watchState->setObjectName(u"actWatchState"_s);
    watchState->setEnabled(false);
    trayMenu->addSeparator();
    for (const Switch& entry : Switches) {
        QAction* item = trayMenu->addAction(tr(entry.caption));
        item->setObjectName(entry.objectName.toString());
        item->setCheckable(true);
        connect(item, &QAction::toggled, serverNotices,
                [this, kind = entry.kind](bool on) { serverNotices->setOn(kind, on); });
    }
    // Read afresh at each opening: the file or another window may have
    // changed them.
    connect(trayMenu, &QMenu::aboutToShow, this, &TrayIcon::showState);
}

void TrayIcon::showState()
{
    for (const Switch& entry : Switches) {
        auto* item = trayMenu->findChild<QAction*>(entry.objectName.toString());
        const QSignalBlocker quiet(item);
        item->setChecked(serverNotices->isOn(entry.kind));
    }
    showWatchState();
}

void TrayIcon::showWatchState()
{
    int pingWatches = 0;
    int messages = 0;
    for (const ServerLink* link : fleet.links()) {
        pingWatches += link->watch().pingWatchRunning() ? 1 : 0;
        messages += link->watch().messagesRunning() ? 1 : 0;
    }
    watchState->setText(pingWatches + messages == 0
                            ? tr("Watch: off on every server")
                            : tr("Watch: ping watch on %1, messages on %2 of %3 servers")
                                  .arg(pingWatches)
                                  .arg(messages)
                                  .arg(fleet.links().size()));
}
