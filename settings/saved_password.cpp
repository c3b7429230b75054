// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/saved_password.h"

#include "settings/ini_file.h"
#include "settings/settings_file.h"

#include <QDebug>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <qt6keychain/keychain.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr QStringView EntryName = u"ServerPassword";

// Long enough for the store's own unlock prompt, short enough that a store
// which never answers cannot hang the program.
constexpr auto StoreTimeout = 30s;

struct PasswordStore {
    QString serviceName = u"Ravlo"_s;
    QPointer<QKeychain::Job> writeInFlight;
    // The newest change made while a write was in flight; older ones are moot.
    std::optional<QString> nextPassword;
    bool lastWriteStored = true;
    // Once the store refused a write, later changes are kept for the run
    // only: asking again would only raise the store's prompt again.
    bool refused = false;
};

PasswordStore& Store()
{
    static PasswordStore store;
    return store;
}

template <typename Job>
Job* NewJob()
{
    auto* job = new Job(Store().serviceName);
    job->setKey(EntryName.toString());
    // The plain-text fallback would put the password in a settings file.
    job->setInsecureFallback(false);
    return job; // deletes itself once finished
}

// Runs the event loop until job has finished; false when the store did not
// answer in time. Only for the end of the program, when no window is left to
// be kept live.
bool RunUntilFinished(QKeychain::Job* job)
{
    QEventLoop loop;
    bool finished = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(StoreTimeout, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return finished;
}

void StartWrite(const QString& password);

void WriteFinished(QKeychain::Job* job)
{
    PasswordStore& store = Store();
    store.lastWriteStored = job->error() == QKeychain::NoError;
    store.writeInFlight = nullptr;
    if (!store.lastWriteStored) {
        store.refused = true;
        store.nextPassword.reset();
        qWarning().noquote() << u"The password could not be saved:"_s << job->errorString();
        return;
    }
    if (store.nextPassword)
        StartWrite(*std::exchange(store.nextPassword, std::nullopt));
}

void StartWrite(const QString& password)
{
    auto* job = NewJob<QKeychain::WritePasswordJob>();
    job->setTextData(password);
    QObject::connect(job, &QKeychain::Job::finished, job, &WriteFinished);
    Store().writeInFlight = job;
    job->start();
}

} // namespace

void ReadSavedPassword(const QString& settingsFile, QObject* context,
                       std::function<void(const QString& password)> done)
{
    auto* job = NewJob<QKeychain::ReadPasswordJob>();
    // Whichever comes first, the store's answer or the time-out, answers;
    // the other finds the flag set.
    auto answered = std::make_shared<bool>(false);
    const auto answer = [settingsFile, done = std::move(done),
                         answered](std::optional<QString> stored) {
        if (std::exchange(*answered, true))
            return;
        done(stored ? *stored
                    : ReadIniString(settingsFile, Settings::ServerSection,
                                    Settings::LegacyPasswordKey, QString()));
    };
    QObject::connect(job, &QKeychain::Job::finished, context, [job, answer] {
        answer(job->error() == QKeychain::NoError ? std::optional(job->textData()) : std::nullopt);
    });
    QTimer::singleShot(StoreTimeout, context, [answer] { answer(std::nullopt); });
    job->start();
}

void SaveSavedPassword(const QString& password)
{
    if (Store().refused)
        return;
    if (Store().writeInFlight)
        Store().nextPassword = password;
    else
        StartWrite(password);
}

bool WaitForPasswordWrites()
{
    while (QKeychain::Job* job = Store().writeInFlight) {
        if (!RunUntilFinished(job))
            return false;
    }
    return Store().lastWriteStored;
}

void SetPasswordServiceName(const QString& serviceName)
{
    Store().serviceName = serviceName;
}
