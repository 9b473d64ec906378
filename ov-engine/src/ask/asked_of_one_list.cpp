// Whether the question asks about one of the lists a capability takes together: "the IRR of
// project Y" beside the flows of projects X and Y asks nothing of where their NPVs cross.
#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ask/reader_state.h"
#include "ask/reading_tools.h"
#include "ask/word_stems.h"

namespace ov::ask {
namespace {

constexpr std::size_t kLabelWords = 4;  // "Project X has flows" before its first value

// The letter by which token k names a list ("A" of "project A", "Y" of "Y's"); 0 for none.
// Words are no names: "the return" near one list is what every list holds.
char name_at(const ReaderState& state, std::size_t k) {
  const QuestionToken& t = state.view[k];
  if (t.kind != TokenKind::Word) return 0;
  const std::string_view source = t.source.ends_with("'s") ? std::string_view(t.source).substr(0, t.source.size() - 2)
                                                            : std::string_view(t.source);
  if (source.size() != 1 || !std::isupper(static_cast<unsigned char>(source[0]))) return 0;
  // "regress y on X": a letter that is an input's own symbol is that input, not a name.
  const auto symbol_of_it = [&](const InputSpec& input) {
    return input.symbol.size() == 1 && std::tolower(static_cast<unsigned char>(input.symbol[0])) ==
                                           std::tolower(static_cast<unsigned char>(source[0]));
  };
  return std::ranges::any_of(state.procedure.inputs, symbol_of_it) ? 0 : source[0];
}

// What names each placed list input: the words of the few tokens before its first value.
std::map<std::size_t, std::set<char>> list_labels(const ReaderState& state) {
  std::map<std::size_t, std::size_t> first_token;  // by input
  for (std::size_t k = 0; k < state.view.size(); ++k) {
    const std::optional<std::size_t> input = state.ledger().input_of(k);
    if (!input || input_class(state.procedure.inputs[*input]) != InputClass::List) continue;
    first_token.try_emplace(*input, k);
  }
  std::map<std::size_t, std::set<char>> labels;
  for (const auto& [input, first] : first_token) {
    std::set<char>& names = labels[input];
    for (std::size_t k = first - std::min(first, kLabelWords); k < first; ++k) {
      if (const char name = name_at(state, k)) names.insert(name);
    }
  }
  return labels;
}

}  // namespace

void check_asked_of_one_list(ReaderState& state) {
  const AskedPhrase& asked = state.view.asked();
  const std::map<std::size_t, std::set<char>> labels = list_labels(state);
  if (labels.size() < 2) return;
  // The lists the asked sentence names by a word of one alone, from its asked words on: "at
  // what rate does project Y's NPV reach zero"; "do A and B ..." names both.
  std::set<std::size_t> named;
  std::size_t naming_token = 0;
  for (std::size_t k = asked.start; k < state.view.size() && !ends_sentence(state.view[k]); ++k) {
    const char name = name_at(state, k);
    const auto of_it = [&](const auto& entry) { return name != 0 && entry.second.contains(name); };
    if (std::ranges::count_if(labels, of_it) != 1) continue;
    named.insert(std::ranges::find_if(labels, of_it)->first);
    naming_token = k;
  }
  if (named.size() == 1) state.reading.doubts.push_back({DoubtKind::AskedOfOneList, {state.view[naming_token].source}});
}

}  // namespace ov::ask
