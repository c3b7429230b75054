// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

class QPlainTextEdit;

// Adds text at the end of a console field. Only the new text is inserted, so
// the cost does not grow with what the field already holds. CR LF, a lone CR
// and a lone LF each become one line break of the field.
void AppendToField(QPlainTextEdit* field, QStringView text);
