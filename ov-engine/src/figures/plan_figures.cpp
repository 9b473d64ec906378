#include "figures/figure.h"

namespace ov::figures {

std::vector<Figure> plan_figures(const Model&, std::string_view, std::span<const GivenInput>,
                                 std::optional<double>, const std::optional<std::string>&,
                                 std::optional<std::uint64_t>, const std::optional<MeasuredAnswer>&) {
  return {};
}

}  // namespace ov::figures
