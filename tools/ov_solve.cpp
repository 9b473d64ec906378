// ov-solve: answers solve requests with the built-in model, or with the model package
// of a file, for checking and timing many requests in one process.
//
//   ov-solve '{"key":"loan_payment","inputs":{"principal":200000,...}}'
//   ov-solve < requests.jsonl      one request per line, one answer per line
//   ov-solve --pack package.json [request]
//                                  the same with that package and no procedure runner
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "engine/request.h"
#include "lib/model_instance.h"
#include "pack/load_pack.h"

namespace {

int answer_requests(const ov::Model& model, int argc, char** argv, int first_request) {
  if (argc > first_request) {
    std::cout << ov::solve_request_text(model, argv[first_request]) << '\n';
    return 0;
  }
  std::ios::sync_with_stdio(false);
  std::string line;
  while (std::getline(std::cin, line)) {
    std::cout << ov::solve_request_text(model, line) << '\n';
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "--pack") {
    if (argc < 3) {
      std::cerr << "ov-solve: --pack needs a package file\n";
      return 2;
    }
    ov::PackResult<ov::ModelPackage> loaded = ov::load_pack_file(argv[2]);
    if (!loaded.ok()) {
      std::cerr << "ov-solve: " << argv[2] << ": " << loaded.error() << '\n';
      return 2;
    }
    const ov::Model model{std::move(loaded).value(), nullptr};
    return answer_requests(model, argc, argv, 3);
  }
  return answer_requests(ef::get_model(), argc, argv, 1);
}
