// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether a D-Bus session bus is there to reach the Secret Service on,
// found without starting one: its address in DBUS_SESSION_BUS_ADDRESS, or
// the socket "bus" in the user's runtime folder. Asking the store without a
// bus would make the D-Bus library start a bus and the store start a keyring
// daemon, both outliving the program. Always true on Windows and macOS,
// whose stores need no bus.
bool sessionBusAvailable();
