// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_bar/server_switcher.h"

#include "settings/saved_server_changes.h"
#include "settings/saved_servers.h"
#include "settings/setting_entries.h"
#include "settings/settings_document.h"
#include "settings/settings_file.h"
#include "ui/common/arrow_icon_engine.h"
#include "ui/common/confirm_box.h"
#include "ui/common/error_box.h"
#include "ui/common/window_routines.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCompleter>
#include <QIcon>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

QString forgetTitle()
{
    return ServerSwitcher::tr("Forget server");
}

// What the list matches typed text against: the name and the address.
constexpr int MatchRole = Qt::UserRole;
constexpr int NameRole = Qt::UserRole + 1;

// A dialog that asks for a server's name and goes once answered; shown with
// open(), so nothing waits for it in a loop.
QInputDialog* nameDialog(QWidget* parent, const QString& objectName, const QString& title,
                         const QString& label)
{
    auto* dialog = new QInputDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(objectName);
    dialog->setWindowTitle(title);
    dialog->setLabelText(label);
    placeOverOwner(dialog);
    widenForTitle(dialog);
    return dialog;
}

} // namespace

ServerSwitcher::ServerSwitcher(const ConnectionFields& connectionFields, SettingsDocument& file,
                               QWidget* parent)
    : QObject(parent)
    , fields(connectionFields)
    , settings(file)
    , dialogParent(parent)
    , model(new QStandardItemModel(this))
    , completer(new QCompleter(model, this))
{
    completer->setObjectName(u"savedServers"_s);
    connect(&settings, &SettingsDocument::writeFailed, this,
            [this](const QString& message) { writeFailure = message; });
    completer->setCompletionRole(MatchRole);
    completer->setFilterMode(Qt::MatchContains);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    completer->setWidget(fields.txtServer);
    // Typing filters the list; the field keeps what was typed until a choice.
    connect(fields.txtServer, &QLineEdit::textEdited, completer, [this](const QString& text) {
        reload();
        completer->setCompletionPrefix(text);
        if (completer->completionCount() > 0)
            openList();
    });
    connect(completer, qOverload<const QModelIndex&>(&QCompleter::activated), this,
            [this](const QModelIndex& index) { choose(index.data(NameRole).toString()); });

    auto* list = fields.txtServer->addAction(QIcon(new ArrowIconEngine(*fields.txtServer)),
                                             QLineEdit::TrailingPosition);
    list->setObjectName(u"actSavedServers"_s);
    // The words a screen reader says for the arrow.
    list->setText(tr("Saved servers"));
    list->setToolTip(tr("Saved servers"));
    connect(list, &QAction::triggered, this, &ServerSwitcher::showList);

    fields.txtServer->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(fields.txtServer, &QWidget::customContextMenuRequested, this,
            &ServerSwitcher::showMenu);
}

void ServerSwitcher::reload()
{
    model->clear();
    QList<SavedServer> servers = SavedServers::read(settings);
    std::sort(servers.begin(), servers.end(), [](const SavedServer& a, const SavedServer& b) {
        return QString::localeAwareCompare(a.name.toLower(), b.name.toLower()) < 0;
    });
    for (const SavedServer& server : std::as_const(servers)) {
        const QString address = server.address().text();
        auto* item = new QStandardItem(server.name + u" — "_s + address);
        item->setData(QString(server.name + u' ' + address), MatchRole);
        item->setData(server.name, NameRole);
        model->appendRow(item);
    }
}

// As wide as its longest entry, so every port shows, at least as wide as
// the field, and never wider than the screen.
void ServerSwitcher::openList()
{
    QAbstractItemView* list = completer->popup();
    const QAbstractItemModel* shown = completer->completionModel();
    int widest = 0;
    for (int row = 0; row < shown->rowCount(); ++row) {
        const QString text = shown->index(row, 0).data(Qt::DisplayRole).toString();
        widest = qMax(widest, list->fontMetrics().horizontalAdvance(text));
    }
    const int chrome = 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width() +
                       4 * list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin);
    const int screen = fields.txtServer->screen()->availableGeometry().width();
    const int width = qMin(qMax(widest + chrome, fields.txtServer->width()), screen);
    completer->complete(QRect(0, 0, width, fields.txtServer->height()));
}

void ServerSwitcher::showList()
{
    reload();
    completer->setCompletionPrefix(QString());
    openList();
}

void ServerSwitcher::choose(const QString& name)
{
    const std::optional<SavedServer> server = SavedServers::find(settings, name);
    if (!server)
        return;
    completer->popup()->hide();
    fields.txtServer->setText(server->host);
    fields.txtPort->setText(QString::number(server->port));
    // Older copies read the current server's profile and pacing in
    // "[Server]"; the server's own link talks with its own and never reads
    // them back, so the switch waits for no disk. An empty pace is the
    // profile's.
    const auto pace = [](const Settings::WholeNumberKey& key, std::optional<int> value) {
        return value ? wholeNumberEntry(key, *value)
                     : SettingsDocument::Entry{key.section, key.key, QString()};
    };
    settings.setValuesSoon({pace(Settings::RconBurst, server->pacing.burst),
                            pace(Settings::RconInterval, server->pacing.intervalMs),
                            textEntry(Settings::ServerProfile, server->profile)});
    Q_EMIT switched();
}

void ServerSwitcher::askToSave(QWidget* from)
{
    const ServerAddress address = addressIn(fields);
    from = from ? from : dialogParent;
    QInputDialog* dialog = nameDialog(from, u"dlgSaveServer"_s, tr("Save server"),
                                      tr("Save %1 as:").arg(address.text()));
    if (const std::optional<SavedServer> saved = SavedServers::findAt(settings, address))
        dialog->setTextValue(saved->name);
    connect(dialog, &QInputDialog::textValueSelected, this, [this, from](const QString& name) {
        SavedServer server = SavedServers::find(settings, name).value_or(SavedServer{});
        server.name = server.name.isEmpty() ? name : server.name;
        server.host = fields.txtServer->text();
        server.port = portNumber(fields.txtPort->text());
        SavedServerChanges::save(
            settings, server, this,
            [this, asking = QPointer<QWidget>(from)](const SavedServers::Change& change) {
                tell(change, asking, tr("Save server"));
            });
    });
    dialog->open();
}

void ServerSwitcher::askToRename(const QString& name, QWidget* from)
{
    from = from ? from : dialogParent;
    QInputDialog* dialog =
        nameDialog(from, u"dlgRenameServer"_s, tr("Rename server"), tr("Rename %1 to:").arg(name));
    dialog->setTextValue(name);
    connect(dialog, &QInputDialog::textValueSelected, this,
            [this, name, from](const QString& newName) {
                tell(SavedServers::rename(settings, name, newName), from, tr("Rename server"));
            });
    dialog->open();
}

void ServerSwitcher::forgetCurrent()
{
    const ServerAddress address = addressIn(fields);
    if (const std::optional<SavedServer> saved = SavedServers::findAt(settings, address))
        return forget(saved->name);
    tell({false, tr("No server is saved as %1").arg(address.text())}, dialogParent, forgetTitle());
}

void ServerSwitcher::forget(const QString& name, QWidget* from)
{
    from = from ? from : dialogParent;
    const std::optional<SavedServer> server = SavedServers::find(settings, name);
    if (!server) {
        tell({false, tr("No server is saved as %1").arg(name)}, from, forgetTitle());
        return;
    }
    const ConfirmBox::Question question{
        forgetTitle(),
        tr("Forget %1 (%2), its watch settings and its saved password?")
            .arg(server->name, server->address().text()),
        tr("Forget"), false};
    ConfirmBox::ask(from, question, this,
                    [this, name, asking = QPointer<QWidget>(from)](ConfirmBox::Answer answer) {
                        if (!answer.confirmed)
                            return;
                        SavedServerChanges::forget(
                            settings, name, this,
                            [this, asking](const SavedServers::Change& change) {
                                tell(change, asking, forgetTitle());
                            });
                    });
}

void ServerSwitcher::tell(const SavedServers::Change& change, QWidget* from, const QString& what)
{
    const QString fileRefusal = std::exchange(writeFailure, {});
    if (change.made) {
        Q_EMIT listChanged();
        return;
    }
    // A file that could not be written has said so in the console itself.
    if (!change.refusal.isEmpty())
        Q_EMIT refused(change.refusal);
    // Said where the user asked too: the console may be hidden.
    if (const QString why = change.refusal.isEmpty() ? fileRefusal : change.refusal; !why.isEmpty())
        ErrorBox::showRefusal(from, what, why);
}

void ServerSwitcher::showMenu(const QPoint& position)
{
    QMenu* menu = fields.txtServer->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSeparator();
    menu->addAction(tr("Saved servers"), this, &ServerSwitcher::showList);
    menu->addAction(tr("Servers…"), this, &ServerSwitcher::overviewWanted);
    menu->addAction(tr("Save server…"), this, [this] { askToSave(); });
    menu->addAction(forgetTitle(), this, &ServerSwitcher::forgetCurrent);
    menu->popup(fields.txtServer->mapToGlobal(position));
}
