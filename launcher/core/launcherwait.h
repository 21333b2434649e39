#pragma once

#include <functional>

// The launcher's documented pauses (2 s before each port open, 1 s when the port is handed
// back, 3 s on an old desktop, 500 ms between the key looks at boot) all go through here.
// Production lets the window's events run meanwhile (user input excluded), so the screen is
// drawn and timers keep their time; tests install a handler that returns at once.
class LauncherWait
{
public:
    using Handler = std::function<void(int milliseconds)>;

    static void pause(int milliseconds);
    // The product's wait itself, whatever handler is installed: a handler that watches the
    // pauses (a close arriving in one) still waits with it.
    static void nestedLoop(int milliseconds);
    // nullptr goes back to the production wait.
    static void setHandler(Handler handler);
};
