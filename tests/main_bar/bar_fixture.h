#pragma once

#include "tools/emulator/game_server_emulator.h"
#include "ui/main_bar/main_bar.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class QDialog;

// The whole request as the server receives it: header, then text.
QByteArray Wire(QByteArrayView text);

// Keeps the tests' passwords apart from the user's, starting from none, and
// turns the channel error box into a counter.
void PrepareTestRun();

// Acts on the named dialog of owner once its modal loop shows it.
void WhenDialogShows(QWidget& owner, const QString& dialogName,
                     std::function<void(QDialog&)> action);

// A bar whose settings file points at a game server of its own on 127.0.0.1.
class BarFixture {
public:
    // extraSettings is appended to the settings file (e.g. a Maps section).
    explicit BarFixture(const QString& extraSettings = {});

    // Builds the bar, types the password, shows the bar and waits until the
    // read-back has finished.
    bool start(const QString& password = {});

    MainBar& bar() { return *window; }
    template <typename T>
    T* find(const QString& name) const
    {
        return window->findChild<T*>(name);
    }
    // Requests the server saw from the bar's query channel, in arrival order.
    QList<QByteArray> queryRequests() const;
    // Clicks a button whose handler runs a modal dialog; returns once done.
    void click(const QString& buttonName);

    GameServerEmulator server;

private:
    QTemporaryDir folder;
    std::unique_ptr<MainBar> window;
};
