// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/status_channel_answers.h"

#include "link/reply_text.h"

#include <QTimer>

#include <utility>

namespace {

// The server's header line, the map line, the column names and the dashes.
constexpr int StatusHeadingLines = 3;

} // namespace

StatusChannelAnswers::StatusChannelAnswers(QObject* parent)
    : QObject(parent)
    , quiet(new QTimer(this))
{
    quiet->setSingleShot(true);
    // The timer serves the front entry alone and runs only while expected holds one, so front()
    // has an entry here.
    connect(quiet, &QTimer::timeout, this, [this] {
        finishFront(expected.front().started ? RconAnswer::Outcome::Answered
                                             : RconAnswer::Outcome::Unanswered);
    });
}

StatusChannelAnswers::~StatusChannelAnswers() = default;

void StatusChannelAnswers::expect(Shape shape, Wait wait, QObject* context, Done done)
{
    expected.push_back({shape, wait, context, std::move(done), {}, false});
    // An entry queued behind others gets its firstMs wait only once finishFront() has moved it to
    // the front.
    if (expected.size() == 1)
        startFrontWait();
}

bool StatusChannelAnswers::take(const QString& datagram)
{
    if (expected.empty() || !datagram.startsWith(AnswerHeaderText))
        return false;
    Expected& front = expected.front();
    const QStringView text = QStringView(datagram).sliced(AnswerHeaderText.size());
    if (!front.started) {
        // Only the first datagram is checked, as later pieces may start mid-row; a misfit leaves
        // the entry and its running wait untouched.
        if (!fits(front, text))
            return false;
        front.started = true;
        front.answer.refusal = refusalIn(text);
    }
    front.answer.text += text;
    // finishFront() removes the entry, so front must not be used after these calls. A refused Any
    // answer runs on until quiet and becomes Refused there.
    if (front.answer.refusal != RconRefusal::None && front.shape == Shape::Status)
        finishFront(RconAnswer::Outcome::Refused);
    else if (front.answer.text.size() >= MaxAnswerChars ||
             (front.shape == Shape::Status && front.answer.text.endsWith(u"\n\n")))
        finishFront(RconAnswer::Outcome::Answered);
    else
        quiet->start(front.wait.quietMs);
    return true;
}

bool StatusChannelAnswers::fits(const Expected& candidate, QStringView text) const
{
    return candidate.shape == Shape::Any || text.startsWith(u"map:") ||
           refusalIn(text) != RconRefusal::None;
}

void StatusChannelAnswers::cancelAll()
{
    quiet->stop();
    // The queue is emptied before the callbacks run, so a request that done adds through expect()
    // starts its own wait and is not cancelled with the old ones.
    std::deque<Expected> cancelled = std::exchange(expected, {});
    for (Expected& entry : cancelled) {
        entry.answer.outcome = RconAnswer::Outcome::Cancelled;
        if (entry.done && entry.context)
            entry.done(entry.answer);
    }
}

void StatusChannelAnswers::finishFront(RconAnswer::Outcome outcome)
{
    quiet->stop();
    Expected finished = std::move(expected.front());
    expected.pop_front();
    RconAnswer& answer = finished.answer;
    answer.outcome = outcome;
    if (outcome == RconAnswer::Outcome::Answered && answer.refusal != RconRefusal::None)
        answer.outcome = RconAnswer::Outcome::Refused;
    // The layout is the one set when the answer ends, not when its request was queued.
    if (answer.answered() && finished.shape == Shape::Status)
        answer.players = parseStatusPlayers(answer.text, StatusHeadingLines, layout);
    if (!expected.empty())
        startFrontWait();
    // Called last, with the entry gone and the next wait running, so done may call expect() or
    // cancelAll() itself.
    if (finished.done && finished.context)
        finished.done(answer);
}

void StatusChannelAnswers::startFrontWait()
{
    quiet->start(expected.front().wait.firstMs);
}
