// Numbers that are part of a name the question writes: "the rule of 72" names a rule of
// thumb, it states no value. They are taken before any value is read, and count as neither
// a value nor one left unread.
#include "ask/reader_state.h"

namespace ov::ask {
namespace {

bool same_token(const QuestionToken& written, const QuestionToken& named) {
  if (written.kind != named.kind) return false;
  return written.kind == TokenKind::Number ? written.number == named.number : written.text == named.text;
}

// Whether the name is written at token `at`.
bool written_at(std::span<const QuestionToken> tokens, std::size_t at, const std::vector<QuestionToken>& name) {
  if (name.empty() || at + name.size() > tokens.size()) return false;
  for (std::size_t k = 0; k < name.size(); ++k) {
    if (!same_token(tokens[at + k], name[k])) return false;
  }
  return true;
}

}  // namespace

void read_numbers_in_names(ReaderState& state) {
  for (const IndexEntry& entry : state.index.entries) {
    for (const std::vector<QuestionToken>& name : entry.numbered_keywords) {
      for (std::size_t at = 0; at < state.tokens.size(); ++at) {
        if (!written_at(state.tokens, at, name)) continue;
        for (std::size_t k = at; k < at + name.size(); ++k) {
          if (state.tokens[k].kind == TokenKind::Number) state.used[k] = true;
        }
        mark_words_read(state, at, name.size());
      }
    }
  }
}

}  // namespace ov::ask
