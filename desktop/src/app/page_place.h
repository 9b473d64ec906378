// Keeping the reader's place on the page while its layout changes under them. Narrowing the
// window reflows the page (figures two abreast become one, texts wrap, figures are drawn
// again on a narrower canvas), and a scroll offset kept in pixels then shows another part
// of it. The place is held by the card at the top of the view: where the width changes, the
// page is scrolled so that this card stays where it stood, until the user moves the page.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

namespace orvane {

// A card of the page as drawn, in the view's coordinates: 0 is the top of the visible area.
struct CardSpan {
  float top = 0;
  float bottom = 0;
};

class PagePlace {
 public:
  // After the page is drawn, with its cards in drawing order: returns how far to scroll the
  // page (down positive) to keep the held card where it stood, 0 when nothing is held.
  // `width_changed`: the page's width is not that of the frame before. `moved`: the user, or
  // the page itself, moves it this frame (a wheel, a click, a key, a page opened at its top,
  // an answer brought into view); holding then ends.
  float settle(std::span<const CardSpan> cards, bool width_changed, bool moved);

 private:
  std::optional<std::size_t> card_;  // the card at the top of the view
  float offset_ = 0;                 // where its top stood in the view
  bool holding_ = false;
};

// Notes a card of the page just drawn; collected while a scope lives (interface thread).
void note_page_card(const CardSpan& card);

class PageCardsScope {
 public:
  PageCardsScope();
  ~PageCardsScope();
  PageCardsScope(const PageCardsScope&) = delete;
  PageCardsScope& operator=(const PageCardsScope&) = delete;
  [[nodiscard]] std::span<const CardSpan> cards() const;
};

}  // namespace orvane
