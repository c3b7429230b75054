#pragma once

// Stops the user-interface thread for ms milliseconds: nothing is redrawn, no
// timer fires and no datagram is handled meanwhile. The program relies on this
// to space server writes; use it for nothing else.
void BlockingPause(int ms);
