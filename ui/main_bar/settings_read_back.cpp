#include "ui/main_bar/settings_read_back.h"

#include "app/globals.h"
#include "link/packets.h"
#include "link/query_engine.h"
#include "link/reply_text.h"
#include "ui/dialogs/game_type_dialog.h"
#include "ui/main_bar/bar_dialogs.h"

#include <QComboBox>

#include <limits>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

enum QueryId : qint16 {
    GameTypeQuery = 1,
    KillCamQuery = 2,
    FreeLookQuery = 3,
    FriendlyFireQuery = 4,
    TeamBalanceQuery = 5,
    SpectateEnemyQuery = 6,
    StatusQuery = 80,
};

struct VariableQuery {
    QueryId id;
    QStringView variable;
};

// The server is asked in this order; the status query comes last.
constexpr VariableQuery VariableQueries[] = {
    {GameTypeQuery, u"g_gametype"},
    {FriendlyFireQuery, u"scr_friendlyfire"},
    {KillCamQuery, u"scr_killcam"},
    {FreeLookQuery, u"scr_freelook"},
    {SpectateEnemyQuery, u"scr_spectateenemy"},
    {TeamBalanceQuery, u"scr_teambalance"},
};

// The first line of a status answer starts with "map: ".
constexpr qsizetype MapPrefixLength = 5;

int WholeNumberOf(const QString& line)
{
    // Values beyond int are no state of any control anyway.
    return static_cast<int>(NumberAtStart(CvarValueOf(line), std::numeric_limits<int>::min(),
                                          std::numeric_limits<int>::max()));
}

} // namespace

SettingsReadBack::SettingsReadBack(QueryEngine& queryEngine, std::function<QString()> password,
                                   BarDialogs& barDialogs, const OptionControls& optionControls)
    : engine(queryEngine)
    , currentPassword(std::move(password))
    , dialogs(barDialogs)
    , controls(optionControls)
{
    installHandlers();
}

void SettingsReadBack::queryAll()
{
    for (const VariableQuery& query : VariableQueries)
        engine.QueryServer(Packets::ReadVariable(currentPassword(), query.variable), query.id);
    engine.QueryServer(Packets::ReadStatus(currentPassword()), StatusQuery);
}

void SettingsReadBack::installHandlers()
{
    engine.setHandler(GameTypeQuery, [this](const QString& line) { showGameType(line); });
    const std::pair<QueryId, QButtonGroup*> switches[] = {
        {KillCamQuery, controls.cmdKillCam},
        {FreeLookQuery, controls.cmdFL},
        {SpectateEnemyQuery, controls.cmdEs},
    };
    for (const auto& [id, pair] : switches) {
        engine.setHandler(
            id, [pair](const QString& line) { ShowSwitchState(*pair, WholeNumberOf(line)); });
    }
    engine.setHandler(FriendlyFireQuery,
                      [this](const QString& line) { showMode(*controls.cmbFF, line); });
    engine.setHandler(TeamBalanceQuery,
                      [this](const QString& line) { showMode(*controls.cmbTb, line); });
    engine.setHandler(StatusQuery, [](const QString& line) {
        if (line.toUpper() == u"BAD RCONPASSWORD."_s)
            CurrentMap.clear();
        else
            CurrentMap = line.mid(MapPrefixLength);
    });
}

void SettingsReadBack::showGameType(const QString& line)
{
    const QString code = CvarValueOf(line);
    for (qsizetype entry = 0; entry < GameTypeCodes.size(); ++entry) {
        if (GameTypeCodes[entry].compare(code, Qt::CaseInsensitive) == 0) {
            dialogs.gameType().selectEntry(static_cast<int>(entry));
            return;
        }
    }
}

void SettingsReadBack::showMode(QComboBox& list, const QString& line)
{
    const int entry = WholeNumberOf(line);
    if (entry < 0 || entry >= list.count())
        return;
    // A programmatic selection emits no activated(), so nothing is sent.
    ShowModeEntry(list, entry);
}
