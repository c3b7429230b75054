// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the Players window for the README: a search over a small history of
// three servers, the first player found chosen, with its other names and
// penalties, and two names watched.
#include "history/player_history.h"
#include "history/removal_record.h"
#include "link/status_reader.h"
#include "link/verdict.h"
#include "settings/settings_document.h"
#include "tools/screenshot/captioned_picture.h"
#include "ui/common/fonts.h"
#include "ui/players/players_window.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

constexpr int GiveUpMs = 20000;
constexpr int WindowMargins = 48;
constexpr qint64 Day = qint64{24} * 60 * 60;
// 2026-12-28 21:30 UTC.
constexpr qint64 Now = 1'798'493'400;

const QString ClanMain = u"203.0.113.5:28960"_s;
const QString Training = u"203.0.113.6:28960"_s;
const QString Arena = u"198.51.100.20:27960"_s;

PlayerRecord player(int client, const QString& guid, const QString& name, const QString& address)
{
    PlayerRecord record;
    record.clientNum = client;
    record.guid = guid;
    record.sentName = name + u"^7"_s;
    record.address = address;
    return record;
}

const PlayerRecord Baron = player(3, u"465030"_s, u"^1Red^7Baron"_s, u"192.0.2.44:28960"_s);
const PlayerRecord Snoopy = player(5, u"465030"_s, u"^3Snoopy"_s, u"192.0.2.44:28960"_s);
const PlayerRecord RedEye = player(7, u"771204"_s, u"^4Red^2Eye"_s, u"198.51.100.71:1024"_s);
const PlayerRecord Fred = player(1, u"120977"_s, u"Fred"_s, u"203.0.113.99:28960"_s);

// Who was where and when, and two kicks and a ban with their verdicts.
void fill(PlayerHistory& history, qint64& now)
{
    const auto at = [&now](qint64 when) {
        now = when;
    };
    at(Now - 41 * Day);
    history.recordTable(Arena, {Snoopy, Fred});
    at(Now - 12 * Day);
    history.recordTable(Training, {Baron});
    history.recordTable(ClanMain, {RedEye, Fred});
    at(Now - 3 * Day);
    history.recordTable(ClanMain, {Baron, RedEye});
    history.recordPenalty(*removalRecord(ClanMain, PlayerAction::Kick, Baron,
                                         Verdict::of(Verdict::Outcome::Accepted, u"clientkick"_s)));
    at(Now - 3 * Day + 600);
    history.recordPenalty(*pingKickRecord(ClanMain, u"RedBaron"_s, u"ping out of 0-250 ms"_s,
                                          Verdict::of(Verdict::Outcome::Refused, u"clientkick"_s)));
    at(Now - 120);
    history.recordTable(ClanMain, {Baron, Fred});
    history.recordPenalty(*removalRecord(ClanMain, PlayerAction::TempBan, Baron,
                                         Verdict::of(Verdict::Outcome::Accepted, u"tempban"_s)));
    at(Now);
    history.recordTable(ClanMain, {Fred});
    history.recordTable(ClanMain, {Baron, Fred});
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setFont(programFont());
    if (argc != 2) {
        QTextStream(stderr) << "usage: ravlo-players-screenshot OUTPUT.png" << Qt::endl;
        return 2;
    }
    const QString picturePath = QString::fromLocal8Bit(argv[1]);

    QTemporaryDir folder;
    SettingsDocument settings(folder.filePath(u"ravlo.ini"_s));
    PlayerHistory history;
    qint64 now = Now;
    history.setWallClock([&now] { return now; });
    HistoryPlace place;
    place.filePath = folder.filePath(u"history.sqlite"_s);
    QObject::connect(&history, &PlayerHistory::ready, &history, [&history] {
        history.setWatched(Baron.sentName, true);
        history.setWatched(RedEye.sentName, true);
    });
    history.open(place);
    fill(history, now);

    PlayersWindow window(history, settings);
    window.showFor(u"red"_s);
    auto* players = window.findChild<QTableWidget*>(u"tblPlayers"_s);
    auto* penalties = window.findChild<QTableWidget*>(u"tblPenalties"_s);

    int result = 1;
    auto* poll = new QTimer(&app);
    QObject::connect(poll, &QTimer::timeout, &app, [&] {
        if (players->rowCount() > 0 && players->selectedItems().isEmpty())
            players->selectRow(0);
        if (penalties->rowCount() == 0)
            return;
        poll->stop();
        players->resizeColumnsToContents();
        window.resize(
            std::max(window.width(), players->horizontalHeader()->length() + WindowMargins),
            window.height());
        result = captionedPicture(window).save(picturePath) ? 0 : 1;
        QCoreApplication::exit(0);
    });
    poll->start(50);
    QTimer::singleShot(GiveUpMs, &app, [] { QCoreApplication::exit(1); });
    app.exec();
    if (result != 0)
        QTextStream(stderr) << "ravlo-players-screenshot: no picture drawn" << Qt::endl;
    return result;
}
