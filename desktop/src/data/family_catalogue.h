// The family catalogue: the built-in list of the family's models with their topics and
// capability rows. Read once on first use; only this program's model is kept.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/message_result.h"

namespace orvane {

struct CapabilityRow {
  std::string key;   // as in a solve request
  std::string name;  // human readable
  std::string kind;  // "procedure" or "formula"
};

struct IndexTopic {
  std::string name;
  std::vector<CapabilityRow> caps;  // display order
};

struct IndexModel {
  std::string id;
  std::string display;
  std::string field;
  std::string summary;
  std::string version;
  std::vector<IndexTopic> topics;  // display order
};

// The catalogue's entries for this program's model (economics_finance), in document order.
// The first call reads the built-in document; a document that does not read is a fatal
// defect whose text begins "the bundled index is valid".
const std::vector<IndexModel>& family_index();

// Every entry of a catalogue text, or the message of the first fault. Records may be objects
// (members in any order, unknown members skipped) or arrays of their fields in order.
ov::MessageResult<std::vector<IndexModel>> read_family_catalogue(std::string_view text);

// ---- lookups on a list of entries; each takes the first entry with the exact id ----------

const IndexModel* find_index_model(const std::vector<IndexModel>& models, std::string_view id);

struct CapabilityPlace {
  const CapabilityRow* row;
  const IndexTopic* topic;
};
// The first row with this key over the entry's topics in order.
std::optional<CapabilityPlace> find_index_capability(const std::vector<IndexModel>& models,
                                                     std::string_view model_id,
                                                     std::string_view key);

struct CatalogueCounts {
  std::size_t models = 0;
  std::size_t capabilities = 0;  // rows over all topics of all entries
  std::size_t topics = 0;        // only with exactly one entry
  std::string version;           // only with exactly one entry
};
CatalogueCounts catalogue_counts(const std::vector<IndexModel>& models);

}  // namespace orvane
