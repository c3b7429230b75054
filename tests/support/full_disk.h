// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBuffer>

// A write device that takes no byte, as a full disk would: given to
// SettingsDocument::setWriteDevice, every change of the settings fails.
class FullDisk : public QBuffer {
protected:
    qint64 writeData(const char*, qint64) override
    {
        setErrorString(QStringLiteral("No space left on device"));
        return -1;
    }
};
