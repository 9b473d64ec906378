// Loading the model package: one JSON parse, then each record read into the types of
// model_package.h. The first failure ends the load and leaves nothing behind. Documented
// questions are checked as JSON by the parse and built when first used.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "json/json.h"
#include "pack/model_package.h"
#include "pack/pack_result.h"

namespace ov {

// The package of a JSON text, or the first thing wrong with it:
//   the JSON reader's message, ending with the line and column
//   "no kinds"                     "kinds" absent or not an object
//   "bad dimension of {kind}"      one of a kind's first eight "dim" texts is no exponent
//   "no relations"                 "relations" absent or not an array
//   the relation reader's message  (relation_reader.h)
//   the expression reader's message for a procedure's node ("an expression node must be
//                                  an object")
//   "input rate of npv: no period" and the like, when `declarations` are required: an
//                                  input or output whose "dimension" or "period", or as a
//                                  frequency its "counts", is missing or outside its list
//                                  (procedure_reader.h)
// Everything else is lenient: wrong types read as empty texts, empty lists, default flags
// or no value, undeclared values as undeclared, unknown members are ignored, and
// cross-references are not checked. The build reads the program's own package with
// declarations required; packages made for tests and tools may leave them out.
[[nodiscard]] PackResult<ModelPackage> load_pack_text(
    std::string_view json_text,
    ValueDeclarations declarations = ValueDeclarations::may_be_missing);

// The same package for the program's own text, which lasts as long as the process and
// which a test loads with load_pack_text: its procedure records are found by the parse and
// read when first asked for, so a failing record (then an internal defect) is not
// reported here. The failures of the parse, the kinds and the relations are.
[[nodiscard]] PackResult<ModelPackage> load_builtin_pack_text(std::string_view builtin_text);

// Where a package text's records lie, found beforehand (when the program is built): the
// document with its "procedures" and "forms" arrays emptied, as compact JSON, and the
// places of those arrays' items in the text, each procedure's with its "key".
struct PackLayout {
  std::size_t text_size = 0;  // of the text it was found in
  std::string head;
  std::vector<json::SkimmedItem> procedures;
  std::vector<json::SkimmedItem> forms;
};

// The layout of a JSON text, or the JSON reader's message.
[[nodiscard]] PackResult<PackLayout> find_pack_layout(std::string_view json_text);

// load_builtin_pack_text for a text whose layout was found beforehand: only the head is
// parsed now, so only its failures (kinds, relations) are reported here. A layout found in
// a text of another size is not this text's: the text is then parsed as without one.
[[nodiscard]] PackResult<ModelPackage> load_builtin_pack_text(std::string_view builtin_text,
                                                              PackLayout layout);

// The package in a file, for tools and tests that run the engine on another package:
// "cannot read the file" (a missing file, a directory), or the failures of load_pack_text.
[[nodiscard]] PackResult<ModelPackage> load_pack_file(const std::string& path);

// The built-in package. Defined by the model library, which holds the package text and
// calls load_builtin_pack_text on it; the engine itself only declares it.
[[nodiscard]] PackResult<ModelPackage> load_pack();

}  // namespace ov
