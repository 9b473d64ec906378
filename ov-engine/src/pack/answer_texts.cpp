/*
 * Appends an answer's texts to a JSON object the caller has open. Each member begins with a comma,
 * so another member must already stand before them, and the caller closes the object.
 */
#include "pack/answer_texts.h"

#include "json/json.h"

namespace ov {

namespace {

void append_text_member(std::string& out, std::string_view key, std::string_view text) {
  out += ",\"";
  out += key;
  out += "\":";
  json::append_json_string(out, text);
}

}  // namespace

void append_answer_texts_json(std::string& out, std::string_view phrase,
                              std::span<const std::string> assumptions, std::string_view name,
                              std::string_view equation) {
  if (!phrase.empty()) append_text_member(out, "phrase", phrase);
  if (!assumptions.empty()) {
    out += ",\"assumptions\":";
    // Starts as the bracket, so the first item opens the array and later ones get commas.
    char separator = '[';
    for (const std::string& text : assumptions) {
      out += separator;
      json::append_json_string(out, text);
      separator = ',';
    }
    out += ']';
  }
  if (!name.empty()) append_text_member(out, "name", name);
  if (!equation.empty()) append_text_member(out, "equation", equation);
}

}  // namespace ov
