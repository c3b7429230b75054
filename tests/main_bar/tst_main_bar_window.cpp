// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/server_fleet.h"
#include "fleet/server_link.h"
#include "link/server_heartbeat.h"
#include "tests/main_bar/bar_fixture.h"
#include "tests/support/full_disk.h"
#include "tests/support/warning_free_test.h"
#include "ui/common/confirm_box.h"
#include "ui/common/error_box.h"
#include "ui/console/console_window.h"
#include "ui/main_bar/lamp_status.h"
#include "ui/main_bar/server_switcher.h"
#include "ui/main_bar/settings_read_back.h"
#include "ui/main_bar/status_lamp.h"

#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

QStringList linesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll()).remove(u'\r').split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

class TestMainBarWindow : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { prepareTestRun(); }

    // First, before anything else in the run could have loaded a plugin: the
    // bar draws the saved servers' arrow itself, so a start needs no icon
    // theme and no image format plugin.
    void startsWithoutImageFormatPlugins()
    {
        QTemporaryDir folder;
        SettingsDocument document(folder.filePath(u"ravlo.ini"_s));
        ServerFleet fleet(document);
        MainBar bar(fleet, document, folder.path());
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        const QAction* arrow = bar.findChild<QAction*>(u"actSavedServers"_s);
        QVERIFY(arrow);
        QCOMPARE(arrow->text(), u"Saved servers"_s);
        const QImage drawn = arrow->icon().pixmap(16, 16).toImage();
        // Clang 14 cannot take libstdc++ 12's iota view: the pixels one by one.
        bool anyDrawn = false;
        for (int pixel = 0; pixel < drawn.width() * drawn.height() && !anyDrawn; ++pixel)
            anyDrawn = qAlpha(drawn.pixel(pixel % drawn.width(), pixel / drawn.width())) > 0;
        QVERIFY(anyDrawn);
        bar.grab();

        QFile maps(u"/proc/self/maps"_s);
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        QVERIFY2(!mapped.contains("/imageformats/"), mapped.constData());
    }

    void firstStartWithoutSettingsFile()
    {
        QTemporaryDir folder;
        SettingsDocument document(folder.filePath(u"ravlo.ini"_s));
        ServerFleet fleet(document);
        const MainBar bar(fleet, document, folder.path());

        QCOMPARE(bar.windowTitle(), u"Ravlo 1.2"_s);
        QCOMPARE(bar.findChild<QLineEdit*>(u"txtServer"_s)->text(), u"0.0.0.0"_s);
        QCOMPARE(bar.findChild<QLineEdit*>(u"txtPort"_s)->text(), u"12203"_s);
        QCOMPARE(bar.findChild<QLineEdit*>(u"txtPassword"_s)->text(), QString());
        QCOMPARE(linesOf(folder.filePath(u"ravlo.ini"_s)),
                 QStringList({u"[Server]"_s, u"ServerIP=0.0.0.0"_s, u"ServerPort=12203"_s}));
    }

    void startWithStoredValuesLeavesFileAlone()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(u"ravlo.ini"_s);
        const QByteArray settings = "; by hand\r\n[Server]\r\nServerIP = 127.0.0.1\r\n"
                                    "serverport=28960\r\n\r\n[UserMaps]\r\nmp_own=ok\r\n";
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(settings);
            QVERIFY(file.flush());
            QVERIFY(file.setFileTime(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC),
                                     QFileDevice::FileModificationTime));
        }
        const QFileDevice::Permissions permissions =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        QVERIFY(QFile::setPermissions(path, permissions));
        const QDateTime modified = QFileInfo(path).lastModified();

        SettingsDocument document(folder.filePath(u"ravlo.ini"_s));
        ServerFleet fleet(document);
        const MainBar bar(fleet, document, folder.path());

        QCOMPARE(bar.findChild<QLineEdit*>(u"txtServer"_s)->text(), u"127.0.0.1"_s);
        QCOMPARE(bar.findChild<QLineEdit*>(u"txtPort"_s)->text(), u"28960"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), settings);
        QCOMPARE(QFileInfo(path).lastModified(), modified);
        QCOMPARE(file.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 permissions);
    }

    void typedFieldsAreWrittenOnceTheTypingPauses()
    {
        QTemporaryDir folder;
        SettingsDocument document(folder.filePath(u"ravlo.ini"_s));
        ServerFleet fleet(document);
        auto bar = std::make_unique<MainBar>(fleet, document, folder.path());
        QSignalSpy written(&document, &SettingsDocument::changed);
        auto* server = bar->findChild<QLineEdit*>(u"txtServer"_s);
        server->selectAll();
        QTest::keyClicks(server, u"203.0.113.5"_s);
        QTest::keyClicks(bar->findChild<QLineEdit*>(u"txtPort"_s), u"9"_s);

        QVERIFY(written.wait());
        QCOMPARE(linesOf(folder.filePath(u"ravlo.ini"_s)),
                 QStringList({u"[Server]"_s, u"ServerIP=203.0.113.5"_s, u"ServerPort=122039"_s}));
        // The bar writes what still waits as it goes: nothing more did.
        bar.reset();
        QCOMPARE(written.count(), 1);
    }

    void failedSettingsWriteIsSaidInTheConsole()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(u"ravlo.ini"_s);
        SettingsDocument document(path);
        ServerFleet fleet(document);
        MainBar bar(fleet, document, folder.path());
        document.setWriteDevice([](const QString&) { return std::make_unique<FullDisk>(); });
        QSignalSpy failed(&document, &SettingsDocument::writeFailed);

        auto* server = bar.findChild<QLineEdit*>(u"txtServer"_s);
        server->selectAll();
        QTest::keyClicks(server, u"203.0.113.5"_s);

        QVERIFY(failed.wait());
        const QString line =
            u"The settings could not be saved in %1: No space left on device."_s.arg(path);
        // Said before the console was ever built, it is there once it is.
        const auto* output = bar.consoleWindow().findChild<QPlainTextEdit*>(u"txtResult"_s);
        QVERIFY2(output->toPlainText().contains(line), qPrintable(output->toPlainText()));
        QCOMPARE(linesOf(path),
                 QStringList({u"[Server]"_s, u"ServerIP=0.0.0.0"_s, u"ServerPort=12203"_s}));
    }

    void failedSavedServerWriteIsSaidOnce_data()
    {
        QTest::addColumn<bool>("saving");
        QTest::addRow("saving the server") << true;
        QTest::addRow("forgetting it") << false;
    }

    void failedSavedServerWriteIsSaidOnce()
    {
        QFETCH(bool, saving);
        QTemporaryDir folder;
        const QString path = folder.filePath(u"ravlo.ini"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[SavedServer:Harbour]\r\nHost=192.0.2.20\r\nPort=28960\r\n");
        file.close();
        SettingsDocument document(path);
        ServerFleet fleet(document);
        MainBar bar(fleet, document, folder.path());
        const QStringList kept = linesOf(path);
        document.setWriteDevice([](const QString&) { return std::make_unique<FullDisk>(); });
        QSignalSpy failed(&document, &SettingsDocument::writeFailed);
        auto* switcher = bar.findChild<ServerSwitcher*>();

        if (saving) {
            switcher->askToSave();
            auto* dialog = bar.findChild<QInputDialog*>(u"dlgSaveServer"_s);
            QVERIFY(dialog);
            dialog->setTextValue(u"Depot"_s);
            dialog->accept();
        } else {
            ConfirmBox::setNextAnswer({true, false});
            switcher->forget(u"Harbour"_s, &bar);
        }

        QCOMPARE(failed.count(), 1);
        const QStringList lines = bar.consoleWindow()
                                      .findChild<QPlainTextEdit*>(u"txtResult"_s)
                                      ->toPlainText()
                                      .split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(
            lines,
            QStringList{
                u"The settings could not be saved in %1: No space left on device."_s.arg(path)});
        QCOMPARE(linesOf(path), kept);
        // In a box over the bar too, where the user asked.
        QTRY_COMPARE(
            ErrorBox::lastRefusal(),
            u"The settings could not be saved in %1: No space left on device."_s.arg(path));
        QCOMPARE(ErrorBox::lastRefusalParent(), &bar);
    }

    void failedOpenIsReportedWithItsReason_data()
    {
        QTest::addColumn<QByteArray>("server");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("lampToolTip");
        QTest::addRow("port not a number")
            << QByteArray("ServerIP=127.0.0.1\r\nServerPort=not a port")
            << u"The port is not a whole number from 1 to 65535."_s
            << u"Could not reach 127.0.0.1:not a port. "
               u"The port is not a whole number from 1 to 65535."_s;
        QTest::addRow("port out of range")
            << QByteArray("ServerIP=127.0.0.1\r\nServerPort=70000")
            << u"The port is not a whole number from 1 to 65535."_s
            << u"Could not reach 127.0.0.1:70000. The port is not a whole number from 1 to 65535."_s;
        QTest::addRow("host field empty")
            << QByteArray("ServerIP=\r\nServerPort=28960") << u"The host field is empty."_s
            << u"Could not reach :28960. The host field is empty."_s;
        QTest::addRow("host name not found")
            << QByteArray("ServerIP=no-such-server.invalid\r\nServerPort=28960")
            << u"The host name was not found."_s
            << u"Could not reach no-such-server.invalid:28960. The host name was not found."_s;
        QTest::addRow("no IPv4 address")
            << QByteArray("ServerIP=::1\r\nServerPort=28960") << u"The host has no IPv4 address."_s
            << u"Could not reach ::1:28960. The host has no IPv4 address."_s;
    }

    void failedOpenIsReportedWithItsReason()
    {
        QFETCH(QByteArray, server);
        QFETCH(QString, reason);
        QFETCH(QString, lampToolTip);
        QTemporaryDir folder;
        QFile settings(folder.filePath(u"ravlo.ini"_s));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[Server]\r\n" + server + "\r\nRconInterval=0\r\n");
        settings.close();
        ErrorBox::resetCount();
        SettingsDocument document(folder.filePath(u"ravlo.ini"_s));
        ServerFleet fleet(document);
        MainBar bar(fleet, document, folder.path());
        const auto* lamp = bar.findChild<StatusLamp*>(u"Led"_s);

        bar.show();

        QTRY_COMPARE_WITH_TIMEOUT(ErrorBox::shownCount(), 1, 20000);
        QCOMPARE(ErrorBox::lastReason(), reason);
        QVERIFY(!fleet.current().session().isOpen());
        QCOMPARE(lamp->color(), LampStatus::DarkGreen);
        QCOMPARE(lamp->toolTip(), lampToolTip);
        const QPalette field = bar.findChild<QLineEdit*>(u"txtServer"_s)->palette();
        QVERIFY(field.color(QPalette::Base) != QColor(255, 0, 0));
        // The read-back runs all the same and ends, with nowhere to go; the
        // lamp keeps the reason.
        const auto* readBack = bar.findChild<SettingsReadBack*>();
        QTRY_VERIFY_WITH_TIMEOUT(!readBack->isRunning(), 20000);
        QCOMPARE(ErrorBox::shownCount(), 1);
        QCOMPARE(lamp->color(), LampStatus::DarkGreen);
        QCOMPARE(lamp->toolTip(), lampToolTip);
    }

    void passwordIsMasked()
    {
        QTemporaryDir folder;
        SettingsDocument document(folder.filePath(u"ravlo.ini"_s));
        ServerFleet fleet(document);
        const MainBar bar(fleet, document, folder.path());
        auto* password = bar.findChild<QLineEdit*>(u"txtPassword"_s);
        password->setText(u"abc"_s);
        QCOMPARE(password->displayText(), u"***"_s);
    }

    void clipboardImport_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("port");
        QTest::addRow("host and port") << u"192.0.2.10:28960"_s << u"192.0.2.10"_s << u"28960"_s;
        QTest::addRow("padded with spaces")
            << u"  198.51.100.7:28961"_s << u"198.51.100.7"_s << u"28961"_s;
    }

    void clipboardImport()
    {
        QFETCH(QString, clipboard);
        QFETCH(QString, host);
        QFETCH(QString, port);
        QTemporaryDir folder;
        SettingsDocument document(folder.filePath(u"ravlo.ini"_s));
        ServerFleet fleet(document);
        const MainBar bar(fleet, document, folder.path());
        QGuiApplication::clipboard()->setText(clipboard);

        QSignalSpy written(&document, &SettingsDocument::changed);
        bar.findChild<QPushButton*>(u"cmdClip"_s)->click();
        QVERIFY(written.wait());

        QCOMPARE(bar.findChild<QLineEdit*>(u"txtServer"_s)->text(), host);
        QCOMPARE(bar.findChild<QLineEdit*>(u"txtPort"_s)->text(), port);
        QCOMPARE(linesOf(folder.filePath(u"ravlo.ini"_s)),
                 QStringList({u"[Server]"_s, u"ServerIP="_s + host, u"ServerPort="_s + port}));
    }

    void clipboardWithoutAddressChangesNothing_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addRow("no colon") << u"192.0.2.10 28960"_s;
        QTest::addRow("no text") << QString();
    }

    void clipboardWithoutAddressChangesNothing()
    {
        QFETCH(QString, clipboard);
        QTemporaryDir folder;
        SettingsDocument document(folder.filePath(u"ravlo.ini"_s));
        ServerFleet fleet(document);
        const MainBar bar(fleet, document, folder.path());
        if (clipboard.isNull())
            QGuiApplication::clipboard()->clear();
        else
            QGuiApplication::clipboard()->setText(clipboard);

        bar.findChild<QPushButton*>(u"cmdClip"_s)->click();

        QCOMPARE(bar.findChild<QLineEdit*>(u"txtServer"_s)->text(), u"0.0.0.0"_s);
        QCOMPARE(bar.findChild<QLineEdit*>(u"txtPort"_s)->text(), u"12203"_s);
    }

    void collapsesTenSecondsAfterThePointerLeftAButton()
    {
        BarFixture fixture;
        QVERIFY(fixture.start());
        MainBar& bar = fixture.bar();
        const QSize collapsed = bar.size();
        fixture.click(u"cmdCommands"_s);
        QVERIFY(bar.width() > collapsed.width() && bar.height() > collapsed.height());
        const QPoint away = QCursor::pos();
        auto* button = fixture.find<QPushButton>(u"cmdClip"_s);
        QCursor::setPos(button->mapToGlobal(button->rect().center()));
        auto* timer = fixture.find<QTimer>(u"TimerClose"_s);
        for (int tick = 0; tick < 12; ++tick)
            QMetaObject::invokeMethod(timer, "timeout");
        QCOMPARE(bar.size(), bar.maximumSize());

        QCursor::setPos(away);

        // Ten ticks of a second each, without waiting them out.
        QCOMPARE(timer->interval(), 1000);
        for (int tick = 0; tick < 10; ++tick)
            QMetaObject::invokeMethod(timer, "timeout");
        QCOMPARE(bar.size(), collapsed);
    }

    void consoleButtonShowsConsoleAndCollapsesAtNextTick()
    {
        BarFixture fixture;
        QVERIFY(fixture.start());
        MainBar& bar = fixture.bar();
        const QSize collapsed = bar.size();
        fixture.click(u"cmdCommands"_s);

        fixture.click(u"cmdConsole"_s);

        QVERIFY(fixture.find<QWidget>(u"frmConsole"_s)->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(bar.size(), collapsed, 3000);
    }

    void serverWatchLeftOnRunsAgainAtStart_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("messages");
        QTest::addColumn<QString>("pingWatch");

        QTest::addRow("messages on")
            << u"[Messages]\nOn=1\n"_s << u"Messages: on"_s << u"Ping watch…"_s;
        QTest::addRow("ping watch on")
            << u"[PingWatch]\nOn=1\n"_s << u"Messages…"_s << u"Ping watch: on"_s;
    }

    void serverWatchLeftOnRunsAgainAtStart()
    {
        QFETCH(QString, settings);
        QFETCH(QString, messages);
        QFETCH(QString, pingWatch);

        BarFixture fixture(settings);
        QVERIFY(fixture.start());

        // Neither the console nor a window of the watch is built; once the
        // console is, its buttons tell what runs.
        QVERIFY(!fixture.find<QWidget>(u"frmConsole"_s));
        QVERIFY(fixture.bar().consoleWindow().isHidden());
        QVERIFY(!fixture.find<QWidget>(u"frmMessages"_s));
        QVERIFY(!fixture.find<QWidget>(u"frmPingWatch"_s));
        QCOMPARE(fixture.find<QPushButton>(u"cmdMessages"_s)->text(), messages);
        QCOMPARE(fixture.find<QPushButton>(u"cmdPingWatch"_s)->text(), pingWatch);
    }
};

QTEST_MAIN(TestMainBarWindow)
#include "tst_main_bar_window.moc"
