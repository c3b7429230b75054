// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/server_fleet.h"
#include "fleet/server_link.h"
#include "link/server_session.h"
#include "settings/settings_document.h"
#include "tests/support/warning_free_test.h"
#include "ui/watch/messages_window.h"
#include "ui/watch/ping_watch_window.h"
#include "ui/watch/watch_windows.h"
#include "watch/ping_watch_settings.h"
#include "watch/server_watch.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Drives the messages and ping watch settings windows through their named controls and checks the
// result in the window, in the watch and in the files behind it. Every test function builds its
// own Windows, whose session, settings document and watch live on a temporary folder, so no state
// passes between tests. Tests of what survives a restart destroy the window, call restart() and
// open a new one on the new watch. Controls are looked up by object name, and a missing one aborts
// the whole run, so callers use the pointer without a null check.
template <typename Control>
Control* find(const QWidget& window, const QString& name)
{
    auto* control = window.findChild<Control*>(name);
    if (!control)
        qFatal("no control %s", qPrintable(name));
    return control;
}

// A file that cannot be opened gives an empty array, the same as an empty file, so compare the
// result with non-empty content.
QByteArray readFile(const QString& path)
{
    QFile input(path);
    return input.open(QIODevice::ReadOnly) ? input.readAll() : QByteArray();
}

// Settings windows of a watch on a session that never connects: nothing is
// sent.
struct Windows {
    // Comes first because settingsFile is built from it. Members are destroyed in reverse order,
    // so the watch goes before the settings and session it refers to, and the folder is removed
    // last.
    QTemporaryDir folder;
    ServerSession session;
    QString settingsFile = folder.filePath(u"ravlo.ini"_s);
    std::unique_ptr<SettingsDocument> settings = std::make_unique<SettingsDocument>(settingsFile);
    std::unique_ptr<ServerWatch> watch = std::make_unique<ServerWatch>(session, *settings);

    // As at the next start of the program.
    void restart()
    {
        // The watch was built on the old settings document, so it has to go before that document
        // is replaced. A window opened earlier refers to the old watch and must be gone before
        // restart() is called.
        watch.reset();
        settings = std::make_unique<SettingsDocument>(settingsFile);
        watch = std::make_unique<ServerWatch>(session, *settings);
    }
    std::unique_ptr<MessagesWindow> messages() { return std::make_unique<MessagesWindow>(*watch); }
    std::unique_ptr<PingWatchWindow> pingWatch()
    {
        return std::make_unique<PingWatchWindow>(*watch);
    }
};

} // namespace

class TestWatchWindows : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void escapeClosesEachWindow_data();
    void escapeClosesEachWindow();
    void freshInstallIsOff();
    void windowsStayOnTopWithoutBlocking();
    void eachWindowBuiltOnceAndShownAsLeft_data();
    void eachWindowBuiltOnceAndShownAsLeft();
    void messageLineRefusedWithAMessage_data();
    void messageLineRefusedWithAMessage();
    void messagesComeBackAsLeft();
    void phrasesListedAreTheFollowedWatchs();
    void intervalOutOfRangeRefusedWithTheRange();
    void preparedLinesListedWithTheRefusedGreyed();
    void oversizePhraseFileKeptReadOnly();
    void unsafeWarningRefusedAndTheLastGoodOneKept();
    void pingWatchComesBackAsLeft();
};

void TestWatchWindows::freshInstallIsOff()
{
    Windows windows;
    const auto messages = windows.messages();
    const auto pingWatch = windows.pingWatch();

    // Both windows are already built here, so this also shows that opening them switches nothing
    // on.
    QVERIFY(!windows.watch->messagesRunning());
    QVERIFY(!windows.watch->pingWatchRunning());
    QVERIFY(!find<QCheckBox>(*messages, u"chkMessagesOn"_s)->isChecked());
    QVERIFY(!find<QCheckBox>(*pingWatch, u"chkPingWatchOn"_s)->isChecked());
    QCOMPARE(find<QSpinBox>(*messages, u"spnMessagesInterval"_s)->value(), 120);
    QCOMPARE(find<QSpinBox>(*pingWatch, u"spnMaxPing"_s)->value(), 250);
    QCOMPARE(find<QLineEdit>(*pingWatch, u"txtWarning"_s)->text(),
             u"^3{name}^7, your ping is too high ({ping} ms)"_s);
}

void TestWatchWindows::windowsStayOnTopWithoutBlocking()
{
    Windows windows;
    const auto messages = windows.messages();
    const auto pingWatch = windows.pingWatch();
    // The casts give both pointers one type, which the braced list needs for its element type to
    // be deduced.
    for (QWidget* window :
         {static_cast<QWidget*>(messages.get()), static_cast<QWidget*>(pingWatch.get())}) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(window->windowModality(), Qt::NonModal);
        // Closing only hides the window: the unique_ptr still owns it, so it can be examined after
        // the click.
        find<QPushButton>(*window, u"cmdClose"_s)->click();
        QVERIFY(window->isHidden());
    }
}

void TestWatchWindows::eachWindowBuiltOnceAndShownAsLeft_data()
{
    // This flag picks which show function and which running state the test uses; the other two
    // columns hold the object names to look up.
    QTest::addColumn<bool>("messages");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("onSwitch");

    QTest::addRow("messages") << true << u"frmMessages"_s << u"chkMessagesOn"_s;
    QTest::addRow("ping watch") << false << u"frmPingWatch"_s << u"chkPingWatchOn"_s;
}

void TestWatchWindows::eachWindowBuiltOnceAndShownAsLeft()
{
    QFETCH(bool, messages);
    QFETCH(QString, window);
    QFETCH(QString, onSwitch);

    Windows windows;
    QWidget owner;
    // The windows show the current server's watch.
    ServerFleet fleet(*windows.settings);
    const ServerWatch& watch = fleet.current().watch();
    WatchWindows watchWindows(fleet, owner);
    const auto show = [&] {
        if (messages)
            watchWindows.showMessages();
        else
            watchWindows.showPingWatch();
    };
    QVERIFY(!owner.findChild<QWidget*>(window));

    show();
    auto* settings = owner.findChild<QWidget*>(window);
    QVERIFY(QTest::qWaitForWindowExposed(settings));
    find<QCheckBox>(*settings, onSwitch)->click();
    QVERIFY(messages ? watch.messagesRunning() : watch.pingWatchRunning());
    settings->hide();
    show();

    QCOMPARE(owner.findChildren<QWidget*>(window).size(), 1);
    QVERIFY(settings->isVisible());
    QVERIFY(find<QCheckBox>(*settings, onSwitch)->isChecked());
}

void TestWatchWindows::messageLineRefusedWithAMessage_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("message");

    QTest::addRow("double quote") << u"say \"hi\""_s << u"A line cannot hold a double quote."_s;
    // Cyrillic letters lie above U+00FF, the last Latin-1 character.
    QTest::addRow("beyond Latin-1") << u"Привет"_s << u"A line can only hold Latin-1 characters."_s;
}

void TestWatchWindows::messageLineRefusedWithAMessage()
{
    QFETCH(QString, line);
    QFETCH(QString, message);

    Windows windows;
    const auto messages = windows.messages();
    auto* phrase = find<QLineEdit>(*messages, u"txtPhrase"_s);

    // One accepted line first, so that the list and the file have content which the refused line
    // must leave alone.
    QTest::keyClicks(phrase, u"Welcome"_s);
    find<QPushButton>(*messages, u"cmdAddPhrase"_s)->click();
    phrase->setText(line);
    find<QPushButton>(*messages, u"cmdAddPhrase"_s)->click();

    QCOMPARE(find<QLabel>(*messages, u"lblPhraseProblem"_s)->text(), message);
    QCOMPARE(find<QListWidget>(*messages, u"lstPhrases"_s)->count(), 1);
    // The refused text stays in the field, where it can be corrected instead of typed again.
    QCOMPARE(phrase->text(), line);
    // Read with the window still open and without waiting: an accepted line is in the file as soon
    // as the click returns.
    QCOMPARE(readFile(windows.folder.filePath(u"phrases.txt"_s)), QByteArray("Welcome\n"));
    // The message goes once it no longer applies.
    phrase->clear();
    QCOMPARE(find<QLabel>(*messages, u"lblPhraseProblem"_s)->text(), QString());
}

void TestWatchWindows::messagesComeBackAsLeft()
{
    Windows windows;
    {
        // The inner scope destroys the window before restart() takes its watch away.
        const auto messages = windows.messages();
        for (const QString& line : {u"No camping"_s, u"Be nice"_s, u"Visit our site"_s}) {
            find<QLineEdit>(*messages, u"txtPhrase"_s)->setText(line);
            find<QPushButton>(*messages, u"cmdAddPhrase"_s)->click();
        }
        auto* list = find<QListWidget>(*messages, u"lstPhrases"_s);
        // Row 1 is "Be nice". Removing the middle line leaves old rows 0 and 2, so the checks
        // after the restart cover the order as well as the count.
        list->setCurrentRow(1);
        find<QPushButton>(*messages, u"cmdRemovePhrase"_s)->click();
        find<QSpinBox>(*messages, u"spnMessagesInterval"_s)->setValue(45);
        find<QRadioButton>(*messages, u"optShuffled"_s)->click();
        find<QCheckBox>(*messages, u"chkMessagesOn"_s)->click();
        QVERIFY(windows.watch->messagesRunning());
    }

    windows.restart();
    const auto restarted = windows.messages();

    QVERIFY(windows.watch->messagesRunning());
    QVERIFY(find<QCheckBox>(*restarted, u"chkMessagesOn"_s)->isChecked());
    QCOMPARE(find<QSpinBox>(*restarted, u"spnMessagesInterval"_s)->value(), 45);
    QVERIFY(find<QRadioButton>(*restarted, u"optShuffled"_s)->isChecked());
    auto* list = find<QListWidget>(*restarted, u"lstPhrases"_s);
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), u"No camping"_s);
    QCOMPARE(list->item(1)->text(), u"Visit our site"_s);
}

// The list is the watch's lines, not a copy the window keeps: another
// server's watch, told of lines written meanwhile, lists and edits those.
void TestWatchWindows::phrasesListedAreTheFollowedWatchs()
{
    Windows windows;
    const auto messages = windows.messages();
    find<QLineEdit>(*messages, u"txtPhrase"_s)->setText(u"No camping"_s);
    find<QPushButton>(*messages, u"cmdAddPhrase"_s)->click();
    ServerSession otherSession;
    ServerWatch other(otherSession, *windows.settings);
    other.takePhrases({u"No camping"_s, u"Be nice"_s});

    messages->follow(other);
    auto* list = find<QListWidget>(*messages, u"lstPhrases"_s);
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(1)->text(), u"Be nice"_s);
    list->setCurrentRow(0);
    find<QPushButton>(*messages, u"cmdRemovePhrase"_s)->click();
    QCOMPARE(other.phrases(), QStringList{u"Be nice"_s});
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->currentRow(), 0);
}

void TestWatchWindows::intervalOutOfRangeRefusedWithTheRange()
{
    Windows windows;
    const auto messages = windows.messages();
    // Shown because the field is given the focus and typed into like a user would.
    messages->show();
    auto* interval = find<QSpinBox>(*messages, u"spnMessagesInterval"_s);
    auto* range = find<QLabel>(*messages, u"spnMessagesIntervalRange"_s);
    QCOMPARE(range->text(), QString());
    interval->setFocus();

    // With everything selected the typed digits replace the 120 instead of being added to it.
    interval->selectAll();
    QTest::keyClicks(interval, u"10"_s);
    // The range appears while typing, before the value is committed.
    QCOMPARE(range->text(), u"30 to 3600 s"_s);
    QTest::keyClick(interval, Qt::Key_Return);
    // 10 is below 30, so Return puts back the last accepted value, and the watch keeps it too. The
    // range stays on show to explain why.
    QCOMPARE(interval->value(), 120);
    QCOMPARE(windows.watch->messageSettings().intervalSeconds, 120);
    QCOMPARE(range->text(), u"30 to 3600 s"_s);

    interval->selectAll();
    QTest::keyClicks(interval, u"45"_s);
    // No Return this time: 45 reaches the watch as soon as it is typed, although its first digit,
    // 4, was out of range on the way.
    QCOMPARE(windows.watch->messageSettings().intervalSeconds, 45);
    QCOMPARE(range->text(), QString());
}

void TestWatchWindows::preparedLinesListedWithTheRefusedGreyed()
{
    Windows windows;
    QFile phrases(windows.folder.filePath(u"phrases.txt"_s));
    // Written behind the back of the first watch, which already exists, so the restart below is
    // what brings the lines in. The final newline must not count as a third, empty line.
    QVERIFY(phrases.open(QIODevice::WriteOnly) && phrases.write("Be nice\nSay \"cheese\"\n") > 0);
    phrases.close();
    windows.restart();
    const auto messages = windows.messages();
    auto* list = find<QListWidget>(*messages, u"lstPhrases"_s);

    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->toolTip(), QString());
    QCOMPARE(list->item(1)->text(), u"Say \"cheese\""_s);
    // A refused line from the file is still listed, with the reason in its tooltip; an accepted
    // one has no tooltip.
    QCOMPARE(list->item(1)->toolTip(), u"Never said: A line cannot hold a double quote."_s);
    QCOMPARE(list->item(1)->foreground().color(),
             list->palette().color(QPalette::Disabled, QPalette::Text));
}

void TestWatchWindows::oversizePhraseFileKeptReadOnly()
{
    Windows windows;
    // Larger than the watch reads.
    QByteArray prepared;
    while (prepared.size() <= qsizetype{1024} * 1024)
        prepared.append("Visit our site, a line among thousands\n");
    const QString path = windows.folder.filePath(u"phrases.txt"_s);
    QFile phrases(path);
    QVERIFY(phrases.open(QIODevice::WriteOnly) && phrases.write(prepared) == prepared.size());
    phrases.close();
    windows.restart();
    const auto messages = windows.messages();

    QVERIFY(!find<QPushButton>(*messages, u"cmdAddPhrase"_s)->isEnabled());
    QVERIFY(!find<QPushButton>(*messages, u"cmdRemovePhrase"_s)->isEnabled());
    QVERIFY(!find<QLineEdit>(*messages, u"txtPhrase"_s)->isEnabled());
    QCOMPARE(find<QLabel>(*messages, u"lblPhraseProblem"_s)->text(),
             u"phrases.txt is too large to edit here; the list is read-only."_s);
    QVERIFY(!windows.watch->setPhrases({u"Be nice"_s}));
    QVERIFY(readFile(path) == prepared);
    // The read stops inside a line: only whole lines are listed, and said.
    QCOMPARE(windows.watch->phrases().constLast(), u"Visit our site, a line among thousands"_s);
}

void TestWatchWindows::unsafeWarningRefusedAndTheLastGoodOneKept()
{
    Windows windows;
    const auto pingWatch = windows.pingWatch();
    auto* warning = find<QLineEdit>(*pingWatch, u"txtWarning"_s);

    // Connected after the window is built, so only changes caused by the typing are counted.
    QSignalSpy written(windows.settings.get(), &SettingsDocument::changed);
    warning->clear();
    QTest::keyClicks(warning, u"Lag {ping}"_s);
    // This turns an acceptable text into a refused one. What must be stored is the text before
    // this key, neither the refused text nor the earlier default.
    QTest::keyClicks(warning, u"\""_s);

    QCOMPARE(find<QLabel>(*pingWatch, u"lblWarningProblem"_s)->text(),
             u"A line cannot hold a double quote."_s);
    // Once the typing pauses, the whole word in one write.
    QVERIFY(written.wait());
    // Ten accepted keystrokes, yet a single change.
    QCOMPARE(written.count(), 1);
    // A second document opened on the same file shows what reached the disk, not what the first
    // one holds in memory.
    QCOMPARE(readPingWatchSettings(SettingsDocument(windows.settingsFile)).warning,
             u"Lag {ping}"_s);
}

void TestWatchWindows::pingWatchComesBackAsLeft()
{
    Windows windows;
    {
        const auto pingWatch = windows.pingWatch();
        find<QSpinBox>(*pingWatch, u"spnMinPing"_s)->setValue(10);
        find<QSpinBox>(*pingWatch, u"spnMaxPing"_s)->setValue(180);
        find<QSpinBox>(*pingWatch, u"spnChecks"_s)->setValue(5);
        find<QSpinBox>(*pingWatch, u"spnPingInterval"_s)->setValue(60);
        find<QRadioButton>(*pingWatch, u"optWarnOnly"_s)->click();
        // The blank line is dropped on the way to the settings and back, while the comma does not
        // split "Bot, one" into two entries.
        find<QPlainTextEdit>(*pingWatch, u"txtExempt"_s)->setPlainText(u"Admin\n\nBot, one"_s);
        find<QCheckBox>(*pingWatch, u"chkPingWatchOn"_s)->click();
        QVERIFY(windows.watch->pingWatchRunning());
    }

    windows.restart();
    const auto restarted = windows.pingWatch();

    QVERIFY(windows.watch->pingWatchRunning());
    QCOMPARE(find<QSpinBox>(*restarted, u"spnMinPing"_s)->value(), 10);
    QCOMPARE(find<QSpinBox>(*restarted, u"spnMaxPing"_s)->value(), 180);
    QCOMPARE(find<QSpinBox>(*restarted, u"spnChecks"_s)->value(), 5);
    QCOMPARE(find<QSpinBox>(*restarted, u"spnPingInterval"_s)->value(), 60);
    QVERIFY(find<QRadioButton>(*restarted, u"optWarnOnly"_s)->isChecked());
    QCOMPARE(find<QPlainTextEdit>(*restarted, u"txtExempt"_s)->toPlainText(), u"Admin\nBot, one"_s);
}

void TestWatchWindows::escapeClosesEachWindow_data()
{
    QTest::addColumn<bool>("messages");
    QTest::addColumn<QString>("focused");
    // The focus is put in an input field because such a field sees the key first and could swallow
    // it before the window does.
    QTest::addRow("messages, in the line field") << true << u"txtPhrase"_s;
    QTest::addRow("ping watch, in a number field") << false << u"spnMaxPing"_s;
}

void TestWatchWindows::escapeClosesEachWindow()
{
    QFETCH(bool, messages);
    QFETCH(QString, focused);
    Windows windows;
    // The base type lets one variable own either window; QWidget's virtual destructor makes
    // deleting through it correct.
    std::unique_ptr<QWidget> window;
    if (messages)
        window = windows.messages();
    else
        window = windows.pingWatch();
    window->show();
    QWidget* field = find<QWidget>(*window, focused);

    QTest::keyClick(field, Qt::Key_Escape);

    QVERIFY(!window->isVisible());
}

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestWatchWindows)
#include "tst_watch_windows.moc"
