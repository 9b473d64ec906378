// ov-solve: answers solve requests with the built-in model, for checking and timing
// many requests in one process.
//
//   ov-solve '{"key":"loan_payment","inputs":{"principal":200000,...}}'
//   ov-solve < requests.jsonl      one request per line, one answer per line
#include <cstdio>
#include <iostream>
#include <string>

#include "engine/request.h"
#include "lib/model_instance.h"

int main(int argc, char** argv) {
  const ov::Model& model = ef::get_model();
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
