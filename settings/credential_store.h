// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>
#include <optional>

class QObject;

// Where the remote-console passwords are kept, one entry per name. Every
// call returns at once and answers later, from the event loop. The program's
// is the desktop's credential store (loadDesktopCredentialStore); tests give
// one of their own (useCredentialStore in saved_password.h).
class CredentialStore {
public:
    // stored is the entry's text, none when the store holds no such entry;
    // unreachable says the store could not be asked or refused to answer.
    using ReadDone = std::function<void(std::optional<QString> stored, bool unreachable)>;
    // failure is the store's reason, empty once the change is made.
    using ChangeDone = std::function<void(const QString& failure)>;

    virtual ~CredentialStore() = default;

    // done runs once, unless context is gone by then.
    virtual void read(const QString& entry, QObject* context, ReadDone done) = 0;
    // Stores password under entry, or removes the entry when there is none
    // (removing an entry that is not there counts as made). done always runs.
    virtual void change(const QString& entry, const std::optional<QString>& password,
                        ChangeDone done) = 0;
};
