// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QWidget>

#include <memory>

class QButtonGroup;
class ServerWatch;
struct MessageSettings;

namespace Ui {
class MessagesWindow;
}

// The scheduled messages' settings and lines, in a small window kept above
// the others. It only shows and edits the watch, which runs without it: the
// settings are the current server's, and follow a switch of server.
class MessagesWindow : public QWidget {
    Q_OBJECT

public:
    explicit MessagesWindow(ServerWatch& watch, QWidget* parent = nullptr);
    ~MessagesWindow() override;

    // Shows and edits another server's watch from now on.
    void follow(ServerWatch& watch);

private:
    // The watch's lines, every server's.
    void showPhrases();
    void showSettings(const MessageSettings& settings);
    void keepPhrasesReadOnly();
    void addPhrase();
    void removePhrase();
    void savePhrases(const QStringList& phrases);
    void saveSettings();

    std::unique_ptr<Ui::MessagesWindow> ui;
    QButtonGroup* order;
    ServerWatch* watch;
};
