/*
 * Collects the cards of a page while it is drawn and works out the scroll that keeps one of them
 * in place. A PageCardsScope starts the collection, note_page_card fills it, and settle takes the
 * spans once drawing is done.
 */
#include "app/page_place.h"

#include <algorithm>
#include <vector>

namespace orvane {

namespace {

bool collecting = false;
std::vector<CardSpan> page_cards;  // interface thread only

}  // namespace

float PagePlace::settle(std::span<const CardSpan> cards, bool width_changed, bool moved) {
  if (moved) holding_ = false;
  if (width_changed && card_ && !moved) holding_ = true;  // the place from before the change
  // While holding, the recorded place is not updated, so later frames correct towards the same
  // one: offset 40 and a top now at 100 give 60.
  if (holding_ && card_ && *card_ < cards.size()) return cards[*card_].top - offset_;
  holding_ = false;
  const auto at_top = std::find_if(cards.begin(), cards.end(), [](const CardSpan& card) { return card.bottom > 0; });
  if (at_top == cards.end()) {
    card_.reset();
    return 0;
  }
  card_ = static_cast<std::size_t>(at_top - cards.begin());
  offset_ = at_top->top;
  return 0;
}

void note_page_card(const CardSpan& card) {
  if (collecting) page_cards.push_back(card);
}

PageCardsScope::PageCardsScope() {
  page_cards.clear();
  collecting = true;
}

PageCardsScope::~PageCardsScope() { collecting = false; }

std::span<const CardSpan> PageCardsScope::cards() const { return page_cards; }

}  // namespace orvane
