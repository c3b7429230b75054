// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/console/ban_list_window.h"

#include "fleet/link_binding.h"
#include "fleet/server_link.h"
#include "link/profile_text.h"
#include "link/server_session.h"
#include "ui/common/confirm_box.h"
#include "ui/common/window_routines.h"
#include "ui_ban_list_window.h"

namespace {

QString countText(qsizetype count)
{
    if (count == 0)
        return BanListWindow::tr("The server bans no address.");
    return count == 1 ? BanListWindow::tr("1 address banned.")
                      : BanListWindow::tr("%1 addresses banned.").arg(QString::number(count));
}

} // namespace

BanListWindow::BanListWindow(ServerFleet& fleet, QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::BanListWindow>())
{
    ui->setupUi(this);
    setUpToolWindow(this);
    connect(ui->cmdRefreshBans, &QPushButton::clicked, this, [this] { readList(); });
    connect(ui->cmdRemoveBan, &QPushButton::clicked, this, &BanListWindow::askToRemove);
    connect(ui->cmdCloseBans, &QPushButton::clicked, this, &QWidget::hide);
    connect(ui->lstBans, &QTreeWidget::itemSelectionChanged, this, &BanListWindow::showButtons);
    binding = new LinkBinding(fleet, *this,
                              [this](ServerLink& link, QObject& context) { bind(link, context); });
    binding->follow();
}

BanListWindow::~BanListWindow() = default;

ServerSession& BanListWindow::session() const
{
    return binding->link().session();
}

void BanListWindow::bind(ServerLink& link, QObject& context)
{
    // What was asked of the previous server ended with its context.
    waiting = false;
    forgetServer();
    connect(&link.session(), &ServerSession::channelsOpened, &context, [this] { forgetServer(); });
}

void BanListWindow::showAndRead()
{
    show();
    raise();
    readList();
}

void BanListWindow::readList(const QString& note)
{
    if (waiting)
        return;
    waiting = true;
    showButtons();
    ui->lblBansStatus->setText(tr("Reading the ban list…"));
    readBanList(session(), binding->context(),
                [this, note](const Verdict& verdict, const QList<BanEntry>& entries) {
                    waiting = false;
                    showButtons();
                    showList(verdict, entries, note);
                });
}

void BanListWindow::showList(const Verdict& verdict, const QList<BanEntry>& entries,
                             const QString& note)
{
    // A game without a ban list sends nothing: cancelled, as after a
    // reconnect, where the reason is empty.
    if (verdict.outcome == Verdict::Outcome::Cancelled) {
        ui->lblBansStatus->setText(profileText(session().profile().missingBanListReason));
        return;
    }
    const QString outcome = verdict.accepted() ? countText(entries.size()) : verdict.reason();
    ui->lblBansStatus->setText(note.isEmpty() ? outcome : note + u'\n' + outcome);
    if (!verdict.accepted())
        return;
    bans = entries;
    ui->lstBans->clear();
    for (const BanEntry& entry : std::as_const(bans))
        new QTreeWidgetItem(ui->lstBans, {QString::number(entry.number), entry.subnet});
    showButtons();
}

void BanListWindow::askToRemove()
{
    const int row = ui->lstBans->indexOfTopLevelItem(ui->lstBans->currentItem());
    if (row < 0 || row >= bans.size())
        return;
    const BanEntry entry = bans.at(row);
    ConfirmBox::Question question{tr("Remove ban"), tr("Let %1 in again?").arg(entry.subnet),
                                  tr("Remove")};
    question.offerDontAskAgain = false;
    ConfirmBox::ask(this, question, this, [this, entry](ConfirmBox::Answer answer) {
        if (answer.confirmed)
            remove(entry);
    });
}

void BanListWindow::remove(const BanEntry& entry)
{
    if (waiting)
        return;
    waiting = true;
    showButtons();
    ui->lblBansStatus->setText(tr("Removing the ban on %1…").arg(entry.subnet));
    removeBan(session(), entry, binding->context(), [this, entry](const Verdict& verdict) {
        waiting = false;
        showButtons();
        if (verdict.outcome == Verdict::Outcome::Cancelled) {
            ui->lblBansStatus->clear();
            return;
        }
        // Removed or not, the list shows the server's now.
        readList(verdict.accepted() ? tr("Removed the ban on %1.").arg(entry.subnet)
                                    : verdict.reason());
    });
}

void BanListWindow::forgetServer()
{
    bans.clear();
    ui->lstBans->clear();
    ui->lblBansStatus->clear();
    showButtons();
    if (isVisible())
        readList();
}

void BanListWindow::showButtons()
{
    const QTreeWidgetItem* current = ui->lstBans->currentItem();
    ui->cmdRefreshBans->setEnabled(!waiting);
    ui->cmdRemoveBan->setEnabled(!waiting && current && current->isSelected());
}
