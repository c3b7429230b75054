#include "tests/main_bar/bar_fixture.h"

#include "link/channels.h"
#include "settings/saved_password.h"
#include "settings/settings_file.h"
#include "ui/common/error_box.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

constexpr int ReadBackTimeoutMs = 20000;

} // namespace

QByteArray Wire(QByteArrayView text)
{
    return QByteArray("\xFF\xFF\xFF\xFF\x02") + text.toByteArray();
}

void PrepareTestRun()
{
    // One entry per test program, so that programs running side by side do
    // not see each other's passwords.
    SetPasswordServiceName(u"ravlo-tests-"_s + QCoreApplication::applicationName());
    SaveSavedPassword(QString());
    WaitForPasswordWrites();
    ErrorBox::SetCountingOnly(true);
}

void WhenDialogShows(QWidget& owner, const QString& dialogName,
                     std::function<void(QDialog&)> action)
{
    auto* poll = new QTimer(&owner);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, &owner, [&owner, dialogName, action, poll] {
        auto* dialog = owner.findChild<QDialog*>(dialogName);
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        action(*dialog);
    });
    poll->start();
}

BarFixture::BarFixture(const QString& extraSettings)
{
    server.listen();
    QFile settings(Settings::FilePath(folder.path() + u'/'));
    if (settings.open(QIODevice::WriteOnly)) {
        const QString text = u"[Server]\r\nServerIP=127.0.0.1\r\nServerPort="_s +
                             QString::number(server.port()) + u"\r\n"_s + extraSettings;
        settings.write(text.toLatin1());
    }
}

bool BarFixture::start(const QString& password)
{
    window = std::make_unique<MainBar>(folder.path());
    find<QLineEdit>(u"txtPassword"_s)->setText(password);
    window->show();
    auto* expand = find<QPushButton>(u"cmdCommands"_s);
    return QTest::qWaitFor([expand] { return expand->isEnabled(); }, ReadBackTimeoutMs);
}

QList<QByteArray> BarFixture::queryRequests() const
{
    const quint16 queryPort =
        window->findChild<ServerChannels*>()->localPort(ServerChannels::Channel::Query);
    QList<QByteArray> requests;
    const QList<GameServerEmulator::Received> received = server.received();
    for (const GameServerEmulator::Received& datagram : received) {
        if (datagram.senderPort == queryPort)
            requests.append(datagram.bytes);
    }
    return requests;
}

void BarFixture::click(const QString& buttonName)
{
    find<QPushButton>(buttonName)->click();
}
