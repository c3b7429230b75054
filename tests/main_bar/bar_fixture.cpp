// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/main_bar/bar_fixture.h"

#include "link/channels.h"
#include "link/public_status.h"
#include "settings/saved_password.h"
#include "settings/settings_file.h"
#include "tests/support/password_writes.h"
#include "ui/common/error_box.h"
#include "ui/main_bar/settings_read_back.h"

#include <QCursor>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int ReadBackTimeoutMs = 20000;
// Long enough for twelve reads and twelve writes against a silent server.
constexpr int WorkflowTimeoutMs = 60000;

} // namespace

MemoryCredentialStore& testCredentialStore()
{
    static MemoryCredentialStore store;
    return store;
}

void prepareTestRun()
{
    // The bar keeps its passwords in memory: the user's keyring is never
    // written, and no session bus is needed.
    useCredentialStore(&testCredentialStore());
    ErrorBox::setCountingOnly(true);
    // The console's command history and action log go to a folder for tests.
    QStandardPaths::setTestModeEnabled(true);
}

BarFixture::BarFixture(const QString& extraSettings, FixtureTime time)
    : onManualClock(time == FixtureTime::Manual)
    , server(nullptr, onManualClock ? manualClock : Clock::system())
{
    server.listen();
    QFile file(Settings::filePath(folder.path() + u'/'));
    if (file.open(QIODevice::WriteOnly)) {
        const QString text = u"[Server]\r\nServerIP=127.0.0.1\r\nServerPort="_s +
                             QString::number(server.port()) +
                             u"\r\nRconBurst=1\r\nRconInterval=0\r\n"_s + extraSettings;
        file.write(text.toLatin1());
    }
}

bool BarFixture::start(const QString& password)
{
    const std::unique_ptr<QSignalSpy> readBackFinished = show(password);
    return waitFor([&] { return !readBackFinished->isEmpty(); }, ReadBackTimeoutMs);
}

std::unique_ptr<QSignalSpy> BarFixture::show(const QString& password)
{
    // The store holds the password, as after an earlier run; the field is
    // typed as well.
    saveServerPassword({u"127.0.0.1"_s, server.port()}, password, nullptr, {});
    waitForPasswordWrites();
    settings = std::make_unique<SettingsDocument>(Settings::filePath(folder.path() + u'/'), nullptr,
                                                  onManualClock ? manualClock : Clock::system());
    servers =
        std::make_unique<ServerFleet>(*settings, onManualClock ? manualClock : Clock::system());
    if (beforeShowing)
        beforeShowing(*servers);
    window = std::make_unique<MainBar>(*servers, *settings, folder.path());
    find<QLineEdit>(u"txtPassword"_s)->setText(password);
    // The pointer resting over the bar would keep it expanded.
    QCursor::setPos(window->screen()->geometry().bottomRight() - QPoint(10, 10));
    auto readBackFinished = std::make_unique<QSignalSpy>(window->findChild<SettingsReadBack*>(),
                                                         &SettingsReadBack::finished);
    window->show();
    // As the program does: the other servers' watches start talking.
    servers->start();
    return readBackFinished;
}

QList<QByteArray> BarFixture::queryRequests() const
{
    return requestsFrom(ServerChannels::Channel::Query);
}

QList<QByteArray> BarFixture::statusRequests() const
{
    return requestsFrom(ServerChannels::Channel::Status);
}

QList<QByteArray> BarFixture::requestsFrom(ServerChannels::Channel channel) const
{
    const quint16 port = servers->current().session().channels().localPort(channel);
    QList<QByteArray> requests;
    const QList<GameServerEmulator::Received> received = server.received();
    for (const GameServerEmulator::Received& datagram : received) {
        // The heartbeat's public status questions come whenever its time is
        // up; the tests look at what the user's actions sent.
        if (datagram.senderPort == port && datagram.bytes != PublicStatusRequest)
            requests.append(datagram.bytes);
    }
    return requests;
}

void BarFixture::usePacing(int burst, int intervalMs)
{
    SettingsDocument(Settings::filePath(folder.path() + u'/'))
        .setValues(
            {{Settings::ServerSection, Settings::RconBurst.key, QString::number(burst)},
             {Settings::ServerSection, Settings::RconInterval.key, QString::number(intervalMs)}});
}

bool BarFixture::serveOn(quint16 port, const QString& savedName)
{
    server.stop();
    if (!server.listen(port))
        return false;
    const QString saved = u"SavedServer:"_s + savedName;
    return SettingsDocument(Settings::filePath(folder.path() + u'/'))
        .setValues({{Settings::ServerSection, Settings::ServerPort.key, QString::number(port)},
                    {saved, u"Host"_s, u"127.0.0.1"_s},
                    {saved, u"Port"_s, QString::number(port)},
                    {saved, Settings::RconInterval.key, u"0"_s}});
}

bool BarFixture::click(const QString& buttonName)
{
    auto* button = find<QPushButton>(buttonName);
    button->click();
    // A dialog opens without a loop of its own: the click is done once the
    // dialog has been answered.
    const auto answered = [this] {
        const QList<QDialog*> dialogs = window->findChildren<QDialog*>();
        return std::none_of(dialogs.cbegin(), dialogs.cend(),
                            [](const QDialog* dialog) { return dialog->isVisible(); });
    };
    return waitFor([&] { return answered() && button->isEnabled(); }, WorkflowTimeoutMs);
}

bool BarFixture::reconnect()
{
    QSignalSpy finished(window->findChild<SettingsReadBack*>(), &SettingsReadBack::finished);
    return click(u"cmdReconnect"_s) &&
           waitFor([&] { return !finished.isEmpty(); }, WorkflowTimeoutMs);
}

bool BarFixture::waitFor(const std::function<bool()>& done, int timeoutMs)
{
    if (!onManualClock)
        return QTest::qWaitFor(done, timeoutMs);
    return waitOnClock(manualClock, done, timeoutMs, ManualStepMs);
}
