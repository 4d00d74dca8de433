#include "engine/services/DesktopNotifier.h"

#include <cstdlib>

#include <libnotify/notify.h>

#include <fmt/core.h>

namespace engine {

namespace {
void ToStandardError(std::string_view title, std::string_view body) {
    fmt::print(stderr, "torvane: notification: {}: {}\n", title, body);
}

bool ThroughLibnotify(std::string_view title, std::string_view body) {
    // Once per process; let go at exit so the service's connection is closed cleanly.
    static const bool ready = [] {
        if (!notify_init("Torvane")) return false;
        std::atexit(notify_uninit);
        return true;
    }();
    if (!ready) return false;
    // D-Bus carries only UTF-8, and servers may read the body as markup; the game's text is plain.
    gchar* summary = g_utf8_make_valid(title.data(), gssize(title.size()));
    gchar* valid = g_utf8_make_valid(body.data(), gssize(body.size()));
    gchar* escaped = g_markup_escape_text(valid, -1);
    NotifyNotification* n = notify_notification_new(summary, escaped, nullptr);
    g_free(summary);
    g_free(valid);
    g_free(escaped);
    GError* error = nullptr;
    const bool shown = notify_notification_show(n, &error);
    if (error) g_error_free(error);
    g_object_unref(G_OBJECT(n));
    return shown;
}
}  // namespace

bool DesktopNotifier::HasSessionBus() {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return bus && *bus;
}

void DesktopNotifier::Show(std::string_view title, std::string_view body) {
    if (HasSessionBus() && ThroughLibnotify(title, body)) return;
    ToStandardError(title, body);
}

}  // namespace engine
