// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/game_profile.h"
#include "link/profile_text.h"
#include "link/public_status.h"
#include "tests/support/warning_free_test.h"

#include <QTest>

using namespace Qt::StringLiterals;

using Variables = QMap<QString, QString>;

namespace {

PublicStatus answerWith(const Variables& variables)
{
    PublicStatus status;
    status.variables = variables;
    return status;
}

const QString FirstGame = u"Call of Duty"_s;
const QString Quake = u"Quake III engine"_s;

} // namespace

class TestGameProfile : public WarningFreeTest {
    Q_OBJECT

private Q_SLOTS:
    void detection_data();
    void detection();
    void choice_data();
    void choice();
    void profilesDiffer();
    void passwordWithSpace_data();
    void passwordWithSpace();
};

void TestGameProfile::detection_data()
{
    QTest::addColumn<Variables>("variables");
    QTest::addColumn<QString>("profile"); // empty: no profile knows the game

    QTest::addRow("first game 1.5") << Variables{{u"gamename"_s, u"Call of Duty"_s},
                                                 {u"shortversion"_s, u"1.5"_s},
                                                 {u"protocol"_s, u"6"_s}}
                                    << FirstGame;
    QTest::addRow("first game 1.4, other case") << Variables{{u"gamename"_s, u"call of duty"_s},
                                                             {u"shortversion"_s, u"1.4"_s},
                                                             {u"protocol"_s, u"5"_s}}
                                                << FirstGame;
    QTest::addRow("ioquake3 with OpenArena data, as measured")
        << Variables{{u"version"_s, u"ioq3 1.36_GIT_f2c61c14-2020-02-11 linux"_s},
                     {u"com_gamename"_s, u"Quake3Arena"_s},
                     {u"gamename"_s, u"baseoa"_s},
                     {u"com_protocol"_s, u"71"_s}}
        << Quake;
    QTest::addRow("stock Quake III")
        << Variables{{u"version"_s, u"Q3 1.32e linux-i386 May  8 2006"_s},
                     {u"gamename"_s, u"baseq3"_s},
                     {u"protocol"_s, u"68"_s}}
        << Quake;
    QTest::addRow("a later game of the series")
        << Variables{{u"gamename"_s, u"Call of Duty 2"_s}, {u"shortversion"_s, u"1.3"_s}}
        << QString();
    QTest::addRow("no keys at all") << Variables() << QString();
}

void TestGameProfile::detection()
{
    QFETCH(Variables, variables);
    QFETCH(QString, profile);
    const GameProfile* detected = detectProfile(answerWith(variables));
    QCOMPARE(detected ? detected->name.toString() : QString(), profile);
}

void TestGameProfile::choice_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<std::optional<PublicStatus>>("answer");
    QTest::addColumn<QString>("profile");

    const std::optional<PublicStatus> quake = answerWith({{u"gamename"_s, u"baseoa"_s}});
    const std::optional<PublicStatus> first = answerWith({{u"gamename"_s, u"Call of Duty"_s}});
    const std::optional<PublicStatus> unknown = answerWith({{u"gamename"_s, u"Other"_s}});

    QTest::addRow("automatic takes the detected game") << u"Automatic"_s << quake << Quake;
    QTest::addRow("automatic, the first game detected") << u"Automatic"_s << first << FirstGame;
    QTest::addRow("automatic without an answer falls back to the first game")
        << u"Automatic"_s << std::optional<PublicStatus>() << FirstGame;
    QTest::addRow("automatic, a game no profile knows") << u"Automatic"_s << unknown << FirstGame;
    QTest::addRow("a named profile wins over the answer") << FirstGame << quake << FirstGame;
    QTest::addRow("a named profile without an answer")
        << Quake << std::optional<PublicStatus>() << Quake;
    QTest::addRow("a name no profile has counts as automatic") << u"Gone Game"_s << quake << Quake;
}

void TestGameProfile::choice()
{
    QFETCH(QString, setting);
    QFETCH(std::optional<PublicStatus>, answer);
    QFETCH(QString, profile);
    QCOMPARE(chooseProfile(setting, answer).name.toString(), profile);
}

void TestGameProfile::profilesDiffer()
{
    QCOMPARE(profileChoices(), (QStringList{u"Automatic"_s, FirstGame, Quake}));
    const GameProfile& first = firstGameProfile();
    const GameProfile& quake = *profileNamed(Quake);

    QCOMPARE(first.packetHeader.toByteArray(), QByteArray("\xFF\xFF\xFF\xFF\x02"));
    QCOMPARE(quake.packetHeader.toByteArray(), QByteArray("\xFF\xFF\xFF\xFF"));
    QCOMPARE(first.gameTypeCodes(),
             (QStringList{u"dm"_s, u"tdm"_s, u"re"_s, u"bel"_s, u"sd"_s, u"hq"_s}));
    QCOMPARE(quake.gameTypes[2].code, u"3");
    QCOMPARE(profileText(quake.gameTypes[2].name), u"Team Deathmatch"_s);
    QCOMPARE(first.statusLayout, FirstGameStatusLayout);
    QCOMPARE(quake.statusLayout, QuakeThreeStatusLayout);
    QCOMPARE(first.mapRestart, u"map_restart");
    QCOMPARE(quake.mapRestart, u"map_restart 0");
    QCOMPARE(std::pair(first.burst, first.intervalMs), std::pair(1, 500));
    QCOMPARE(std::pair(quake.burst, quake.intervalMs), std::pair(10, 1000));
    QCOMPARE(first.playerCommands[1], u"dumpuser \"{name}\"");
    QCOMPARE(quake.playerCommands[1], u"dumpuser {client}");
    QCOMPARE(quake.playerCommands[2], u"banaddr {client}");
    QVERIFY(quake.playerCommands[3].isEmpty());
    QVERIFY(first.banListCommand.isEmpty());
    QCOMPARE(quake.banListCommand, u"listbans");
    QCOMPARE(first.limits.size(), 12U);
    QCOMPARE(quake.limits.front().variable, u"timelimit");

    QCOMPARE(first.option(ServerOption::KillCam)->variable, u"scr_killcam");
    QVERIFY(quake.option(ServerOption::KillCam)->variable.isEmpty());
    QVERIFY(!profileText(quake.option(ServerOption::KillCam)->missingReason).isEmpty());
    QCOMPARE(quake.option(ServerOption::FriendlyFire)->variable, u"g_friendlyfire");
    QCOMPARE(quake.option(ServerOption::FriendlyFire)->values.size(), 2U);
    QCOMPARE(profileText(first.option(ServerOption::FriendlyFire)->values[3].caption),
             u"3 - Shared"_s);
}

void TestGameProfile::passwordWithSpace_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("refusal");

    const QString reason = u"this server's engine cannot take a password with a space"_s;
    QTest::addRow("quake, two words") << Quake << u"two words"_s << reason;
    QTest::addRow("quake, one word") << Quake << u"secret"_s << QString();
    QTest::addRow("first game, two words") << FirstGame << u"two words"_s << QString();
}

void TestGameProfile::passwordWithSpace()
{
    QFETCH(QString, profile);
    QFETCH(QString, password);
    QFETCH(QString, refusal);
    QCOMPARE(profileNamed(profile)->passwordRefusal(password), refusal);
}

QTEST_GUILESS_MAIN(TestGameProfile)
#include "tst_game_profile.moc"
