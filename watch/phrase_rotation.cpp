// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/phrase_rotation.h"

#include <QRandomGenerator>

#include <numeric>
#include <utility>

PhraseRotation::PhraseRotation(RandomSource source)
    : random(source ? std::move(source)
                    : [](int bound) { return QRandomGenerator::global()->bounded(bound); })
{}

void PhraseRotation::setPhrases(const QStringList& lines)
{
    if (lines == phrases)
        return;
    phrases = lines;
    round.clear();
    position = 0;
}

void PhraseRotation::setShuffled(bool on)
{
    if (shuffled == on)
        return;
    shuffled = on;
    round.clear();
    position = 0;
}

QString PhraseRotation::next()
{
    if (phrases.isEmpty())
        return {};
    if (position >= round.size())
        startRound();
    return phrases.at(round.at(position++));
}

void PhraseRotation::startRound()
{
    const qsizetype previous = round.isEmpty() ? -1 : round.constLast();
    round.resize(phrases.size());
    std::iota(round.begin(), round.end(), 0);
    position = 0;
    if (!shuffled)
        return;
    // Fisher-Yates: each order equally likely.
    for (qsizetype last = round.size() - 1; last > 0; --last)
        std::swap(round[last], round[random(static_cast<int>(last + 1))]);
    // Nor the same line twice in a row where one round meets the next.
    if (round.size() > 1 && round.constFirst() == previous)
        std::swap(round.first(), round.last());
}
