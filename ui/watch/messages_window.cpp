// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/watch/messages_window.h"

#include "ui/common/range_hint.h"
#include "ui/common/window_routines.h"
#include "ui_messages_window.h"
#include "watch/chat_line.h"
#include "watch/message_settings.h"
#include "watch/server_watch.h"

#include <QButtonGroup>
#include <QSignalBlocker>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The order buttons' ids.
enum Order { InTurn, Shuffled };

// A line that is never said stays listed, greyed, with why in its tooltip.
void addPhraseItem(QListWidget* list, const QString& phrase)
{
    auto* item = new QListWidgetItem(phrase, list);
    const QString problem = chatLineProblem(phrase);
    if (problem.isEmpty())
        return;
    item->setForeground(list->palette().brush(QPalette::Disabled, QPalette::Text));
    item->setToolTip(MessagesWindow::tr("Never said: %1").arg(problem));
}

} // namespace

MessagesWindow::MessagesWindow(ServerWatch& serverWatch, QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::MessagesWindow>())
    , order(new QButtonGroup(this))
    , watch(&serverWatch)
{
    ui->setupUi(this);
    setUpToolWindow(this);
    showRangeBeside(ui->spnMessagesInterval);
    order->setObjectName(u"order"_s);
    order->addButton(ui->optInTurn, InTurn);
    order->addButton(ui->optShuffled, Shuffled);

    showPhrases();
    showSettings(watch->messageSettings());
    if (watch->phrasesReadOnly())
        keepPhrasesReadOnly();

    connect(ui->chkMessagesOn, &QCheckBox::toggled, this, &MessagesWindow::saveSettings);
    connect(ui->spnMessagesInterval, &QSpinBox::valueChanged, this, &MessagesWindow::saveSettings);
    connect(order, &QButtonGroup::idClicked, this, &MessagesWindow::saveSettings);
    // A refusal speaks of the text refused: it goes once the text is fixed.
    connect(ui->txtPhrase, &QLineEdit::textChanged, this,
            [this](const QString& text) { ui->lblPhraseProblem->setText(chatLineProblem(text)); });
    connect(ui->cmdAddPhrase, &QPushButton::clicked, this, &MessagesWindow::addPhrase);
    connect(ui->txtPhrase, &QLineEdit::returnPressed, this, &MessagesWindow::addPhrase);
    connect(ui->cmdRemovePhrase, &QPushButton::clicked, this, &MessagesWindow::removePhrase);
    connect(ui->cmdClose, &QPushButton::clicked, this, &QWidget::hide);
}

MessagesWindow::~MessagesWindow() = default;

void MessagesWindow::follow(ServerWatch& serverWatch)
{
    watch = &serverWatch;
    // Shown, not saved: they are the new server's as they stand.
    const QSignalBlocker onKept(ui->chkMessagesOn);
    const QSignalBlocker intervalKept(ui->spnMessagesInterval);
    showSettings(watch->messageSettings());
    showPhrases();
}

void MessagesWindow::showPhrases()
{
    ui->lstPhrases->clear();
    for (const QString& phrase : watch->phrases())
        addPhraseItem(ui->lstPhrases, phrase);
}

void MessagesWindow::showSettings(const MessageSettings& settings)
{
    ui->chkMessagesOn->setChecked(settings.on);
    ui->spnMessagesInterval->setValue(settings.intervalSeconds);
    order->button(settings.shuffled ? Shuffled : InTurn)->setChecked(true);
}

void MessagesWindow::keepPhrasesReadOnly()
{
    ui->txtPhrase->setEnabled(false);
    ui->cmdAddPhrase->setEnabled(false);
    ui->cmdRemovePhrase->setEnabled(false);
    ui->lblPhraseProblem->setText(
        tr("phrases.txt is too large to edit here; the list is read-only."));
}

void MessagesWindow::addPhrase()
{
    const QString phrase = ui->txtPhrase->text();
    if (phrase.trimmed().isEmpty())
        return;
    const QString problem = chatLineProblem(phrase);
    ui->lblPhraseProblem->setText(problem);
    if (!problem.isEmpty())
        return;
    ui->txtPhrase->clear();
    savePhrases(watch->phrases() << phrase);
}

void MessagesWindow::removePhrase()
{
    const int row = ui->lstPhrases->currentRow();
    if (row < 0)
        return;
    QStringList phrases = watch->phrases();
    phrases.removeAt(row);
    savePhrases(phrases);
    // The next line is the one to remove next, as before.
    ui->lstPhrases->setCurrentRow(std::min(row, ui->lstPhrases->count() - 1));
}

void MessagesWindow::savePhrases(const QStringList& phrases)
{
    const bool saved = watch->setPhrases(phrases);
    showPhrases();
    if (!saved)
        ui->lblPhraseProblem->setText(tr("The lines could not be saved."));
}

void MessagesWindow::saveSettings()
{
    watch->setMessageSettings({ui->chkMessagesOn->isChecked(), ui->spnMessagesInterval->value(),
                               order->checkedId() == Shuffled});
}
