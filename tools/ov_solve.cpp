// ov-solve: answers solve requests with the built-in model, for checking and timing
// many requests in one process.
//
//   ov-solve '{"key":"loan_payment","inputs":{"principal":200000,...}}'
//   ov-solve < requests.jsonl      one request per line, one answer per line
//   ov-solve --pack package.json ...
//                                  the same with the package of a file (no procedure runner)
//
// Answers collect in one buffer that is written in large blocks, and requests are read
// in large blocks: a batch costs a few system calls, not one per answer.
#include <cstdio>
#include <cstdlib>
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

// Large blocks both ways: a batch costs a few dozen read and write calls.
constexpr size_t kFlushAt = 1 << 18;
constexpr size_t kReadBuffer = 1 << 16;

bool write_all(const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
}

}  // namespace

int main(int argc, char** argv) {
  const ov::Model& model = model_for(argc, argv);
  std::string out;
  if (argc > 1) {
    ov::solve_request_into(out, model, argv[1]);
    out += '\n';
    return write_all(out) && std::fflush(stdout) == 0 ? 0 : 1;
  }
  out.reserve(kFlushAt + 4096);
  static char read_buffer[kReadBuffer];  // glibc sizes its own buffer by the file, not by us
  std::setvbuf(stdin, read_buffer, _IOFBF, sizeof read_buffer);
  char* line = nullptr;
  size_t capacity = 0;
  for (ssize_t length; (length = getline(&line, &capacity, stdin)) >= 0;) {
    if (length > 0 && line[length - 1] == '\n') --length;
    ov::solve_request_into(out, model, std::string_view(line, static_cast<size_t>(length)));
    out += '\n';
    if (out.size() >= kFlushAt) {
      if (!write_all(out)) return 1;
      out.clear();
    }
  }
  std::free(line);
  return write_all(out) && std::fflush(stdout) == 0 ? 0 : 1;
}
