// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/keychain/keychain_credential_store.h"

#include <QObject>
#include <qt6keychain/keychain.h>

#include <utility>

namespace {

template <typename Job>
Job* newJob(const QString& service, const QString& entry)
{
    auto* job = new Job(service);
    job->setKey(entry);
    // The plain-text fallback would put the password in a settings file.
    job->setInsecureFallback(false);
    return job; // deletes itself once finished
}

} // namespace

KeychainCredentialStore::KeychainCredentialStore(const QString& serviceName)
    : service(serviceName)
{}

void KeychainCredentialStore::read(const QString& entry, QObject* context, ReadDone done)
{
    auto* job = newJob<QKeychain::ReadPasswordJob>(service, entry);
    QObject::connect(job, &QKeychain::Job::finished, context, [job, done = std::move(done)] {
        if (job->error() == QKeychain::NoError)
            done(job->textData(), false);
        else
            done(std::nullopt, job->error() != QKeychain::EntryNotFound);
    });
    job->start();
}

void KeychainCredentialStore::change(const QString& entry, const std::optional<QString>& password,
                                     ChangeDone done)
{
    QKeychain::Job* job = nullptr;
    if (password) {
        auto* write = newJob<QKeychain::WritePasswordJob>(service, entry);
        write->setTextData(*password);
        job = write;
    } else {
        job = newJob<QKeychain::DeletePasswordJob>(service, entry);
    }
    QObject::connect(job, &QKeychain::Job::finished, job, [job, done = std::move(done)] {
        // Removing an entry that is not there leaves the store as
        // wanted.
        const bool made =
            job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound;
        done(made ? QString() : job->errorString());
    });
    job->start();
}
