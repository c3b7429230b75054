// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/console/console_text.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

void AppendToField(QPlainTextEdit* field, QStringView text)
{
    // A cursor of its own leaves the user's caret and selection alone.
    QTextCursor end(field->document());
    end.movePosition(QTextCursor::End);
    // Follow new text while the view shows the end (the scroll bar counts
    // lines; a trailing empty line may be out of view), so that a user who
    // scrolled back to read keeps their place.
    QScrollBar* scroll = field->verticalScrollBar();
    const bool followEnd = scroll->maximum() - scroll->value() <= 1;
    // insertText() turns CR LF, CR and LF into block breaks itself.
    end.insertText(text.toString());
    if (followEnd)
        scroll->setValue(scroll->maximum());
}
