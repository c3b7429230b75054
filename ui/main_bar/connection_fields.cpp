// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_bar/connection_fields.h"

#include "link/reply_text.h"
#include "settings/saved_password.h"
#include "settings/settings_document.h"
#include "settings/settings_file.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

#include <utility>

void WriteThroughChanges(const ConnectionFields& fields, SettingsDocument& settings)
{
    QObject::connect(fields.txtServer, &QLineEdit::textChanged, fields.txtServer,
                     [&settings](const QString& text) {
                         settings.setValue(Settings::ServerSection, Settings::ServerIPKey, text);
                     });
    QObject::connect(fields.txtPort, &QLineEdit::textChanged, fields.txtPort,
                     [&settings](const QString& text) {
                         settings.setValue(Settings::ServerSection, Settings::ServerPortKey, text);
                     });
}

void FillServerFields(const ConnectionFields& fields, const SettingsDocument& settings)
{
    fields.txtServer->setText(settings.value(Settings::ServerSection, Settings::ServerIPKey)
                                  .value_or(Settings::DefaultServerIP.toString()));
    fields.txtPort->setText(settings.value(Settings::ServerSection, Settings::ServerPortKey)
                                .value_or(Settings::DefaultServerPort.toString()));
}

QString AddressIn(const ConnectionFields& fields)
{
    return fields.txtServer->text() + u':' + fields.txtPort->text();
}

void FillPassword(const ConnectionFields& fields, const SettingsDocument& settings,
                  std::function<void(const QString& saved)> filled)
{
    QLineEdit* txtPassword = fields.txtPassword;
    ReadServerPassword(settings, AddressIn(fields), txtPassword,
                       [txtPassword, filled = std::move(filled)](const QString& saved) {
                           // What the user typed while the store was asked wins.
                           if (txtPassword->text().isEmpty())
                               txtPassword->setText(saved);
                           filled(saved);
                       });
}

void ImportClipboardAddress(const ConnectionFields& fields)
{
    QString text = QGuiApplication::clipboard()->text();
    if (!text.contains(u':'))
        return;
    const QString host = SplitHead(text, u':');
    fields.txtServer->setText(host);
    fields.txtPort->setText(text);
}
