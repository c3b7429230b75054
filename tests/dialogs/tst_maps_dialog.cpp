#include "dialog_driver.h"
#include "frm_maps.h"
#include "globals.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QByteArray StockMaps = "[Maps]\r\nmp_brecourt=1\r\nmp_carentan=1\r\nmp_chateau=1\r\n"
                             "mp_depot=1\r\n";

QImage shownPicture(const frmMaps& dialog)
{
    return dialog.findChild<QLabel*>(u"PicMap"_s)
        ->pixmap()
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

void clickMap(const frmMaps& dialog, const QString& name)
{
    ClickEntry(dialog.findChild<QListWidget*>(u"lstMaps"_s), name);
}

QComboBox* userMaps(const frmMaps& dialog)
{
    return dialog.findChild<QComboBox*>(u"cmbUserMap"_s);
}

// The entries of section as the file holds them, line endings dropped.
QStringList fileSection(const QString& path, QStringView section)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList entries;
    bool inSection = false;
    for (const QByteArray& rawLine : file.readAll().split('\n')) {
        const QString line = QString::fromLatin1(rawLine).remove(u'\r');
        if (line.startsWith(u'['))
            inSection = line == u'[' + section + u']';
        else if (inSection && !line.isEmpty())
            entries.append(line);
    }
    return entries;
}

} // namespace

class TestMapsDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void nothingToConfirmStaysOpen_data();
    void nothingToConfirmStaysOpen();
    void currentMapSelectedIgnoringCase();
    void previewFollowsSelection_data();
    void previewFollowsSelection();
    void pictureKeptWhenNoneLoads();
    void pictureFromDataFolder_data();
    void pictureFromDataFolder();
    void selectionKeptAtNextShowing();
    void userMapRememberedAndOfferedAgain();
    void cancelAnswersCancel_data();
    void cancelAnswersCancel();

private:
    QString appFolder() const { return folder->path() + u'/'; }
    void writeSettings(const QByteArray& text) const;
    QImage writeBitmap(const QString& name, const QColor& colour) const;
    void writeFile(const QString& name, const QByteArray& bytes) const;

    std::unique_ptr<QTemporaryDir> folder;
};

void TestMapsDialog::init()
{
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    CurrentMap.clear();
    DialogResult.clear();
}

void TestMapsDialog::writeFile(const QString& name, const QByteArray& bytes) const
{
    QFile file(appFolder() + name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void TestMapsDialog::writeSettings(const QByteArray& text) const
{
    writeFile(u"ravlo.ini"_s, text);
}

QImage TestMapsDialog::writeBitmap(const QString& name, const QColor& colour) const
{
    QImage picture(12, 9, QImage::Format_RGB32);
    picture.fill(colour);
    picture.save(appFolder() + name, "BMP");
    return picture;
}

void TestMapsDialog::nothingToConfirmStaysOpen_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("standardMaps");
    QTest::addRow("no settings file") << QByteArray() << u"cmdOk"_s << 0;
    QTest::addRow("no Maps section")
        << QByteArray("[UserMaps]\r\nmp_own=ok\r\n") << u"cmdOk"_s << 0;
    QTest::addRow("empty Maps section")
        << QByteArray("[Maps]\r\n[UserMaps]\r\nmp_own=ok\r\n") << u"cmdOk"_s << 0;
    QTest::addRow("no map selected") << StockMaps << u"cmdOk"_s << 4;
    QTest::addRow("user map text empty") << StockMaps << u"cmdUserMap"_s << 4;
}

void TestMapsDialog::nothingToConfirmStaysOpen()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, button);
    QFETCH(int, standardMaps);
    if (!settings.isNull())
        writeSettings(settings);
    frmMaps dialog(appFolder());
    QCOMPARE(dialog.findChild<QListWidget*>(u"lstMaps"_s)->count(), standardMaps);
    QCOMPARE(shownPicture(dialog).size(), QSize(200, 154));

    const PressOutcome outcome = PressWhileShown(dialog, button);
    QVERIFY(outcome.stayedOpen);
    QCOMPARE(outcome.answer, QString());
}

void TestMapsDialog::currentMapSelectedIgnoringCase()
{
    writeSettings(StockMaps);
    const QImage carentan = writeBitmap(u"mp_carentan.bmp"_s, Qt::red);
    writeBitmap(u"default.bmp"_s, Qt::gray);
    CurrentMap = u"MP_Carentan"_s;

    frmMaps dialog(appFolder());
    QCOMPARE(shownPicture(dialog), carentan);
    QVERIFY(ClosedBy(dialog, [&] { Press(dialog, u"cmdOk"_s); }));
    QCOMPARE(DialogResult, u"mp_carentan"_s);
}

void TestMapsDialog::previewFollowsSelection_data()
{
    QTest::addColumn<QString>("map");
    QTest::addColumn<QString>("expectedBitmap");
    QTest::addRow("map with its own bitmap") << u"mp_brecourt"_s << u"mp_brecourt.bmp"_s;
    QTest::addRow("map without a bitmap") << u"mp_chateau"_s << u"default.bmp"_s;
    QTest::addRow("map with a corrupt bitmap") << u"mp_depot"_s << u"default.bmp"_s;
}

void TestMapsDialog::previewFollowsSelection()
{
    QFETCH(QString, map);
    QFETCH(QString, expectedBitmap);
    writeSettings(StockMaps);
    writeBitmap(u"mp_brecourt.bmp"_s, Qt::blue);
    writeBitmap(u"mp_carentan.bmp"_s, Qt::red);
    writeBitmap(u"default.bmp"_s, Qt::gray);
    writeFile(u"mp_depot.bmp"_s, QByteArray("BM\x10\0\0\0 not really a bitmap", 27));
    CurrentMap = u"mp_carentan"_s;

    frmMaps dialog(appFolder());
    QVERIFY(ClosedBy(dialog, [&] {
        clickMap(dialog, map);
        Press(dialog, u"cdmCancel"_s);
    }));
    QCOMPARE(shownPicture(dialog),
             QImage(appFolder() + expectedBitmap).convertToFormat(QImage::Format_RGB32));
}

void TestMapsDialog::pictureKeptWhenNoneLoads()
{
    writeSettings(StockMaps);
    const QImage brecourt = writeBitmap(u"mp_brecourt.bmp"_s, Qt::blue);
    CurrentMap = u"mp_brecourt"_s;

    frmMaps dialog(appFolder());
    QVERIFY(ClosedBy(dialog, [&] {
        clickMap(dialog, u"mp_chateau"_s);
        Press(dialog, u"cmdOk"_s);
    }));
    QCOMPARE(DialogResult, u"mp_chateau"_s);
    QCOMPARE(shownPicture(dialog), brecourt);
}

void TestMapsDialog::pictureFromDataFolder_data()
{
    QTest::addColumn<QString>("besideSettings"); // red
    QTest::addColumn<QString>("inDataFolder");   // blue
    QTest::addColumn<QColor>("shown");
    QTest::addRow("own picture only in the data folder")
        << QString() << u"mp_brecourt.bmp"_s << QColor(Qt::blue);
    QTest::addRow("own picture in both: the one beside the settings")
        << u"mp_brecourt.bmp"_s << u"mp_brecourt.bmp"_s << QColor(Qt::red);
    QTest::addRow("own picture in the data folder before the fallback beside the settings")
        << u"default.bmp"_s << u"mp_brecourt.bmp"_s << QColor(Qt::blue);
    QTest::addRow("fallback only in the data folder")
        << QString() << u"default.bmp"_s << QColor(Qt::blue);
}

void TestMapsDialog::pictureFromDataFolder()
{
    QFETCH(QString, besideSettings);
    QFETCH(QString, inDataFolder);
    QFETCH(QColor, shown);
    writeSettings(StockMaps);
    QVERIFY(QDir(appFolder()).mkdir(u"data"_s));
    const QImage red = besideSettings.isEmpty() ? QImage() : writeBitmap(besideSettings, Qt::red);
    const QImage blue = writeBitmap(u"data/"_s + inDataFolder, Qt::blue);
    CurrentMap = u"mp_brecourt"_s;

    const frmMaps dialog(SettingsLocation(appFolder(), {appFolder(), appFolder() + u"data/"_s}));
    QCOMPARE(shownPicture(dialog), shown == Qt::red ? red : blue);
}

void TestMapsDialog::selectionKeptAtNextShowing()
{
    writeSettings(StockMaps);
    CurrentMap = u"mp_depot"_s;
    frmMaps dialog(appFolder());
    QVERIFY(ClosedBy(dialog, [&] { Press(dialog, u"cdmCancel"_s); }));

    CurrentMap = u"mp_chateau"_s;
    QVERIFY(ClosedBy(dialog, [&] { Press(dialog, u"cmdOk"_s); }));
    QCOMPARE(DialogResult, u"mp_depot"_s);
}

void TestMapsDialog::userMapRememberedAndOfferedAgain()
{
    writeSettings(StockMaps + "[UserMaps]\r\nmp_old=ok\r\n");
    {
        frmMaps dialog(appFolder());
        bool openAfterEnter = false;
        QString textAfterEnter = u"unset"_s;
        QVERIFY(ClosedBy(dialog, [&] {
            // Keys reach the combo box, which hands them to its text part.
            QTest::keyClicks(userMaps(dialog), u"mp_custom"_s);
            QTest::keyClick(userMaps(dialog), Qt::Key_Return);
            openAfterEnter = dialog.isVisible();
            textAfterEnter = userMaps(dialog)->currentText();
            Press(dialog, u"cdmCancel"_s);
        }));
        QVERIFY(openAfterEnter);
        QCOMPARE(textAfterEnter, QString());
    }
    QCOMPARE(fileSection(appFolder() + u"ravlo.ini"_s, u"UserMaps"),
             QStringList({u"mp_old=ok"_s, u"mp_custom=ok"_s}));

    frmMaps nextRun(appFolder());
    QCOMPARE(userMaps(nextRun)->currentText(), QString());
    const int custom = userMaps(nextRun)->findText(u"mp_custom"_s);
    QCOMPARE(custom, 1);
    QVERIFY(ClosedBy(nextRun, [&] {
        userMaps(nextRun)->setCurrentIndex(custom);
        Press(nextRun, u"cmdUserMap"_s);
    }));
    QCOMPARE(DialogResult, u"mp_custom"_s);
}

void TestMapsDialog::cancelAnswersCancel_data()
{
    QTest::addColumn<bool>("useEscape");
    QTest::addRow("cancel button") << false;
    QTest::addRow("escape key in the map list") << true;
}

void TestMapsDialog::cancelAnswersCancel()
{
    QFETCH(bool, useEscape);
    writeSettings(StockMaps);
    frmMaps dialog(appFolder());
    QVERIFY(ClosedBy(dialog, [&] {
        clickMap(dialog, u"mp_depot"_s);
        if (useEscape)
            QTest::keyClick(dialog.findChild<QListWidget*>(u"lstMaps"_s), Qt::Key_Escape);
        else
            Press(dialog, u"cdmCancel"_s);
    }));
    QCOMPARE(DialogResult, u"CANCEL"_s);
}

QTEST_MAIN(TestMapsDialog)
#include "tst_maps_dialog.moc"
