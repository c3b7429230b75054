// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

class QLocalServer;

// One copy of the program per settings file: two copies would each write the
// file whole from what they last read. The first copy holds a lock named
// after the file in the user's runtime folder and listens beside it; a later
// copy finds the lock held and asks the first to bring its bar to the front.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(const QString& settingsFile, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when no other copy holds the file: this one then holds it and
    // answers the next copies with raiseRequested().
    bool claim();

    // Asks the copy that holds the file to bring its bar to the front; true
    // once it said it did. Waits at most a few seconds, before any window.
    bool askHolderToRaise() const;

Q_SIGNALS:
    void raiseRequested();

private:
    void answerNextCopy();
    QString socketAddress(const QString& path);

    // The runtime folder, open while the socket lives: see socketAddress().
    int folder = -1;
    QString socketPath;
    QLockFile lock;
    QLocalServer* server = nullptr;
};
