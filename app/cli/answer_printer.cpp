// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/answer_printer.h"

#include "link/status_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int RefusedCode = 2;
constexpr int UnansweredCode = 3;

// The answer has lost the server's header line; the table's headings are the
// map line, the column names and the dashes.
constexpr int StatusHeadingLines = 3;

void Write(std::FILE* stream, const QByteArray& bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

bool IsStatus(const QString& command)
{
    return command.trimmed().section(u' ', 0, 0).compare(u"status"_s, Qt::CaseInsensitive) == 0;
}

QJsonArray PlayersOf(const QString& answer)
{
    QJsonArray players;
    for (const PlayerRecord& player : ParseStatusPlayers(answer, StatusHeadingLines)) {
        players.append(
            QJsonObject{{u"client"_s, player.clientNum},
                        {u"score"_s, player.score},
                        // CNCT and ZMBI are no ping at all.
                        {u"ping"_s, player.pingIsWord ? QJsonValue() : QJsonValue(player.ping)},
                        {u"address"_s, player.address},
                        {u"name"_s, player.name}});
    }
    return players;
}

QString OutcomeName(RemoteCommandRunner::Outcome outcome)
{
    switch (outcome) {
    case RemoteCommandRunner::Outcome::Answered:
        return u"answered"_s;
    case RemoteCommandRunner::Outcome::Refused:
        return u"refused"_s;
    case RemoteCommandRunner::Outcome::Unanswered:
        break;
    }
    return u"no answer"_s;
}

} // namespace

AnswerPrinter::AnswerPrinter(bool asJson)
    : json(asJson)
{}

void AnswerPrinter::print(const RemoteCommandRunner::Result& result)
{
    using Outcome = RemoteCommandRunner::Outcome;
    if (result.outcome == Outcome::Refused)
        code = RefusedCode;
    else if (result.outcome == Outcome::Unanswered && code == 0)
        code = UnansweredCode;

    if (json) {
        QJsonObject object{{u"command"_s, result.command},
                           {u"outcome"_s, OutcomeName(result.outcome)},
                           {u"answer"_s, result.answer}};
        if (result.outcome == Outcome::Answered && IsStatus(result.command))
            object.insert(u"players"_s, PlayersOf(result.answer));
        Write(stdout, QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n');
    } else if (result.outcome == Outcome::Answered) {
        QString text = result.answer;
        if (!text.isEmpty() && !text.endsWith(u'\n'))
            text += u'\n';
        Write(stdout, text.toLocal8Bit());
    }

    if (result.outcome == Outcome::Refused)
        Write(stderr,
              (u"ravlo-cli: the server refused the password: "_s + result.answer.trimmed() + u'\n')
                  .toLocal8Bit());
    else if (result.outcome == Outcome::Unanswered)
        Write(stderr, (u"ravlo-cli: no answer to: "_s + result.command + u'\n').toLocal8Bit());
}
