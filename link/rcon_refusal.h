#pragma once

#include <QStringView>

// Why the server did not run a remote-console command. A refusal is an
// answer, so it must never be read as a value or a map name.
enum class RconRefusal {
    None,
    // The password sent is not the server's.
    BadPassword,
    // The server has no remote-console password, so it runs nothing.
    NoPasswordSet,
};

// Which refusal the answer text holds, anywhere and in any mix of case.
RconRefusal RefusalIn(QStringView answer);
