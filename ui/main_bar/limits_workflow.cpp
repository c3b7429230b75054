#include "ui/main_bar/limits_workflow.h"

#include "link/packets.h"
#include "link/reply_text.h"
#include "link/server_session.h"
#include "ui/dialogs/limits_dialog.h"
#include "ui/main_bar/bar_dialogs.h"

#include <QAbstractButton>
#include <QTimer>

#include <utility>

namespace {

struct Limit {
    QStringView variable;
    QStringView field;
};

// Read and written in this order.
constexpr Limit Limits[] = {
    {u"scr_dm_timelimit", u"txtDm"},     {u"scr_tdm_timelimit", u"txtTdm"},
    {u"scr_re_timelimit", u"TxtRet"},    {u"scr_bel_timelimit", u"TxtBeh"},
    {u"scr_sd_timelimit", u"txtSd"},     {u"scr_dm_scorelimit", u"txtSdm"},
    {u"scr_tdm_scorelimit", u"txtStdm"}, {u"scr_re_scorelimit", u"txtSret"},
    {u"scr_bel_scorelimit", u"txtSbeh"}, {u"scr_sd_scorelimit", u"txtSSd"},
    {u"scr_re_graceperiod", u"txtGret"}, {u"scr_sd_graceperiod", u"txtGSd"},
};

// A short rest after each write; the pacer does the real spacing.
constexpr int PauseBetweenWritesMs = 50;

bool Cancelled(const QueryReply& reply)
{
    return reply.outcome == QueryReply::Outcome::Cancelled;
}

} // namespace

LimitsWorkflow::LimitsWorkflow(ServerSession& serverSession, std::function<QString()> password,
                               BarDialogs& barDialogs, QAbstractButton& limitsButton,
                               QAbstractButton& expandButton, QObject* parent)
    : QObject(parent)
    , session(serverSession)
    , currentPassword(std::move(password))
    , dialogs(barDialogs)
    , cmdTimeLimit(limitsButton)
    , cmdCommands(expandButton)
    , writeGap(new QTimer(this))
{
    writeGap->setSingleShot(true);
    writeGap->setInterval(PauseBetweenWritesMs);
    connect(writeGap, &QTimer::timeout, this, &LimitsWorkflow::writeNext);
}

void LimitsWorkflow::run()
{
    busy.emplace();
    cmdTimeLimit.setEnabled(false);
    nextLimit = 0;
    readNext();
}

void LimitsWorkflow::readNext()
{
    if (nextLimit == std::ssize(Limits)) {
        busy.reset();
        // Out of the answer's handler first: the channel delivers nothing
        // more while its handler runs, and the dialog's loop would sit in it.
        QTimer::singleShot(0, this, &LimitsWorkflow::askUser);
        return;
    }
    const Limit& limit = Limits[nextLimit++];
    session.QueryServer({Packets::ReadVariable(currentPassword(), limit.variable),
                         RequestKind::Read, limit.variable.toString()},
                        this, [this, field = limit.field](const QueryReply& reply) {
                            if (Cancelled(reply))
                                return endRun();
                            // An unanswered read leaves the field as it was.
                            if (reply.answered())
                                dialogs.limits().setFieldText(field, CvarValueOf(reply.firstLine));
                            readNext();
                        });
}

void LimitsWorkflow::askUser()
{
    if (dialogs.limits().exec() != QDialog::Accepted)
        return endRun();
    cmdCommands.setEnabled(false);
    busy.emplace();
    nextLimit = 0;
    writeNext();
}

void LimitsWorkflow::writeNext()
{
    if (nextLimit == std::ssize(Limits))
        return endWrites();
    const Limit& limit = Limits[nextLimit++];
    const QString value = dialogs.limits().fieldText(limit.field);
    session.QueryServer({Packets::SetLimit(currentPassword(), limit.variable, value),
                         RequestKind::Write, limit.variable.toString()},
                        this, [this](const QueryReply& reply) {
                            if (Cancelled(reply))
                                return endWrites();
                            writeGap->start();
                        });
}

void LimitsWorkflow::endWrites()
{
    cmdCommands.setEnabled(true);
    endRun();
}

void LimitsWorkflow::endRun()
{
    busy.reset();
    cmdTimeLimit.setEnabled(true);
}
