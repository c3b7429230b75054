// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/players/players_window.h"

#include "history/history_search.h"
#include "history/player_history.h"
#include "link/reply_text.h"
#include "settings/setting_entries.h"
#include "settings/settings_document.h"
#include "ui/common/confirm_box.h"
#include "ui/common/window_routines.h"
#include "ui/players/history_tables.h"
#include "ui/servers/colour_name_delegate.h"
#include "ui_players_window.h"

#include <QListWidget>
#include <QMenu>
#include <QTableWidget>

using namespace Qt::StringLiterals;

PlayersWindow::PlayersWindow(PlayerHistory& playerHistory, SettingsDocument& settingsDocument,
                             QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::PlayersWindow>())
    , history(playerHistory)
    , settings(settingsDocument)
    , rowMenu(new QMenu(this))
{
    ui->setupUi(this);
    setUpToolWindow(this);
    for (QTableWidget* table : {ui->tblPlayers, ui->tblOtherNames})
        table->setItemDelegateForColumn(0, new ColourNameDelegate(table));
    ui->lstWatched->setItemDelegate(new ColourNameDelegate(ui->lstWatched));
    fillMatches(*ui->tblPlayers, {});
    fillOtherNames(*ui->tblOtherNames, {});
    fillPenalties(*ui->tblPenalties, {});
    setUpSettings();
    setUpWatching();

    connect(ui->txtSearch, &QLineEdit::returnPressed, this, &PlayersWindow::search);
    connect(ui->cmdSearch, &QPushButton::clicked, this, &PlayersWindow::search);
    connect(ui->tblPlayers, &QTableWidget::itemSelectionChanged, this, &PlayersWindow::showDetails);
    connect(ui->cmdForget, &QPushButton::clicked, this, &PlayersWindow::askToForget);
    connect(ui->cmdClose, &QPushButton::clicked, this, &QWidget::hide);
    connect(&history, &PlayerHistory::unavailable, this, &PlayersWindow::showHistoryOff);
    showHistoryOff();
}

PlayersWindow::~PlayersWindow() = default;

void PlayersWindow::setUpSettings()
{
    ui->spnRetention->setValue(readWholeNumber(settings, Settings::HistoryRetentionDays));
    ui->chkKeepAddresses->setChecked(readWholeNumber(settings, Settings::HistoryKeepAddresses) !=
                                     0);
    connect(ui->spnRetention, &QSpinBox::valueChanged, this, [this](int days) {
        writeWholeNumber(settings, Settings::HistoryRetentionDays, days);
        history.setRetentionDays(days);
    });
    connect(ui->chkKeepAddresses, &QCheckBox::toggled, this, [this](bool keep) {
        writeWholeNumber(settings, Settings::HistoryKeepAddresses, keep ? 1 : 0);
        history.setKeepAddresses(keep);
    });
}

void PlayersWindow::setUpWatching()
{
    rowMenu->setObjectName(u"mnuPlayerRow"_s);
    rowMenu->setToolTipsVisible(true);
    rowMenu->addAction(ui->actWatchName);
    connect(ui->tblPlayers, &QWidget::customContextMenuRequested, this,
            &PlayersWindow::popUpRowMenu);
    const auto watchSelected = [this](bool on) {
        const QString name = selectedName(*ui->tblPlayers);
        if (!name.isEmpty())
            history.setWatched(name, on);
    };
    connect(ui->actWatchName, &QAction::triggered, this, watchSelected);
    connect(ui->chkWatch, &QCheckBox::clicked, this, watchSelected);
    connect(ui->lstWatched, &QListWidget::itemSelectionChanged, this,
            [this] { ui->cmdUnwatch->setEnabled(!ui->lstWatched->selectedItems().isEmpty()); });
    connect(ui->cmdUnwatch, &QPushButton::clicked, this, [this] {
        for (const QListWidgetItem* item : ui->lstWatched->selectedItems())
            history.setWatched(item->text(), false);
    });
    connect(ui->lstWatched, &QListWidget::itemActivated, this,
            [this](const QListWidgetItem* item) { showFor(item->toolTip()); });
    connect(&history, &PlayerHistory::watchedNamesChanged, this, &PlayersWindow::showWatched);
    showWatched();
}

void PlayersWindow::popUpRowMenu(const QPoint& position)
{
    const QTableWidgetItem* cell = ui->tblPlayers->itemAt(position);
    if (cell)
        ui->tblPlayers->selectRow(cell->row());
    else
        ui->tblPlayers->clearSelection();
    showWatchState();
    rowMenu->popup(ui->tblPlayers->viewport()->mapToGlobal(position));
}

void PlayersWindow::showWatched()
{
    ui->lstWatched->clear();
    for (const QString& name : history.watchedNames()) {
        auto* item = new QListWidgetItem(name, ui->lstWatched);
        item->setToolTip(stripColourCodes(name));
    }
    ui->cmdUnwatch->setEnabled(false);
    markWatchedRows();
    showWatchState();
}

void PlayersWindow::markWatchedRows()
{
    markWatched(*ui->tblPlayers, [this](const QString& name) { return history.isWatched(name); });
}

void PlayersWindow::showWatchState()
{
    const QString name = selectedName(*ui->tblPlayers);
    const bool watched = !name.isEmpty() && history.isWatched(name);
    ui->actWatchName->setEnabled(!name.isEmpty());
    ui->actWatchName->setChecked(watched);
    ui->chkWatch->setEnabled(!name.isEmpty());
    ui->chkWatch->setChecked(watched);
}

void PlayersWindow::showFor(const QString& text)
{
    show();
    raise();
    activateWindow();
    if (!text.isEmpty()) {
        ui->txtSearch->setText(text);
        search();
    }
    ui->txtSearch->setFocus();
}

void PlayersWindow::search()
{
    const QString text = ui->txtSearch->text().trimmed();
    if (text.isEmpty())
        return;
    const quint64 asked = ++searches;
    ui->lblStatus->setText(tr("Searching…"));
    history.search(text, this, [this, asked, text](const auto& found) {
        if (asked == searches)
            showMatches(text, found);
    });
}

void PlayersWindow::showMatches(const QString& text,
                                const std::optional<QList<HistoryMatch>>& found)
{
    fillMatches(*ui->tblPlayers, found.value_or(QList<HistoryMatch>()));
    markWatchedRows();
    showDetails();
    if (!found)
        return showHistoryOff();
    if (found->isEmpty())
        ui->lblStatus->setText(tr("No player found for %1.").arg(text));
    else if (found->size() >= HistorySearch::MaxMatches)
        ui->lblStatus->setText(
            tr("The %1 latest seen of many players found; say more to find fewer.")
                .arg(found->size()));
    else if (found->size() == 1)
        ui->lblStatus->setText(tr("1 player found."));
    else
        ui->lblStatus->setText(tr("%1 players found.").arg(found->size()));
}

void PlayersWindow::showDetails()
{
    const qint64 identity = selectedIdentity(*ui->tblPlayers);
    ui->cmdForget->setEnabled(identity != 0);
    showWatchState();
    const quint64 asked = ++detailRequests;
    if (identity == 0) {
        fillOtherNames(*ui->tblOtherNames, {});
        fillPenalties(*ui->tblPenalties, {});
        return;
    }
    history.details(identity, this, [this, asked](const std::optional<PlayerDetails>& details) {
        if (asked != detailRequests)
            return;
        fillOtherNames(*ui->tblOtherNames,
                       details ? details->sameGuidOrAddress : QList<HistoryMatch>());
        fillPenalties(*ui->tblPenalties, details ? details->penalties : QList<PenaltyEntry>());
    });
}

void PlayersWindow::askToForget()
{
    const qint64 identity = selectedIdentity(*ui->tblPlayers);
    const QTableWidgetItem* name = ui->tblPlayers->currentItem()
                                       ? ui->tblPlayers->item(ui->tblPlayers->currentRow(), 0)
                                       : nullptr;
    if (identity == 0 || !name)
        return;
    const ConfirmBox::Question question{
        tr("Forget this player"),
        tr("Remove %1 from the player history, with every identity of the same guid, their "
           "online times and penalties? This cannot be undone.")
            .arg(name->toolTip()),
        tr("Forget")};
    ConfirmBox::ask(this, question, this, [this, identity](ConfirmBox::Answer answer) {
        if (!answer.confirmed)
            return;
        history.forget(identity, this, [this](bool forgotten) {
            if (forgotten)
                search();
        });
    });
}

void PlayersWindow::showHistoryOff()
{
    if (!history.failure().isEmpty())
        ui->lblStatus->setText(history.failure());
}
