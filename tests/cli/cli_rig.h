// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tools/emulator/emulator_thread.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// What one run of ravlo-cli gave.
struct CliRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// ravlo-cli as a script runs it: a process of its own, no display, talking to
// the emulator over UDP on 127.0.0.1. Each rig runs a copy from a folder of
// its own, so that its settings file is the rig's, and the settings file's
// current server is the rig's emulator, which takes password.
class CliRig {
public:
    explicit CliRig(const QString& password)
    {
        server->onServer(
            [password](GameServerEmulator& emulator) { emulator.setPassword(password); });
        QFile::copy(QStringLiteral(RAVLO_CLI), program);
        // The credential store's plugin beside it, as a program is shipped.
        const QString plugin = QStringLiteral(RAVLO_KEYCHAIN_PLUGIN);
        QFile::copy(plugin, folder.filePath(QFileInfo(plugin).fileName()));
        QFile settings(settingsFile());
        if (settings.open(QIODevice::WriteOnly))
            settings.write("[Server]\r\nServerIP=127.0.0.1\r\nServerPort=" +
                           QByteArray::number(server->serverPort()) + "\r\nRconInterval=0\r\n");
    }

    bool isReady() const
    {
        return server->isListening() && folder.isValid() && QFile::exists(program);
    }
    QString settingsFile() const { return folder.filePath(QStringLiteral("ravlo.ini")); }

    CliRun run(const QStringList& arguments, const QByteArray& input = {},
               const QProcessEnvironment& extra = {}, int waitMs = 20000) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(extra);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        if (!process.waitForStarted(5000))
            return {};
        process.write(input);
        process.closeWriteChannel();
        if (!process.waitForFinished(waitMs)) {
            process.kill();
            process.waitForFinished();
            return {};
        }
        if (process.exitStatus() != QProcess::NormalExit)
            return {};
        return {process.exitCode(), process.readAllStandardOutput(),
                process.readAllStandardError()};
    }

    // --server with the emulator's address.
    QStringList serverOption() const
    {
        return {QStringLiteral("--server"),
                QStringLiteral("127.0.0.1:") + QString::number(server->serverPort())};
    }

    const std::unique_ptr<EmulatorThread> server = std::make_unique<EmulatorThread>();
    QTemporaryDir folder;

private:
    QString program = folder.filePath(QStringLiteral("ravlo-cli"));
};
