// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/saved_password.h"

#include "settings/desktop_credential_store.h"
#include "settings/saved_servers.h"
#include "settings/settings_document.h"
#include "settings/settings_file.h"

#include <QDebug>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The one entry older versions kept for whichever server was set.
constexpr QStringView LegacyEntryName = u"ServerPassword";

// Long enough for the store's own unlock prompt, short enough that a store
// which never answers cannot hang the program.
constexpr auto StoreTimeout = 30s;

// A change of one entry: a password to store, or none to remove the entry.
struct EntryChange {
    QString entry;
    std::optional<QString> password;
    QPointer<QObject> context;
    std::function<void(const QString& reason)> refused;
    // Runs once the change is made, unless context is gone by then.
    std::function<void()> made;
};

struct PasswordStore {
    QString serviceName = u"Ravlo"_s;
    // The desktop's store, made when a password is first needed.
    std::unique_ptr<CredentialStore> desktop;
    CredentialStore* chosen = nullptr;
    bool writing = false;
    // Changes made while a write was in flight; a newer change of an entry
    // replaces the one waiting for it.
    std::deque<EntryChange> waiting;
    bool lastWriteStored = true;
    // Once the store refused a write, later passwords are kept for the run
    // only: asking again would only raise the store's prompt again.
    std::optional<QString> refusal;
    // Told once no write is in flight any more.
    QList<std::function<void()>> writesEnded;
};

PasswordStore& passwordStore()
{
    static PasswordStore store;
    return store;
}

CredentialStore& credentialStore()
{
    PasswordStore& store = passwordStore();
    if (store.chosen)
        return *store.chosen;
    if (!store.desktop)
        store.desktop = loadDesktopCredentialStore(store.serviceName);
    return *store.desktop;
}

void refuse(const EntryChange& change, const QString& reason)
{
    if (change.refused && change.context)
        change.refused(reason);
}

// From now on the store is not offered passwords again during the run.
void giveUpOnStore(const QString& reason)
{
    PasswordStore& store = passwordStore();
    store.lastWriteStored = false;
    store.refusal = reason;
    qWarning().noquote() << u"The password could not be saved:"_s << reason;
}

void startChange(EntryChange change);

void changeFinished(const EntryChange& change, const QString& failure)
{
    PasswordStore& store = passwordStore();
    store.writing = false;
    store.lastWriteStored = failure.isEmpty();
    if (!store.lastWriteStored) {
        // A removal refused is said to whoever asked for it, and the store
        // is asked again next time.
        if (change.password)
            giveUpOnStore(failure);
        refuse(change, failure);
        for (const EntryChange& dropped : std::exchange(store.waiting, {}))
            refuse(dropped, failure);
    } else {
        if (change.made && change.context)
            change.made();
        if (!store.waiting.empty()) {
            EntryChange next = std::move(store.waiting.front());
            store.waiting.pop_front();
            startChange(std::move(next));
        }
    }
    if (!store.writing) {
        for (const std::function<void()>& tell : std::exchange(store.writesEnded, {}))
            tell();
    }
}

void startChange(EntryChange change)
{
    passwordStore().writing = true;
    const QString entry = change.entry;
    const std::optional<QString> password = change.password;
    credentialStore().change(entry, password, [change = std::move(change)](const QString& failure) {
        changeFinished(change, failure);
    });
}

void queueChange(EntryChange change)
{
    PasswordStore& store = passwordStore();
    // A removal the user asked for is offered all the same.
    if (store.refusal && change.password) {
        refuse(change, *store.refusal);
        return;
    }
    if (!store.writing) {
        startChange(std::move(change));
        return;
    }
    const auto same =
        std::find_if(store.waiting.begin(), store.waiting.end(),
                     [&](const EntryChange& waiting) { return waiting.entry == change.entry; });
    if (same != store.waiting.end())
        *same = std::move(change);
    else
        store.waiting.push_back(std::move(change));
}

// Asks the store for entry; done gets its text, nothing when the store holds
// none, or nothing with unreachable set when the store did not answer.
void readEntry(const QString& entry, QObject* context, CredentialStore::ReadDone done)
{
    // Whichever comes first, the store's answer or the time-out, answers;
    // the other finds the flag set.
    auto answered = std::make_shared<bool>(false);
    const auto answer = [done = std::move(done), answered](std::optional<QString> stored,
                                                           bool unreachable) {
        if (!std::exchange(*answered, true))
            done(std::move(stored), unreachable);
    };
    credentialStore().read(entry, context, answer);
    QTimer::singleShot(StoreTimeout, context, [answer] { answer(std::nullopt, true); });
}

QString storedLegacyClearText(const SettingsDocument& settings)
{
    return settings.value(Settings::ServerSection, Settings::LegacyPasswordKey).value_or(QString());
}

// Asks the store for the first of entries it holds; one found under another
// name than target moves there (the old one goes only once the new one is
// stored). done gets nothing when none is held or the store did not answer.
void readFirstOf(QStringList entries, const QString& target, QObject* context,
                 std::function<void(std::optional<QString> stored)> done)
{
    const QString entry = entries.takeFirst();
    readEntry(entry, context,
              [entries, entry, target, context,
               done = std::move(done)](std::optional<QString> stored, bool unreachable) mutable {
                  if (stored && entry != target) {
                      queueChange({target, *stored, {}, {}, {}});
                      queueChange({entry, std::nullopt, {}, {}, {}});
                  }
                  if (stored || unreachable || entries.isEmpty())
                      done(std::move(stored));
                  else
                      readFirstOf(std::move(entries), target, context, std::move(done));
              });
}

// The names an entry of address may have: its own, the spelling of the host
// older versions kept it under.
QStringList entryNames(const ServerAddress& address)
{
    QStringList names{address.key()};
    if (address.text() != address.key())
        names.append(address.text());
    return names;
}

QList<EntryChange> removalsOf(const ServerAddress& address)
{
    QList<EntryChange> removals;
    for (const QString& entry : entryNames(address))
        removals.append({entry, std::nullopt, {}, {}, {}});
    return removals;
}

// How several changes that belong together ended, told once.
struct Outcome {
    std::function<void()> made;
    std::function<void(const QString& reason)> refused;
    bool told = false;

    static std::shared_ptr<Outcome> of(std::function<void()> made,
                                       std::function<void(const QString& reason)> refused)
    {
        return std::make_shared<Outcome>(Outcome{std::move(made), std::move(refused)});
    }
    void tellMade()
    {
        if (!std::exchange(told, true) && made)
            made();
    }
    void tellRefused(const QString& reason)
    {
        if (!std::exchange(told, true) && refused)
            refused(reason);
    }
};

// The changes in turn: made once the last one is, refused at the first the
// store refuses (which drops the rest).
void queueChanges(QList<EntryChange> changes, QObject* context,
                  const std::shared_ptr<Outcome>& outcome)
{
    if (changes.isEmpty()) {
        outcome->tellMade();
        return;
    }
    for (EntryChange& change : changes) {
        change.context = context;
        change.refused = [outcome](const QString& reason) {
            outcome->tellRefused(reason);
        };
    }
    changes.last().made = [outcome] {
        outcome->tellMade();
    };
    for (EntryChange& change : changes)
        queueChange(std::move(change));
}

} // namespace

void readServerPassword(const SettingsDocument& settings, const ServerAddress& address,
                        QObject* context, std::function<void(const QString& password)> done)
{
    const bool current = address == SavedServers::currentAddress(settings);
    // Taken now: the callbacks may outlive this call's document.
    const QString fallback = current ? storedLegacyClearText(settings) : QString();
    QStringList entries = entryNames(address);
    if (current)
        entries.append(LegacyEntryName.toString());
    readFirstOf(entries, address.key(), context,
                [fallback, done = std::move(done)](const std::optional<QString>& stored) {
                    done(stored.value_or(fallback));
                });
}

void readDatabasePassword(const QString& database, QObject* context,
                          std::function<void(const QString& password)> done)
{
    readEntry(database, context,
              [done = std::move(done)](const std::optional<QString>& stored, bool) {
                  done(stored.value_or(QString()));
              });
}

void saveServerPassword(const ServerAddress& address, const QString& password, QObject* context,
                        std::function<void(const QString& reason)> refused)
{
    queueChange({address.key(), password, context, std::move(refused), {}});
}

void forgetServerPassword(const ServerAddress& address, QObject* context,
                          std::function<void()> made,
                          std::function<void(const QString& reason)> refused)
{
    queueChanges(removalsOf(address), context, Outcome::of(std::move(made), std::move(refused)));
}

void moveServerPassword(const ServerAddress& from, const ServerAddress& to, bool keepFrom,
                        QObject* context, std::function<void()> made,
                        std::function<void(const QString& reason)> refused)
{
    const auto outcome = Outcome::of(std::move(made), std::move(refused));
    readFirstOf(entryNames(from), from.key(), context,
                [from, to, keepFrom, context, outcome](const std::optional<QString>& moving) {
                    if (!moving) {
                        outcome->tellMade();
                        return;
                    }
                    readFirstOf(entryNames(to), to.key(), context,
                                [from, to, keepFrom, context, outcome,
                                 moving](const std::optional<QString>& own) {
                                    // A password of the new address's own stays.
                                    QList<EntryChange> changes;
                                    if (!own)
                                        changes.append({to.key(), moving, {}, {}, {}});
                                    if (!keepFrom)
                                        changes += removalsOf(from);
                                    queueChanges(changes, context, outcome);
                                });
                });
}

void afterPasswordWrites(QObject* context, std::function<void(bool stored)> done)
{
    // Whichever comes first, the end of the writes or the time-out, answers;
    // the other finds the answer taken. Held once and shared, so the guard
    // on the context is never copied.
    auto pending = std::make_shared<std::function<void(bool)>>(
        [done = std::move(done), alive = QPointer(context)](bool stored) {
            if (alive)
                done(stored);
        });
    const auto answer = [pending](bool stored) {
        if (const std::function<void(bool)> tell = std::exchange(*pending, nullptr))
            tell(stored);
    };
    PasswordStore& store = passwordStore();
    if (!store.writing) {
        QTimer::singleShot(0, context, [answer] { answer(passwordStore().lastWriteStored); });
        return;
    }
    store.writesEnded.append([answer] { answer(passwordStore().lastWriteStored); });
    QTimer::singleShot(StoreTimeout, context, [answer] { answer(false); });
}

void setPasswordServiceName(const QString& serviceName)
{
    PasswordStore& store = passwordStore();
    store.serviceName = serviceName;
    // Made again under the new name when next needed.
    store.desktop.reset();
}

void useCredentialStore(CredentialStore* store)
{
    PasswordStore& state = passwordStore();
    state.chosen = store;
    state.waiting.clear();
    // Told by their time-out: what they waited for was dropped.
    state.writesEnded.clear();
    state.writing = false;
    state.lastWriteStored = true;
    state.refusal.reset();
}
