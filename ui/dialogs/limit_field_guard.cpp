// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/limit_field_guard.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

QString digitsOf(const QString& text)
{
    QString digits;
    for (const QChar character : text) {
        if (character >= u'0' && character <= u'9')
            digits.append(character);
    }
    return digits;
}

} // namespace

LimitFieldGuard::LimitFieldGuard(QLineEdit* limitField, int limit)
    : QObject(limitField)
    , field(limitField)
    , typingLimit(limit)
{
    // A drop would bypass the check below.
    field->setAcceptDrops(false);
    field->installEventFilter(this);
}

bool LimitFieldGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != field)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Paste)) {
            paste(QClipboard::Clipboard);
            return true;
        }
        return discards(*key);
    }
    case QEvent::MouseButtonRelease:
        // The middle button pastes the selection where the system has one.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) {
            if (QGuiApplication::clipboard()->supportsSelection())
                paste(QClipboard::Selection);
            return true;
        }
        break;
    case QEvent::ContextMenu:
        showContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool LimitFieldGuard::discards(const QKeyEvent& key) const
{
    const QString typed = key.text();
    // Keys that type nothing, control characters and shortcuts edit or act
    // on the dialog.
    if (typed.isEmpty() || typed.front().unicode() < 32 || typed.front().unicode() == 127 ||
        (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    if (typed.front() < u'0' || typed.front() > u'9')
        return true;
    return room() <= 0;
}

void LimitFieldGuard::paste(QClipboard::Mode mode)
{
    if (field->isReadOnly())
        return;
    const QString digits = digitsOf(QGuiApplication::clipboard()->text(mode));
    const qsizetype fits = room();
    if (!digits.isEmpty() && fits > 0)
        field->insert(digits.left(fits));
}

void LimitFieldGuard::showContextMenu(const QPoint& globalPosition)
{
    // The field's own menu, with its paste going through the check. It pops
    // up without a loop of its own and goes once closed.
    QMenu* menu = field->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QList<QAction*> actions = menu->actions();
    // Qt names the action only in later versions; its caption tells it always.
    const QString pasteCaption = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* action : actions) {
        if (action->objectName() == u"edit-paste"_s || action->text().startsWith(pasteCaption)) {
            disconnect(action, &QAction::triggered, field, nullptr);
            connect(action, &QAction::triggered, this, [this] { paste(QClipboard::Clipboard); });
        }
    }
    menu->popup(globalPosition);
}

qsizetype LimitFieldGuard::room() const
{
    return typingLimit - (field->text().size() - field->selectedText().size());
}
