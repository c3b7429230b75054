// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the expanded bar connected to an emulated server, each field and
// button named beside it, for the README's first connection.
#include "fleet/server_fleet.h"
#include "settings/settings_document.h"
#include "tools/emulator/game_server_emulator.h"
#include "ui/common/fonts.h"
#include "ui/main_bar/main_bar.h"
#include "ui/main_bar/settings_read_back.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int GiveUpMs = 20000;
constexpr int Margin = 16;
constexpr int BadgeRadius = 8;
constexpr int LegendGap = 24;
const QColor BadgeColour{0, 90, 160};

struct Callout {
    const char* control;
    QString text;
};

// Top to bottom, as the bar shows them.
const QList<Callout> Callouts{
    {"cmdCommands", u"C: drops this panel down"_s},
    {"cmdClose", u"X: ends the program"_s},
    {"Led", u"Lamp: bright green while the server answers and takes the password"_s},
    {"cmdClip", u"Get from ASE clipboard: a HOST:PORT copied elsewhere into the fields"_s},
    {"txtServer", u"Host: red once the program's channels to it are open"_s},
    {"txtPort", u"Port of the server's remote console"_s},
    {"txtPassword", u"Pwd: the remote-console password"_s},
    {"cmdReconnect", u"Reconn.: connects to the host and port shown and reads the settings"_s},
    {"cmdMaps_0", u"Map: change it, pick the game type, restart the map"_s},
    {"cmdTimeLimit", u"Scoring: reads and writes the time and score limits"_s},
    {"cmdKillCam_0", u"Switches: the greyed button is the server's setting"_s},
    {"cmbFF", u"Friendly fire and team balance: sent when picked"_s},
    {"cmdConsole", u"Console: commands, chat, the players, kicks and bans"_s},
};

// A numbered circle centred on centre.
void drawBadge(QPainter& painter, QPoint centre, int number)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(BadgeColour);
    painter.drawEllipse(centre, BadgeRadius, BadgeRadius);
    painter.setPen(Qt::white);
    const QRect area(centre - QPoint(BadgeRadius, BadgeRadius),
                     QSize(2 * BadgeRadius, 2 * BadgeRadius));
    painter.drawText(area, Qt::AlignCenter, QString::number(number));
}

// The bar with a numbered badge on the top-left corner of each control the
// callouts name, and beside it the legend: each number with its text.
QPixmap namedControls(QWidget& bar)
{
    const QPixmap picture = bar.grab();
    QFont badgeFont = bar.font();
    badgeFont.setBold(true);
    const QFontMetrics metrics(bar.font());
    const int lineHeight = std::max(metrics.height(), 2 * BadgeRadius) + 4;
    int textWidth = 0;
    for (const Callout& callout : Callouts)
        textWidth = std::max(textWidth, metrics.horizontalAdvance(callout.text));
    const int legendLeft = Margin + picture.width() + LegendGap;
    const int textLeft = legendLeft + 2 * BadgeRadius + 8;
    QPixmap named(textLeft + textWidth + Margin,
                  std::max(picture.height(), lineHeight * static_cast<int>(Callouts.size())) +
                      2 * Margin);
    named.fill(bar.palette().color(QPalette::Window));
    QPainter painter(&named);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(Margin, Margin, picture);
    for (qsizetype index = 0; index < Callouts.size(); ++index) {
        const int number = static_cast<int>(index) + 1;
        const auto* control = bar.findChild<QWidget*>(QString::fromLatin1(Callouts[index].control));
        painter.setFont(badgeFont);
        drawBadge(painter, control->mapTo(&bar, QPoint(0, 0)) + QPoint(Margin, Margin), number);
        const int top = Margin + static_cast<int>(index) * lineHeight;
        drawBadge(painter, {legendLeft + BadgeRadius, top + lineHeight / 2}, number);
        painter.setFont(bar.font());
        painter.setPen(bar.palette().color(QPalette::WindowText));
        painter.drawText(QRect(textLeft, top, textWidth, lineHeight), Qt::AlignVCenter,
                         Callouts[index].text);
    }
    return named;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setFont(programFont());
    if (argc != 2) {
        QTextStream(stderr) << "usage: ravlo-bar-screenshot OUTPUT.png" << Qt::endl;
        return 2;
    }
    const QString picturePath = QString::fromLocal8Bit(argv[1]);
    // The password store and the user's folders stay out of it.
    QStandardPaths::setTestModeEnabled(true);

    GameServerEmulator emulator;
    emulator.setPassword(u"example"_s);
    emulator.setMap(u"mp_harbor"_s);
    if (!emulator.listen()) {
        QTextStream(stderr) << "ravlo-bar-screenshot: the emulator did not start" << Qt::endl;
        return 1;
    }
    QTemporaryDir folder;
    const QString settingsPath = folder.filePath(u"ravlo.ini"_s);
    QFile file(settingsPath);
    const QByteArray server =
        "[Server]\r\nServerIP=127.0.0.1\r\nServerPort=" + QByteArray::number(emulator.port()) +
        "\r\nRconInterval=0\r\n";
    if (!file.open(QIODevice::WriteOnly) || file.write(server) < 0)
        return 1;
    file.close();

    SettingsDocument settings(settingsPath);
    ServerFleet fleet(settings);
    MainBar bar(fleet, settings, QString(folder.path() + u'/'));
    bar.findChild<QLineEdit*>(u"txtPassword"_s)->setText(u"example"_s);

    int result = 1;
    QObject::connect(bar.findChild<SettingsReadBack*>(), &SettingsReadBack::finished, &app, [&] {
        bar.findChild<QPushButton*>(u"cmdCommands"_s)->click();
        // Drawn once the panel has dropped down.
        QTimer::singleShot(200, &app, [&] {
            result = namedControls(bar).save(picturePath) ? 0 : 1;
            QCoreApplication::exit(0);
        });
    });
    QTimer::singleShot(GiveUpMs, &app, [] { QCoreApplication::exit(1); });
    bar.show();
    fleet.start();
    app.exec();
    if (result != 0)
        QTextStream(stderr) << "ravlo-bar-screenshot: no picture drawn" << Qt::endl;
    return result;
}
