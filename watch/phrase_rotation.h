// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Which line the scheduled messages say next: in turn, or shuffled so that
// no line comes twice before every line has been said.
class PhraseRotation {
public:
    // A whole number from 0 up to (not including) bound.
    using RandomSource = std::function<int(int bound)>;

    // The default draws from the system's random generator; tests pass their
    // own to get a fixed order.
    explicit PhraseRotation(RandomSource random = {});

    // Starts a new round when the lines differ from the current ones.
    void setPhrases(const QStringList& phrases);
    void setShuffled(bool shuffled);

    // Empty when there are no lines.
    QString next();

private:
    void startRound();

    RandomSource random;
    QStringList phrases;
    bool shuffled = false;
    // The order of the current round, as indexes into phrases.
    QList<qsizetype> round;
    qsizetype position = 0;
};
