// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_bar/settings_read_back.h"

#include "fleet/link_binding.h"
#include "fleet/server_link.h"
#include "fleet/server_options.h"
#include "fleet/server_state.h"
#include "link/reply_text.h"
#include "link/server_session.h"

namespace {

// The first line of a status answer starts with "map: ".
constexpr qsizetype MapPrefixLength = 5;

} // namespace

SettingsReadBack::SettingsReadBack(ServerFleet& fleet, QObject* parent)
    : QObject(parent)
{
    binding = new LinkBinding(fleet, *this, [this](ServerLink&, QObject&) { running = false; });
    binding->follow();
}

void SettingsReadBack::start()
{
    const ServerSession& session = binding->link().session();
    nextStep = 0;
    running = true;
    // The options are asked in the profile's order; the status query comes
    // last.
    options.clear();
    for (const GameProfile::Option& option : session.profile().options) {
        if (!option.variable.isEmpty())
            options.append(option);
    }
    latestAnswer.reset();
    mapRead.clear();
    readNext();
}

void SettingsReadBack::readNext()
{
    ServerLink& link = binding->link();
    if (nextStep == stepCount()) {
        // Known only once the server answered something.
        if (latestAnswer)
            link.state().setSettingsRead({latestAnswer, mapRead, QTime::currentTime()});
        running = false;
        Q_EMIT finished();
        return;
    }
    const qsizetype step = nextStep++;
    Q_EMIT stepStarted(nextStep, stepCount());
    const auto shown = [this, step](const QueryReply& reply) {
        if (reply.outcome == QueryReply::Outcome::Cancelled) {
            running = false;
            return;
        }
        if (reply.answered()) {
            latestAnswer = refusalIn(reply.firstLine);
            if (step == options.size())
                showStatus(reply.firstLine);
        }
        readNext();
    };
    // The answers go with the link: a switch of server drops them.
    if (step == options.size())
        link.session().readMap(binding->context(), shown);
    else
        readServerOption(link, options.at(step).option, binding->context(), shown);
}

LampStatus SettingsReadBack::outcome(const QString& server) const
{
    const std::optional<ServerState::SettingsRead>& read = binding->link().state().settingsRead();
    if (!read)
        return LampStatus::afterReadBack(server, latestAnswer, mapRead, QTime());
    return LampStatus::afterReadBack(server, read->latestAnswer, read->map, read->finishedAt);
}

void SettingsReadBack::showStatus(const QString& line)
{
    ServerSession& session = binding->link().session();
    if (refusalIn(line) != RconRefusal::None) {
        session.setCurrentMap({});
        return;
    }
    mapRead = line.mid(MapPrefixLength);
    session.setCurrentMap(mapRead);
}
