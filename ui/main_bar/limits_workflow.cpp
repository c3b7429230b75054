#include "ui/main_bar/limits_workflow.h"

#include "app/globals.h"
#include "link/channels.h"
#include "link/packets.h"
#include "link/query_engine.h"
#include "link/reply_text.h"
#include "ui/common/blocking_pause.h"
#include "ui/common/busy_pointer.h"
#include "ui/dialogs/limits_dialog.h"
#include "ui/main_bar/bar_dialogs.h"

#include <QAbstractButton>

#include <utility>

namespace {

struct Limit {
    QStringView variable;
    qint16 queryId;
    QStringView field;
};

// Read and written in this order.
constexpr Limit Limits[] = {
    {u"scr_dm_timelimit", 50, u"txtDm"},     {u"scr_tdm_timelimit", 51, u"txtTdm"},
    {u"scr_re_timelimit", 52, u"TxtRet"},    {u"scr_bel_timelimit", 53, u"TxtBeh"},
    {u"scr_sd_timelimit", 54, u"txtSd"},     {u"scr_dm_scorelimit", 60, u"txtSdm"},
    {u"scr_tdm_scorelimit", 61, u"txtStdm"}, {u"scr_re_scorelimit", 62, u"txtSret"},
    {u"scr_bel_scorelimit", 63, u"txtSbeh"}, {u"scr_sd_scorelimit", 64, u"txtSSd"},
    {u"scr_re_graceperiod", 72, u"txtGret"}, {u"scr_sd_graceperiod", 74, u"txtGSd"},
};

// The server drops remote commands that follow each other too closely.
constexpr int PauseBetweenWritesMs = 50;

} // namespace

LimitsWorkflow::LimitsWorkflow(ServerChannels& serverChannels, QueryEngine& queryEngine,
                               std::function<QString()> password, BarDialogs& barDialogs,
                               QAbstractButton& limitsButton, QAbstractButton& expandButton)
    : channels(serverChannels)
    , engine(queryEngine)
    , currentPassword(std::move(password))
    , dialogs(barDialogs)
    , cmdTimeLimit(limitsButton)
    , cmdCommands(expandButton)
{
    for (const Limit& limit : Limits) {
        engine.setHandler(limit.queryId, [this, field = limit.field](const QString& line) {
            dialogs.limits().setFieldText(field, CvarValueOf(line));
        });
    }
}

void LimitsWorkflow::run()
{
    readLimits();
    // The dialog's own answer decides; an earlier one is not cleared.
    dialogs.limits().exec();
    if (DialogResult != DialogCancelled)
        writeLimits();
    cmdTimeLimit.setEnabled(true);
}

void LimitsWorkflow::readLimits()
{
    const BusyPointer busy;
    cmdTimeLimit.setEnabled(false);
    for (const Limit& limit : Limits)
        engine.QueryServer(Packets::ReadVariable(currentPassword(), limit.variable), limit.queryId);
}

void LimitsWorkflow::writeLimits()
{
    cmdCommands.setEnabled(false);
    const BusyPointer busy;
    LimitsDialog& limitsDialog = dialogs.limits();
    for (const Limit& limit : Limits) {
        channels.SendPacket(ServerChannels::Channel::Query,
                            Packets::SetLimit(currentPassword(), limit.variable,
                                              limitsDialog.fieldText(limit.field)));
        BlockingPause(PauseBetweenWritesMs);
    }
    cmdCommands.setEnabled(true);
}
