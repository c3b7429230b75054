// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/console/command_history.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

bool holdsLineBreak(const QString& command)
{
    return command.contains(u'\n') || command.contains(u'\r');
}

} // namespace

QString CommandHistory::standardPath()
{
    return UserDataFile::standardPath(u"command-history.txt"_s);
}

CommandHistory::CommandHistory(QLineEdit* commandField, const QString& filePath)
    : QObject(commandField)
    , field(commandField)
    , file(filePath)
{
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // Newest last in the file: walk from the end so that a repeated line keeps
    // its newest place.
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        if (commands.size() < Capacity && !commands.contains(*line))
            commands.prepend(*line);
    }
    field->installEventFilter(this);
}

void CommandHistory::record(const QString& command, const QString& password)
{
    position = -1;
    if (command.isEmpty() || holdsLineBreak(command) ||
        (!password.isEmpty() && command.contains(password)))
        return;
    commands.removeAll(command);
    if (!password.isEmpty())
        commands.removeIf([&](const QString& entry) { return entry.contains(password); });
    commands.append(command);
    if (commands.size() > Capacity)
        commands.remove(0, commands.size() - Capacity);
    save();
}

QStringList CommandHistory::entries() const
{
    QStringList newestFirst = commands;
    std::reverse(newestFirst.begin(), newestFirst.end());
    return newestFirst;
}

bool CommandHistory::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == field && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            step(key == Qt::Key_Up ? -1 : 1);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void CommandHistory::step(int direction)
{
    if (position < 0) {
        // Down while not browsing has nothing newer to show.
        if (direction > 0 || commands.isEmpty())
            return;
        draft = field->text();
        position = commands.size();
    }
    position += direction;
    if (position < 0) {
        position = 0;
        return;
    }
    if (position >= commands.size()) {
        position = -1;
        field->setText(draft);
        return;
    }
    field->setText(commands[position]);
}

void CommandHistory::save()
{
    file.replace(commands.join(u'\n').append(u'\n').toUtf8());
}
