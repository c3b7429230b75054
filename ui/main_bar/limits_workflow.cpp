// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_bar/limits_workflow.h"

#include "fleet/link_binding.h"
#include "fleet/server_fleet.h"
#include "fleet/server_link.h"
#include "fleet/server_options.h"
#include "fleet/server_state.h"
#include "link/clock_timer.h"
#include "link/server_session.h"
#include "ui/dialogs/limits_dialog.h"
#include "ui/main_bar/bar_dialogs.h"

#include <QAbstractButton>

#include <utility>

namespace {

// A short rest after each write; the pacer does the real spacing.
constexpr int PauseBetweenWritesMs = 50;

bool cancelled(const QueryReply& reply)
{
    return reply.outcome == QueryReply::Outcome::Cancelled;
}

} // namespace

LimitsWorkflow::LimitsWorkflow(ServerFleet& fleet, BarDialogs& barDialogs,
                               QAbstractButton& limitsButton, QObject* parent)
    : QObject(parent)
    , binding(nullptr)
    , dialogs(barDialogs)
    , cmdTimeLimit(limitsButton)
    , progress(limitsButton)
    // Every link's session waits on the fleet's one clock.
    , writeGap(new ClockTimer(fleet.current().session().clock(), this))
{
    connect(writeGap, &ClockTimer::timeout, this, &LimitsWorkflow::writeNext);
    binding = new LinkBinding(fleet, *this, [this](ServerLink&, QObject&) {
        writeGap->stop();
        if (running)
            endRun();
        // A dialog shown before shows this server's limits from now on.
        if (dialogs.limitsBuilt())
            showLimits();
    });
    binding->follow();
}

void LimitsWorkflow::run()
{
    running = true;
    busy.emplace();
    cmdTimeLimit.setEnabled(false);
    showLimits();
    nextLimit = 0;
    readNext();
}

void LimitsWorkflow::readNext()
{
    if (nextLimit == std::ssize(limits)) {
        busy.reset();
        return askUser();
    }
    const LimitVariable& limit = limits[nextLimit++];
    progress.showStep(tr("Reading"), nextLimit, std::ssize(limits));
    readServerLimit(binding->link(), limit.variable, binding->context(),
                    [this, variable = limit.variable](const QueryReply& reply) {
                        if (cancelled(reply))
                            return endRun();
                        showLimit(variable);
                        readNext();
                    });
}

void LimitsWorkflow::showLimits()
{
    limits = binding->link().session().profile().limits;
    dialogs.limits().showLimits(limits);
    // What this server reported before, none of another server's.
    for (const LimitVariable& limit : limits)
        showLimit(limit.variable);
}

void LimitsWorkflow::showLimit(QStringView variable)
{
    dialogs.limits().setLimitText(variable,
                                  binding->link().state().limitValue(variable).value_or(QString()));
}

void LimitsWorkflow::askUser()
{
    progress.end();
    dialogs.limits().ask(binding->context(),
                         [this](bool confirmed) { confirmed ? startWrites() : endRun(); });
}

void LimitsWorkflow::startWrites()
{
    busy.emplace();
    nextLimit = 0;
    writeNext();
}

void LimitsWorkflow::writeNext()
{
    if (nextLimit == std::ssize(limits))
        return endRun();
    const LimitVariable& limit = limits[nextLimit++];
    progress.showStep(tr("Writing"), nextLimit, std::ssize(limits));
    const QString value = dialogs.limits().limitText(limit.variable);
    // A blank field says nothing about the server's value.
    if (value.trimmed().isEmpty())
        return writeNext();
    writeServerLimit(binding->link(), limit.variable, value, binding->context(),
                     [this](const Verdict& verdict) {
                         if (verdict.outcome == Verdict::Outcome::Cancelled)
                             return endRun();
                         if (!verdict.accepted())
                             Q_EMIT failed(verdict.reason());
                         writeGap->start(PauseBetweenWritesMs);
                     });
}

void LimitsWorkflow::endRun()
{
    busy.reset();
    progress.end();
    cmdTimeLimit.setEnabled(true);
    running = false;
}
