/*
 * Parses a model's JSON index into a ModelDocument and caches one parsed document per descriptor.
 * A single JsonCursor is handed down through the nested readers, each consuming exactly its own
 * value, so members must be read in the order the text gives them. Faults travel up as
 * DocumentFault until read_model_index turns them into a failure result. Callers normally go from
 * find_model to a position, then to model_document, whose first call for that position does the
 * parsing.
 */
#include "data/model_document.h"

#include <memory>
#include <mutex>

#include "data/json_cursor.h"
#include "desktop_documents.h"
#include "lib/model_instance.h"

namespace orvane {

namespace {

// ---- field readers ------------------------------------------------------------------------

std::optional<ov::json::Value> read_optional_value(JsonCursor& c) {
  // A null member ends up the same as an absent one: both leave the field as nullopt.
  if (c.take_null()) return std::nullopt;
  return c.read_value();
}

std::optional<std::string> read_optional_text(JsonCursor& c) {
  if (c.take_null()) return std::nullopt;
  return c.read_text();
}

// Each piece is a two-item array: ["x", 0] then ["2", 1] reads as x with a superscript 2.
std::vector<EqPiece> read_eq_pieces(JsonCursor& c) {
  std::vector<EqPiece> pieces;
  c.begin_array();
  while (c.next_item()) {
    EqPiece piece;
    c.begin_array();
    if (!c.next_item()) c.fail("an equation piece needs a text and a style");
    piece.text = c.read_text();
    if (!c.next_item()) c.fail("an equation piece needs a text and a style");
    piece.style = c.read_byte();
    // This third next_item is needed even for a correct piece: its false result is what finishes
    // the inner array before the outer loop goes on.
    if (c.next_item()) c.fail("an equation piece has more than a text and a style");
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

Output read_output(JsonCursor& c) {
  Output out;
  const RecordField fields[] = {
      {"symbol", [&](JsonCursor& c) { out.symbol = c.read_text(); }},
      {"meaning", [&](JsonCursor& c) { out.meaning = c.read_text(); }},
      {"unit", [&](JsonCursor& c) { out.unit = c.read_text(); }},
  };
  read_record(c, fields, "an output");
  return out;
}

KeyMap<ExampleInput> read_example(JsonCursor& c) {
  KeyMap<ExampleInput> example;
  c.begin_object();
  while (std::optional<std::string> name = c.next_key()) {
    ExampleInput input;
    c.begin_array();
    if (!c.next_item()) c.fail("an example input needs a value and a unit");
    input.value = c.read_text();
    if (!c.next_item()) c.fail("an example input needs a value and a unit");
    input.unit = c.read_text();
    if (c.next_item()) c.fail("an example input has more than a value and a unit");
    // Input names are free keys, not fixed members, so a repeated name is no fault and the later
    // entry replaces the earlier.
    example.insert_or_assign(std::move(*name), std::move(input));
  }
  return example;
}

CapData read_cap(JsonCursor& c) {
  CapData cap;
  // The setters capture the local cap by reference, so the table is only good within this call. A
  // null in cond_math is kept as an empty entry, not dropped, so that later entries keep the index
  // of their condition.
  const RecordField fields[] = {
      {"name", [&](JsonCursor& c) { cap.name = c.read_text(); }, true},
      {"kind", [&](JsonCursor& c) { cap.kind = c.read_text(); }},
      {"purpose", [&](JsonCursor& c) { cap.purpose = c.read_text(); }},
      {"eq", [&](JsonCursor& c) { cap.eq = read_eq_pieces(c); }},
      {"math", [&](JsonCursor& c) { cap.math = read_optional_value(c); }},
      {"conditions", [&](JsonCursor& c) { cap.conditions = read_list(c, [](JsonCursor& c) { return c.read_value(); }); }},
      {"cond_math", [&](JsonCursor& c) { cap.cond_math = read_list(c, read_optional_value); }},
      {"outputs", [&](JsonCursor& c) { cap.outputs = read_list(c, read_output); }},
      {"question", [&](JsonCursor& c) { cap.question = c.read_text(); }},
      {"target", [&](JsonCursor& c) { cap.target = read_optional_text(c); }},
      {"example", [&](JsonCursor& c) { cap.example = read_example(c); }},
  };
  read_record(c, fields, "a capability");
  return cap;
}

KeyMap<CapData> read_cap_data(JsonCursor& c) {
  KeyMap<CapData> caps;
  c.begin_object();
  while (std::optional<std::string> key = c.next_key()) {
    caps.insert_or_assign(std::move(*key), read_cap(c));  // a repeated key: the later wins
  }
  return caps;
}

KeyMap<Explain> read_explanations(JsonCursor& c) {
  KeyMap<Explain> explain;
  c.begin_object();
  while (std::optional<std::string> key = c.next_key()) {
    // Fresh for every key, with the setters below rebuilt to point at it, so no template carries
    // over from the previous capability.
    Explain templates;
    const RecordField fields[] = {
        {"standard", [&](JsonCursor& c) { templates.standard = read_optional_text(c); }},
        {"short", [&](JsonCursor& c) { templates.short_ = read_optional_text(c); }},
    };
    read_record(c, fields, "an explanation");
    explain.insert_or_assign(std::move(*key), std::move(templates));
  }
  return explain;
}

ModelDocument read_document(JsonCursor& c) {
  ModelDocument doc;
  // One slot per recognised member, numbered as in the chain below; a new member needs its own
  // number and a larger array.
  bool seen[6] = {};
  auto once = [&](int i, std::string_view name) {
    if (seen[i]) c.fail("'" + std::string(name) + "' given twice in the model index");
    seen[i] = true;
  };
  c.begin_object();
  while (std::optional<std::string> name = c.next_key()) {
    if (*name == "id") {
      // The comma operator runs the duplicate check before the value is read, so a second "id"
      // fails without overwriting the first.
      once(0, *name), doc.id = c.read_text();
    } else if (*name == "dist") {
      once(1, *name), doc.dist = c.read_text();
    } else if (*name == "display") {
      once(2, *name), doc.display = c.read_text();
    } else if (*name == "version") {
      once(3, *name), doc.version = c.read_text();
    } else if (*name == "caps") {
      once(4, *name), doc.caps = read_cap_data(c);
    } else if (*name == "explain") {
      once(5, *name), doc.explain = read_explanations(c);
    } else {
      c.skip_value();  // "field", "summary", "topics": the catalogue supplies them
    }
  }
  c.expect_end();
  // Presence is what counts: an empty "id" string passes. "dist", "version" and "explain" may be
  // absent and then stay empty.
  if (!seen[0]) c.fail("the model index has no 'id'");
  if (!seen[2]) c.fail("the model index has no 'display'");
  if (!seen[4]) c.fail("the model index has no 'caps'");
  return doc;
}

const ov::Model& economics_finance_model() { return ef::get_model(); }

// An entry's index here is the position that find_model returns and that selects its cell in
// document_cells.
const ModelDescriptor kDescriptors[] = {
    {kModelId, &economics_finance_model, &ov::data::model_index},
};

// A once_flag can be neither copied nor moved, which is why the cells sit in a fixed array and not
// a growing vector.
struct DocumentCell {
  std::once_flag once;
  std::unique_ptr<ModelDocument> document;
};

// One cell per descriptor, created on first use.
DocumentCell* document_cells() {
  static DocumentCell cells[std::size(kDescriptors)];
  return cells;
}

}  // namespace

// The pointer refers into the map, so it lasts only as long as this document and its entry.
const CapData* ModelDocument::find_cap(std::string_view key) const {
  auto it = caps.find(key);
  return it == caps.end() ? nullptr : &it->second;
}

const Explain* ModelDocument::find_explain(std::string_view key) const {
  auto it = explain.find(key);
  return it == explain.end() ? nullptr : &it->second;
}

std::span<const ModelDescriptor> model_descriptors() { return kDescriptors; }

std::optional<std::size_t> find_model(std::string_view id) {
  for (std::size_t i = 0; i < std::size(kDescriptors); ++i) {
    if (kDescriptors[i].id == id) return i;
  }
  return std::nullopt;
}

ov::MessageResult<ModelDocument> read_model_index(std::string_view text) {
  JsonCursor cursor(text);
  try {
    return read_document(cursor);
  } catch (const DocumentFault& fault) {
    // Only document faults become a message; other exceptions, such as a failed allocation, pass
    // through to the caller.
    return ov::MessageFailure{fault.what()};
  }
}

ModelDocument load_model_data(std::string_view text) {
  ov::MessageResult<ModelDocument> read = read_model_index(text);
  // After a failure every lookup on the result finds nothing, as both maps are empty.
  if (!read.ok()) return ModelDocument{};
  return std::move(read).value();
}

const ModelDocument& model_document(std::size_t position) {
  DocumentCell& cell = document_cells()[position];
  // Threads arriving during the first read wait for it. A read that fails still completes the
  // call, so the empty document is kept and not retried; only an exception leaves the flag unset
  // for the next caller.
  std::call_once(cell.once, [&] {
    cell.document = std::make_unique<ModelDocument>(
        load_model_data(kDescriptors[position].index_text()));
  });
  return *cell.document;
}

}  // namespace orvane
