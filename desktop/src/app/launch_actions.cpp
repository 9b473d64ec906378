/*
 * Turns the launch options into a first page, or a notice saying why not, and picks the theme.
 */
#include "app/launch_actions.h"

#include "app/app_actions.h"
#include "search/capability_search.h"

namespace orvane {

void apply_launch_options(App& app, const LaunchOptions& options) {
  if (options.ask) {
    app.question = *options.ask;
    route_question(app);
    return;
  }
  if (!options.open) return;
  const std::string& open = *options.open;
  const std::size_t slash = open.find('/');
  // Only the first slash splits: "a/b/c" gives model "a" and capability "b/c". Without a slash,
  // substr takes the whole text as the model.
  const std::string_view model = std::string_view(open).substr(0, slash);
  const std::string_view capability =
      slash == std::string::npos ? std::string_view() : std::string_view(open).substr(slash + 1);
  const std::string said = "--open " + open + ": ";
  if (model != kModelId) {
    app.notice = said + "there is no model \"" + std::string(model) + "\" here (this one is " +
                 std::string(kModelId) + "), so the overview is shown.";
  } else if (capability.empty()) {
    replace_page(app, ModelPage{kModelId});
  } else if (!open_capability(app, kModelId, capability, true)) {
    app.notice = said + "the model has no capability \"" + std::string(capability) +
                 "\", so the overview is shown.";
  }
}

bool launch_theme_is_dark(const std::optional<std::string>& theme, bool system_dark) {
  // An absent theme equals neither word, so it follows the system like an unknown one.
  if (theme == "dark") return true;
  if (theme == "light") return false;
  return system_dark;
}

}  // namespace orvane
