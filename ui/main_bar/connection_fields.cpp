// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_bar/connection_fields.h"

#include "link/reply_text.h"
#include "settings/saved_server.h"
#include "settings/setting_entries.h"
#include "settings/settings_document.h"
#include "settings/settings_file.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

void writeThroughChanges(const ConnectionFields& fields, SettingsDocument& settings)
{
    // Both fields in one change, once the typing pauses: a switch of server
    // waits on no disk.
    const auto keep = [fields, &settings] {
        settings.setValuesSoon({textEntry(Settings::ServerIP, fields.txtServer->text()),
                                textEntry(Settings::ServerPort, fields.txtPort->text())});
    };
    for (QLineEdit* field : {fields.txtServer, fields.txtPort})
        QObject::connect(field, &QLineEdit::textChanged, field, keep);
}

void fillServerFields(const ConnectionFields& fields, SettingsDocument& settings)
{
    const QString host = readText(settings, Settings::ServerIP);
    const QString port = readText(settings, Settings::ServerPort);
    // A first start writes them out at once, so that users find them.
    settings.setValues(
        {textEntry(Settings::ServerIP, host), textEntry(Settings::ServerPort, port)});
    fields.txtServer->setText(host);
    fields.txtPort->setText(port);
}

ServerAddress addressIn(const ConnectionFields& fields)
{
    return {fields.txtServer->text(), portNumber(fields.txtPort->text())};
}

QString addressText(const ConnectionFields& fields)
{
    return fields.txtServer->text() + u':' + fields.txtPort->text();
}

void importClipboardAddress(const ConnectionFields& fields)
{
    QString text = QGuiApplication::clipboard()->text();
    if (!text.contains(u':'))
        return;
    const QString host = splitHead(text, u':');
    fields.txtServer->setText(host);
    fields.txtPort->setText(text);
}
