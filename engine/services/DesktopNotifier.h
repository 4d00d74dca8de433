#pragma once
#include <string_view>

namespace engine {

// Shows one notification on the desktop: through its notification service (libnotify) when a
// session bus is there, otherwise, or when the service refuses, as a line on standard error.
class DesktopNotifier {
public:
    static void Show(std::string_view title, std::string_view body);
    // Whether a session bus is announced (DBUS_SESSION_BUS_ADDRESS).
    static bool HasSessionBus();
};

}  // namespace engine
