// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the servers overview once four emulated servers, one of them of the
// open-source engine and one silent, were asked often enough for the silent
// one to count as such, for the README.
#include "fleet/server_fleet.h"
#include "link/server_address.h"
#include "link/server_heartbeat.h"
#include "settings/settings_document.h"
#include "tools/emulator/emulated_servers.h"
#include "tools/emulator/game_dialect.h"
#include "tools/screenshot/captioned_picture.h"
#include "ui/common/fonts.h"
#include "ui/servers/servers_window.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

constexpr int GiveUpMs = 20000;
constexpr int WindowMargins = 48;
const QStringList Names{u"Clan main"_s, u"Clan training"_s, u"Arena"_s, u"Old box"_s};

// The fleet's servers saved under Names; a settings file like the user's.
QByteArray savedServers(const EmulatedServers& fleet)
{
    QByteArray text = "[Server]\r\nServerIP=127.0.0.1\r\nServerPort=1\r\n";
    for (qsizetype index = 0; index < Names.size(); ++index) {
        text += u"\r\n[SavedServer:%1]\r\nHost=127.0.0.1\r\nPort=%2\r\nRconInterval=0\r\n"_s
                    .arg(Names[index])
                    .arg(fleet.servers()[index]->port())
                    .toLatin1();
    }
    return text;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setFont(programFont());
    if (argc != 2) {
        QTextStream(stderr) << "usage: ravlo-servers-screenshot OUTPUT.png" << Qt::endl;
        return 2;
    }
    const QString picturePath = QString::fromLocal8Bit(argv[1]);

    EmulatedServers fleet;
    int started = 0;
    const auto setUp = [&started](GameServerEmulator& server) {
        if (started++ == 2)
            server.setGame(GameDialect::quake3());
    };
    if (!fleet.listen(static_cast<int>(Names.size()), 0, QHostAddress::LocalHost, setUp)) {
        QTextStream(stderr) << "ravlo-servers-screenshot: " << fleet.errorString() << Qt::endl;
        return 1;
    }
    fleet.servers().back()->setSilent(true);

    QTemporaryDir folder;
    const QString settingsPath = folder.filePath(u"ravlo.ini"_s);
    QFile file(settingsPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(savedServers(fleet)) < 0)
        return 1;
    file.close();
    SettingsDocument settings(settingsPath);

    ServerFleet links(settings);
    ServersWindow window(links);
    // The bar shows the first server, drawn in bold.
    window.setCurrentServer(ServerAddress(u"127.0.0.1"_s, fleet.servers().front()->port()));
    window.show();

    int result = 1;
    int refreshes = 0;
    QObject::connect(&links, &ServerFleet::refreshed, &app, [&] {
        // A server is silent once it missed as many questions in a row.
        if (++refreshes < ServerHeartbeat::MissesBeforeSilent) {
            links.refreshNow();
            return;
        }
        // Every column whole, as an admin would widen the window.
        auto* table = window.findChild<QTableView*>(u"tblServers"_s);
        table->resizeColumnsToContents();
        window.resize(table->horizontalHeader()->length() + WindowMargins, window.height());
        result = captionedPicture(window).save(picturePath) ? 0 : 1;
        QCoreApplication::exit(0);
    });
    QTimer::singleShot(GiveUpMs, &app, [] { QCoreApplication::exit(1); });
    links.refreshNow();
    app.exec();
    if (result != 0)
        QTextStream(stderr) << "ravlo-servers-screenshot: no picture drawn" << Qt::endl;
    return result;
}
