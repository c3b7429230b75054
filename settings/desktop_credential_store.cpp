// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/desktop_credential_store.h"

#include "settings/credential_store_plugin.h"
#include "settings/session_bus.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>
#include <QStringList>
#include <QTimer>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr QStringView PluginName = u"ravlo_keychain";

// A store that cannot be reached: it holds nothing, so nothing this run
// could remove; a password to keep is refused with the reason.
class UnreachableStore : public CredentialStore {
public:
    explicit UnreachableStore(QString why)
        : reason(std::move(why))
    {}

    void read(const QString&, QObject* context, ReadDone done) override
    {
        QTimer::singleShot(0, context, [done = std::move(done)] { done(std::nullopt, true); });
    }

    void change(const QString&, const std::optional<QString>& password, ChangeDone done) override
    {
        const QString failure = password ? reason : QString();
        QTimer::singleShot(0, [failure, done = std::move(done)] { done(failure); });
    }

private:
    QString reason;
};

// The installed layout's folder first, then the program's own (a build
// tree, an unpacked folder), then Qt's library paths.
QStringList pluginFolders()
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    return QStringList{programFolder.filePath(QStringLiteral(RAVLO_INSTALLED_PLUGIN_FOLDER)),
                       programFolder.path()} +
           QCoreApplication::libraryPaths();
}

} // namespace

std::unique_ptr<CredentialStore> loadDesktopCredentialStore(const QString& serviceName)
{
    // Asking the store without a bus would make the D-Bus library start a
    // bus and the store start a keyring daemon, both outliving the program.
    if (!sessionBusAvailable())
        return std::make_unique<UnreachableStore>(QCoreApplication::translate(
            "KeychainCredentialStore", "no session bus to reach the credential store on"));
    QString firstFailure;
    for (const QString& folder : pluginFolders()) {
        QPluginLoader loader(QDir(folder).filePath(PluginName.toString()));
        // The plugin stays loaded for the rest of the run.
        if (auto* plugin = qobject_cast<CredentialStorePlugin*>(loader.instance()))
            return plugin->makeStore(serviceName);
        if (firstFailure.isEmpty())
            firstFailure = loader.errorString();
    }
    return std::make_unique<UnreachableStore>(
        QCoreApplication::translate("KeychainCredentialStore",
                                    "the credential store's plugin could not be loaded: %1")
            .arg(firstFailure));
}
