// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the server watch's two settings windows, filled in as an admin might
// leave them, side by side into one picture for the README.
#include "link/server_session.h"
#include "settings/settings_document.h"
#include "tools/screenshot/captioned_picture.h"
#include "ui/common/fonts.h"
#include "ui/watch/messages_window.h"
#include "ui/watch/ping_watch_window.h"
#include "watch/message_settings.h"
#include "watch/phrase_file.h"
#include "watch/ping_watch_settings.h"
#include "watch/server_watch.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

constexpr int Gap = 16;

void fillExampleSettings(SettingsDocument& settings)
{
    writePhrases(phraseFilePath(settings.path()),
                 {u"^2Welcome^7 to the server, play fair!"_s, u"No camping in the spawn."_s,
                  u"Visit our site: example.org"_s});
    writeMessageSettings(settings, {true, 120, true});
    PingWatchSettings pingWatch = readPingWatchSettings(settings);
    pingWatch.on = true;
    pingWatch.exemptNames = {u"Admin"_s, u"Bot Smith"_s};
    writePingWatchSettings(settings, pingWatch);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // As the program draws its windows.
    QApplication::setFont(programFont());
    if (argc != 2) {
        QTextStream(stderr) << "usage: ravlo-watch-screenshot OUTPUT.png" << Qt::endl;
        return 2;
    }
    QTemporaryDir folder;
    SettingsDocument settings(folder.filePath(u"ravlo.ini"_s));
    fillExampleSettings(settings);

    ServerSession session;
    ServerWatch watch(session, settings);
    MessagesWindow messages(watch);
    PingWatchWindow pingWatch(watch);
    const QList<QWidget*> windows{&messages, &pingWatch};
    for (QWidget* window : windows) {
        window->show();
        window->adjustSize();
    }
    QCoreApplication::processEvents();

    const QPixmap left = captionedPicture(messages);
    const QPixmap right = captionedPicture(pingWatch);
    QPixmap picture(left.width() + Gap + right.width(), qMax(left.height(), right.height()));
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, left);
    painter.drawPixmap(left.width() + Gap, 0, right);
    painter.end();
    return picture.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
