#pragma once

#include "settings/settings_location.h"

#include <QString>
#include <QWidget>

#include <memory>

class BarDialogs;
class LimitsWorkflow;
class QButtonGroup;
class QTimer;
class QueryEngine;
class ServerChannels;
class SettingsReadBack;
class ConsoleWindow;

namespace Ui {
class MainBar;
}

// The program's start-up window: a small always-on-top bar in the top-left
// corner that drops down into the connection fields and the server options.
// It owns both server channels and lives for the whole run.
class MainBar : public QWidget {
    Q_OBJECT
public:
    explicit MainBar(const SettingsLocation& location, QWidget* parent = nullptr);
    ~MainBar() override;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    // The bar is never closed on its own: closing it ends the program.
    void closeEvent(QCloseEvent* event) override;

private:
    QButtonGroup* makeButtonGroup(const QString& name, const QList<class QPushButton*>& buttons);
    void connectChannels();
    void endProgram();
    void readServerSettings();
    void readServerSettingsOnce();
    void reconnect();
    void collapse();
    void expand();
    void placeAtTopEdge();
    int captionHeight() const;
    void onIdleTick();
    void showConsole();
    ConsoleWindow& console();
    QString currentPassword() const;

    std::unique_ptr<Ui::MainBar> ui;
    ServerChannels* channels;
    QueryEngine* engine;
    std::unique_ptr<BarDialogs> dialogs;
    std::unique_ptr<SettingsReadBack> readBack;
    std::unique_ptr<LimitsWorkflow> limits;
    QTimer* closeTimer;
    ConsoleWindow* consoleWindow = nullptr;
    int placedCaptionHeight = -1;
    bool settingsRead = false;
    qint16 idleTicks = 0;
};
