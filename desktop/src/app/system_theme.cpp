/*
 * Asks the desktop portal over the session bus for its colour scheme and maps the number to dark,
 * light or unknown. unwrap_uint32 peels the containers off the reply, and a failure at any step
 * gives an empty optional.
 */
#include "app/system_theme.h"

#include <gio/gio.h>

#include <cstdlib>

namespace orvane {

namespace {

// The portal answers (v) holding a variant holding the uint32; older portals nest
// one more variant level.
std::optional<guint32> unwrap_uint32(GVariant* value) {
  // The extra reference lets the loop release current on each turn while the caller keeps its own
  // hold on value.
  GVariant* current = g_variant_ref(value);
  while (g_variant_is_of_type(current, G_VARIANT_TYPE_VARIANT) ||
         g_variant_is_of_type(current, G_VARIANT_TYPE_TUPLE)) {
    // Both getters return a new reference, so the outer container can be released before inner is
    // used. A tuple without exactly one child ends the search.
    GVariant* inner = g_variant_is_of_type(current, G_VARIANT_TYPE_VARIANT)
                          ? g_variant_get_variant(current)
                          : (g_variant_n_children(current) == 1 ? g_variant_get_child_value(current, 0)
                                                                : nullptr);
    g_variant_unref(current);
    if (inner == nullptr) return std::nullopt;
    current = inner;
  }
  std::optional<guint32> result;
  if (g_variant_is_of_type(current, G_VARIANT_TYPE_UINT32)) result = g_variant_get_uint32(current);
  g_variant_unref(current);
  return result;
}

}  // namespace

std::optional<bool> system_prefers_dark() {
  // Without a session bus address GIO would try to autolaunch one.
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address == nullptr || *address == '\0') return std::nullopt;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (bus == nullptr) return std::nullopt;
  // This blocks the calling thread, for 500 ms at most.
  GVariant* reply = g_dbus_connection_call_sync(
      bus, "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
      "org.freedesktop.portal.Settings", "Read",
      g_variant_new("(ss)", "org.freedesktop.appearance", "color-scheme"), nullptr,
      G_DBUS_CALL_FLAGS_NO_AUTO_START, 500, nullptr, nullptr);
  g_object_unref(bus);
  if (reply == nullptr) return std::nullopt;
  std::optional<guint32> scheme = unwrap_uint32(reply);
  g_variant_unref(reply);
  // An empty optional equals neither number, so a reply of another type falls through to no
  // preference, as does 0.
  if (scheme == 1u) return true;
  if (scheme == 2u) return false;
  return std::nullopt;
}

}  // namespace orvane
