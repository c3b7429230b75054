// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class MessageSchedule;
class QButtonGroup;
class ServerSession;
struct MessageSettings;

namespace Ui {
class MessagesWindow;
}

// The scheduled messages' settings and lines, in a small window kept above
// the others. Every change is saved at once and takes effect at once.
class MessagesWindow : public QWidget {
    Q_OBJECT

public:
    MessagesWindow(ServerSession& session, std::function<QString()> currentPassword,
                   const QString& settingsFile, QWidget* parent = nullptr);
    ~MessagesWindow() override;

    bool isRunning() const;

Q_SIGNALS:
    void runningChanged(bool running);

private:
    void showSettings(const MessageSettings& settings);
    void addPhrase();
    void removePhrase();
    void savePhrases();
    void saveAndApply();

    std::unique_ptr<Ui::MessagesWindow> ui;
    QButtonGroup* order;
    MessageSchedule* schedule;
    QString settingsFile;
    QString phraseFile;
};
