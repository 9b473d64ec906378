#include "app/focus_ring.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane {
namespace {

// The stops of the window in reading order: the question box, Ask, the search box, two
// fields of the page and Compute.
constexpr TabStop kQuestion{1, true}, kAsk{2, false}, kSearch{3, true}, kPrincipal{4, true}, kRate{5, true},
    kCompute{6, false};

void draw(FocusRing& ring) {
  for (const TabStop& stop : {kQuestion, kAsk, kSearch, kPrincipal, kRate, kCompute}) ring.add(stop);
}

// Where the focus is after one frame with these presses (true: Shift+Tab), from `text_field`.
struct Landing {
  std::uint32_t text_field = 0;  // asked to take the keys
  std::uint32_t button = 0;
  bool releases = false;
};
Landing after(std::uint32_t text_field, std::uint32_t button_before, const std::vector<bool>& tabs) {
  FocusRing ring;
  draw(ring);
  if (button_before != 0) {
    // Reach the button the way a user would: Tab along the ring from the start.
    std::vector<bool> forward;
    for (std::uint32_t id = 1; id <= button_before; ++id) forward.push_back(false);
    ring.start_frame(0, forward);
    draw(ring);
  }
  ring.start_frame(text_field, tabs);
  Landing landing;
  for (std::uint32_t id = 1; id <= 6; ++id) {
    if (ring.take_focus_request(id)) landing.text_field = id;
    if (ring.button_focused(id)) landing.button = id;
  }
  landing.releases = ring.releases_text_field();
  return landing;
}

TEST(FocusRing, TabWalksTheStopsInReadingOrderAndRoundTheEnds) {
  const struct {
    const char* what;
    std::uint32_t text_field, button;
    std::vector<bool> tabs;
    std::uint32_t to_field, to_button;
  } cases[] = {
      {"nothing focused: the question box first", 0, 0, {false}, kQuestion.id, 0},
      {"nothing focused, backwards: the last stop", 0, 0, {true}, 0, kCompute.id},
      {"the question box to Ask", kQuestion.id, 0, {false}, 0, kAsk.id},
      {"Ask to the search box", 0, kAsk.id, {false}, kSearch.id, 0},
      {"a field to the next", kPrincipal.id, 0, {false}, kRate.id, 0},
      {"a field back to the one before", kRate.id, 0, {true}, kPrincipal.id, 0},
      {"the last stop round to the first", 0, kCompute.id, {false}, kQuestion.id, 0},
      {"the first stop back round to the last", kQuestion.id, 0, {true}, 0, kCompute.id},
      {"two presses in one frame move two stops", kSearch.id, 0, {false, false}, kRate.id, 0},
      {"no press moves nothing", kRate.id, 0, {}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Landing landing = after(c.text_field, c.button, c.tabs);
    EXPECT_EQ(landing.text_field, c.to_field);
    EXPECT_EQ(landing.button, c.to_button);
  }
}

// A field left for a button lets the keys go; a field taking them ends a button's focus.
TEST(FocusRing, AButtonTakesTheFocusFromAField) {
  EXPECT_TRUE(after(kRate.id, 0, {false}).releases);
  EXPECT_FALSE(after(kPrincipal.id, 0, {false}).releases);
  FocusRing ring;
  draw(ring);
  ring.start_frame(kQuestion.id, {false});
  EXPECT_TRUE(ring.button_focused(kAsk.id));
  draw(ring);
  ring.start_frame(kSearch.id, {});  // the user clicked into the search box
  EXPECT_FALSE(ring.has_button_focus());
}

TEST(FocusRing, AFieldIsAskedToTakeTheKeysOnce) {
  FocusRing ring;
  draw(ring);
  ring.start_frame(kPrincipal.id, {false});
  EXPECT_FALSE(ring.take_focus_request(kPrincipal.id));
  EXPECT_TRUE(ring.take_focus_request(kRate.id));
  EXPECT_FALSE(ring.take_focus_request(kRate.id));
}

}  // namespace
}  // namespace orvane
