// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/history_records.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class PlayerHistory;
class QMenu;
class QPoint;
class SettingsDocument;

namespace Ui {
class PlayersWindow;
}

// The player history of every server in one search: who is on which server
// now, which names a player had before and what was done to them, and the
// names watched for, marked on a row and unmarked in their list. It only
// shows the history, which records without it; its settings (how long to
// keep, whether to keep addresses) take effect at once and are saved.
class PlayersWindow : public QWidget {
    Q_OBJECT

public:
    PlayersWindow(PlayerHistory& history, SettingsDocument& settings, QWidget* parent = nullptr);
    ~PlayersWindow() override;

    // Shows the window, beside the bar at its first showing, and searches
    // for text; an empty text keeps the last search.
    void showFor(const QString& text);

private:
    void setUpSettings();
    void search();
    void showMatches(const QString& text, const std::optional<QList<HistoryMatch>>& found);
    void showDetails();
    void askToForget();
    void showHistoryOff();
    void setUpWatching();
    // The row under position only: on no row the menu's entry is off.
    void popUpRowMenu(const QPoint& position);
    void showWatched();
    void markWatchedRows();
    void showWatchState();

    std::unique_ptr<Ui::PlayersWindow> ui;
    PlayerHistory& history;
    SettingsDocument& settings;
    QMenu* rowMenu;
    // Tells the latest search's and details' answers from earlier ones.
    quint64 searches = 0;
    quint64 detailRequests = 0;
};
