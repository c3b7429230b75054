// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs the test's event loop until every password write made so far has
// finished (or the store's time-out has passed); true when the last one was
// stored.
bool waitForPasswordWrites();
