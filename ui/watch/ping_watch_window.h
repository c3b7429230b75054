// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class PingWatchSchedule;
class QButtonGroup;
class ServerSession;
struct PingWatchSettings;

namespace Ui {
class PingWatchWindow;
}

// The ping watch's settings in a small window kept above the others. Every
// change is saved at once and takes effect at once; a warning that cannot be
// sent is refused with a short message and the last good one is kept.
class PingWatchWindow : public QWidget {
    Q_OBJECT

public:
    PingWatchWindow(ServerSession& session, std::function<QString()> currentPassword,
                    const QString& settingsFile, QWidget* parent = nullptr);
    ~PingWatchWindow() override;

    bool isRunning() const;

Q_SIGNALS:
    void runningChanged(bool running);
    // A removal has been sent, for the action log.
    void playerKicked(const QString& name);

private:
    void showSettings(const PingWatchSettings& settings);
    void saveAndApply();

    std::unique_ptr<Ui::PingWatchWindow> ui;
    QButtonGroup* action;
    PingWatchSchedule* schedule;
    QString settingsFile;
    // The last warning that could be sent.
    QString warning;
};
