/*
 * Reads the catalogue's JSON into models, topics and rows, and answers lookups and counts on such
 * lists. The readers advance one shared JsonCursor in turn; a fault in any of them throws up to
 * read_family_catalogue, which returns it as a message. The index is built once from the bundled
 * text, cut down to kModelId and not changed afterwards, so pointers found in it do not go stale
 * while the program runs.
 */
#include "data/family_catalogue.h"

#include <mutex>

#include "data/json_cursor.h"
#include "data/model_document.h"
#include "desktop_documents.h"
#include "support/defect.h"

namespace orvane {

namespace {

// A capability row: exactly three texts, key, name and kind.
CapabilityRow read_row(JsonCursor& c) {
  CapabilityRow row;
  // Document order decides the meaning: ["a", "b", "formula"] puts "a" in key, "b" in name and
  // "formula" in kind.
  std::string* texts[] = {&row.key, &row.name, &row.kind};
  c.begin_array();
  for (std::string* text : texts) {
    if (!c.next_item()) c.fail("a capability row needs a key, a name and a kind");
    *text = c.read_text();
  }
  // This call also consumes the closing bracket. Without it the row would stay open and the next
  // read would start inside it.
  if (c.next_item()) c.fail("a capability row has more than a key, a name and a kind");
  return row;
}

IndexTopic read_topic(JsonCursor& c) {
  IndexTopic topic;
  // The order matters as well as the names, because a topic written as an array is matched by
  // position: first the name, then the list of rows. The lambdas write into the local topic, so
  // the table must not outlive it.
  const RecordField fields[] = {
      {"name", [&](JsonCursor& c) { topic.name = c.read_text(); }, true},
      {"caps", [&](JsonCursor& c) { topic.caps = read_list(c, read_row); }, true},
  };
  read_record(c, fields, "a topic");
  return topic;
}

IndexModel read_model(JsonCursor& c) {
  IndexModel model;
  const RecordField fields[] = {
      {"id", [&](JsonCursor& c) { model.id = c.read_text(); }, true},
      {"display", [&](JsonCursor& c) { model.display = c.read_text(); }, true},
      {"field", [&](JsonCursor& c) { model.field = c.read_text(); }, true},
      {"summary", [&](JsonCursor& c) { model.summary = c.read_text(); }, true},
      {"version", [&](JsonCursor& c) { model.version = c.read_text(); }, true},
      {"topics", [&](JsonCursor& c) { model.topics = read_list(c, read_topic); }, true},
  };
  read_record(c, fields, "a model");
  return model;
}

std::vector<IndexModel> load_family_index() {
  ov::MessageResult<std::vector<IndexModel>> read = read_family_catalogue(ov::data::family_catalogue());
  if (!read.ok()) ov::internal_defect("the bundled index is valid: " + read.error());
  std::vector<IndexModel> kept;
  for (IndexModel& model : read.value()) {
    // Several entries with this id are all kept, in document order; if none has it, the index is
    // simply empty.
    if (model.id == kModelId) kept.push_back(std::move(model));
  }
  return kept;
}

}  // namespace

ov::MessageResult<std::vector<IndexModel>> read_family_catalogue(std::string_view text) {
  JsonCursor cursor(text);
  try {
    std::vector<IndexModel> models = read_list(cursor, read_model);
    // read_list stops right after the closing bracket, so text behind the array would go unnoticed
    // without this check.
    cursor.expect_end();
    return models;
  } catch (const DocumentFault& fault) {
    return ov::MessageFailure{fault.what()};
  }
}

const std::vector<IndexModel>& family_index() {
  // A failed load throws out of call_once, so the next caller tries (and fails) again.
  static std::once_flag once;
  static std::vector<IndexModel> models;
  std::call_once(once, [] { models = load_family_index(); });
  return models;
}

const IndexModel* find_index_model(const std::vector<IndexModel>& models, std::string_view id) {
  for (const IndexModel& model : models) {
    // Points into the caller's vector, so it is valid only until that vector is changed or
    // destroyed.
    if (model.id == id) return &model;
  }
  return nullptr;
}

std::optional<CapabilityPlace> find_index_capability(const std::vector<IndexModel>& models,
                                                     std::string_view model_id,
                                                     std::string_view key) {
  // Only the first entry with this id is searched, even if a later one with the same id has the
  // key.
  const IndexModel* model = find_index_model(models, model_id);
  if (!model) return std::nullopt;
  for (const IndexTopic& topic : model->topics) {
    for (const CapabilityRow& row : topic.caps) {
      if (row.key == key) return CapabilityPlace{&row, &topic};
    }
  }
  return std::nullopt;
}

CatalogueCounts catalogue_counts(const std::vector<IndexModel>& models) {
  CatalogueCounts counts;
  counts.models = models.size();
  for (const IndexModel& model : models) {
    for (const IndexTopic& topic : model.topics) counts.capabilities += topic.caps.size();
  }
  // Two models with 3 and 4 topics give models = 2 but topics = 0 and an empty version, while
  // capabilities still adds up the rows of both.
  if (models.size() == 1) {
    counts.topics = models[0].topics.size();
    counts.version = models[0].version;
  }
  return counts;
}

}  // namespace orvane
