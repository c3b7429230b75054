#include "console_text.h"

#include <QPlainTextEdit>
#include <QTextCursor>

void AppendToField(QPlainTextEdit* field, QStringView text)
{
    // A cursor of its own leaves the user's caret and selection alone.
    QTextCursor end(field->document());
    end.movePosition(QTextCursor::End);
    // insertText() turns CR LF, CR and LF into block breaks itself.
    end.insertText(text.toString());
}
