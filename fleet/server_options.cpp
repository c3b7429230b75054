// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/server_options.h"

#include "fleet/server_link.h"
#include "fleet/server_state.h"
#include "link/answer_words.h"
#include "link/reply_text.h"

#include <QPointer>

#include <utility>

namespace {

// The state outlives every window, so the answer is taken whoever asked.
template <typename Answer>
std::function<void(const Answer&)> takenThen(QObject* context,
                                             std::function<void(const Answer&)> done,
                                             std::function<void(const Answer&)> take)
{
    return [asker = QPointer<QObject>(context), done = std::move(done),
            take = std::move(take)](const Answer& answer) {
        take(answer);
        if (asker && done)
            done(answer);
    };
}

std::optional<QString> reportedValue(const QueryReply& reply)
{
    if (!reply.answered() || !reply.firstLine.contains(u"is:"))
        return std::nullopt;
    return cvarValueOf(reply.firstLine);
}

QStringView variableOf(const ServerLink& link, ServerOption option)
{
    const GameProfile::Option* found = link.session().profile().option(option);
    return found ? found->variable : QStringView();
}

} // namespace

void readServerOption(ServerLink& link, ServerOption option, QObject* context,
                      ServerSession::ReadDone done)
{
    const QStringView variable = variableOf(link, option);
    if (variable.isEmpty())
        return;
    ServerState& state = link.state();
    link.session().read(
        variable, &state,
        takenThen<QueryReply>(context, std::move(done), [&state, option](const QueryReply& reply) {
            const std::optional<QString> value = reportedValue(reply);
            if (!value)
                return;
            state.setOptionValue(option, *value);
            if (option == ServerOption::GameType)
                state.setLatchedGameType(latchedValueIn(reply.text));
        }));
}

void writeServerOption(ServerLink& link, ServerOption option, const QString& value,
                       QObject* context, ServerSession::VerdictDone done)
{
    const QStringView variable = variableOf(link, option);
    if (variable.isEmpty())
        return;
    ServerState& state = link.state();
    link.session().write(variable, value, &state,
                         takenThen<Verdict>(context, std::move(done),
                                            [&state, option, value](const Verdict& verdict) {
                                                if (!verdict.accepted())
                                                    return;
                                                if (option == ServerOption::GameType &&
                                                    verdict.pendingRestart) {
                                                    state.setLatchedGameType(value);
                                                    return;
                                                }
                                                state.setOptionValue(option, value);
                                                if (option == ServerOption::GameType)
                                                    state.setLatchedGameType(std::nullopt);
                                            }));
}

void readServerLimit(ServerLink& link, QStringView variable, QObject* context,
                     ServerSession::ReadDone done)
{
    ServerState& state = link.state();
    link.session().read(variable, &state,
                        takenThen<QueryReply>(
                            context, std::move(done), [&state, variable](const QueryReply& reply) {
                                if (const std::optional<QString> value = reportedValue(reply))
                                    state.setLimitValue(variable, *value);
                            }));
}

void writeServerLimit(ServerLink& link, QStringView variable, const QString& value,
                      QObject* context, ServerSession::VerdictDone done)
{
    ServerState& state = link.state();
    link.session().write(variable, value, &state,
                         takenThen<Verdict>(context, std::move(done),
                                            [&state, variable, value](const Verdict& verdict) {
                                                if (verdict.accepted())
                                                    state.setLimitValue(variable, value);
                                            }));
}
