// ov-solve: answers solve requests with the built-in model, for checking and timing
// many requests in one process.
//
//   ov-solve '{"key":"loan_payment","inputs":{"principal":200000,...}}'
//   ov-solve < requests.jsonl      one request per line, one answer per line
//   ov-solve --pack package.json ...
//                                  the same with the package of a file (no procedure runner)
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "engine/request.h"
#include "lib/model_instance.h"
#include "pack/load_pack.h"

namespace {

// The built-in model, or with "--pack FILE" first the package of that file; the two
// arguments are then taken off argv.
const ov::Model& model_for(int& argc, char**& argv) {
  if (argc < 2 || std::string_view(argv[1]) != "--pack") return ef::get_model();
  if (argc < 3) {
    std::fprintf(stderr, "ov-solve: --pack needs a package file\n");
    std::exit(2);
  }
  ov::PackResult<ov::ModelPackage> loaded = ov::load_pack_file(argv[2]);
  if (!loaded.ok()) {
    std::fprintf(stderr, "ov-solve: %s: %s\n", argv[2], loaded.error().c_str());
    std::exit(2);
  }
  static const ov::Model model{std::move(loaded).value(), nullptr};
  argc -= 2;
  argv += 2;
  return model;
}

}  // namespace

int main(int argc, char** argv) {
  const ov::Model& model = model_for(argc, argv);
  if (argc > 1) {
    std::cout << ov::solve_request_text(model, argv[1]) << '\n';
    return 0;
  }
  std::ios::sync_with_stdio(false);
  std::string line;
  while (std::getline(std::cin, line)) {
    std::cout << ov::solve_request_text(model, line) << '\n';
  }
  return 0;
}
