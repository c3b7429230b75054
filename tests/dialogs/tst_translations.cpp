// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/history_place.h"
#include "link/game_profile.h"
#include "link/server_session.h"
#include "tests/support/warning_free_test.h"
#include "ui/common/translations.h"
#include "ui/dialogs/game_type_dialog.h"
#include "ui/dialogs/limits_dialog.h"
#include "ui/main_bar/lamp_status.h"
#include "ui/players/history_tables.h"
#include "watch/chat_line.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

// The windows in the user's language: the test runs once with LANGUAGE=it
// and once with no language set, where every text stays as written.
class TestTranslations : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { installTranslations(*QApplication::instance()); }
    void windowSpeaksTheUsersLanguage();
    void codeSpeaksTheUsersLanguage_data();
    void codeSpeaksTheUsersLanguage();
};

namespace {

bool inItalian()
{
    return qEnvironmentVariable("LANGUAGE") == u"it"_s;
}

} // namespace

void TestTranslations::windowSpeaksTheUsersLanguage()
{
    const bool italian = inItalian();
    const GameTypeDialog dialog;
    QCOMPARE(dialog.windowTitle(), italian ? u" Tipo di gioco"_s : u" Set Game Type"_s);
    const auto* cancel = dialog.findChild<QPushButton*>(u"cdmCancel"_s);
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), italian ? u"Annulla"_s : u"Cancel"_s);
}

// Texts the code sets, the core's reasons among them.
void TestTranslations::codeSpeaksTheUsersLanguage_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("italian");
    QTest::newRow("lamp while reading")
        << LampStatus::reading(u"192.0.2.10:28960"_s).toolTip()
        << u"Reading the server's settings from 192.0.2.10:28960…"_s
        << u"Lettura delle impostazioni del server da 192.0.2.10:28960…"_s;
    QTest::newRow("lamp with the link's reason")
        << LampStatus::unreachable(u"192.0.2.10:28960"_s, OpenFailure::HostNotFound).toolTip()
        << u"Could not reach 192.0.2.10:28960. The host name was not found."_s
        << u"Impossibile raggiungere 192.0.2.10:28960. Il nome host non è stato trovato."_s;
    // The game profiles' tables hold English; the windows show it translated.
    const GameTypeDialog gameTypes;
    QTest::newRow("game type in the game type dialog")
        << gameTypes.findChild<QListWidget*>(u"lstGameType"_s)->item(4)->text()
        << u"Search & Destroy"_s << u"Cerca e distruggi"_s;
    LimitsDialog limits;
    limits.showLimits(profileNamed(u"Quake III engine")->limits);
    QTest::newRow("limit caption of the open-source engine")
        << limits.findChild<QLabel*>(u"lblTimelimit"_s)->text() << u"Time limit (minutes)"_s
        << u"Limite di tempo (minuti)"_s;
    QTableWidget matches;
    fillMatches(matches, {});
    QTest::newRow("Players window's heading")
        << matches.horizontalHeaderItem(2)->text() << u"First seen"_s << u"Visto la prima volta"_s;
    QString historyError;
    HistoryPlace::fromSetting(u"mysql://192.0.2.10/ravlo"_s, QString(), historyError);
    QTest::newRow("history's setting refused")
        << historyError
        << u"[History] Database wants postgresql://HOST:PORT/NAME (its password in the "
           u"credential store), or nothing for the local file"_s
        << u"[History] Database vuole postgresql://HOST:PORT/NOME (con la password nel "
           u"portachiavi) o niente per il file locale"_s;
    QTest::newRow("messages window's line problem")
        << chatLineProblem(u"say \"hi\""_s) << u"A line cannot hold a double quote."_s
        << u"Una riga non può contenere le virgolette doppie."_s;
}

void TestTranslations::codeSpeaksTheUsersLanguage()
{
    QFETCH(QString, shown);
    QFETCH(QString, english);
    QFETCH(QString, italian);
    QCOMPARE(shown, inItalian() ? italian : english);
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
