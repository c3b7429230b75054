// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QClipboard>
#include <QObject>

class QKeyEvent;
class QLineEdit;

// Keeps what the user enters in a limit field to a small whole number: of
// typed characters only digits pass, and only while the field has room;
// pasted text gives its digits, as many as there is room for. Editing keys
// (select all, copy, cut, arrows, Home, End, Backspace, Delete) and the
// dialog's Enter and Esc pass untouched. Text the program sets is shown as it
// is: the room counts only against what the user adds.
class LimitFieldGuard : public QObject {
    Q_OBJECT

public:
    // Sees every key and paste of field before the field does; field becomes
    // the parent.
    LimitFieldGuard(QLineEdit* field, int typingLimit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool discards(const QKeyEvent& key) const;
    void paste(QClipboard::Mode mode);
    void showContextMenu(const QPoint& globalPosition);
    qsizetype room() const;

    QLineEdit* field;
    int typingLimit;
};
