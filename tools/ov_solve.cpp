// ov-solve: answers solve requests with the built-in model, for checking and timing
// many requests in one process.
//
//   ov-solve '{"key":"loan_payment","inputs":{"principal":200000,...}}'
//   ov-solve < requests.jsonl      one request per line, one answer per line
//   ov-solve --pack package.json ...
//                                  the same with the package of a file (no procedure runner)
//
// Requests are read in large blocks and answers collect in one buffer: a batch costs a few
// system calls, not one per answer. Whatever is answered goes out before a read that may
// wait, so a request typed or piped in one at a time is answered at once.
#include <unistd.h>

#include <cerrno>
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
constexpr size_t kReadBlock = 1 << 16;

bool write_all(const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
}

bool flush_answers(std::string& out) {
  const bool written = write_all(out) && std::fflush(stdout) == 0;
  out.clear();
  return written;
}

// Appends what the next read of standard input gives; false at its end or on an error.
// The block is static: as a stack array, the build's stack-clash probes would touch each
// of its pages on every call, faulting all 64 KiB in at the first, however little is read.
bool read_more(std::string& pending) {
  static char block[kReadBlock];
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, block, sizeof block);
    if (got > 0) {
      pending.append(block, static_cast<size_t>(got));
      return true;
    }
    if (got < 0 && errno == EINTR) continue;
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const ov::Model& model = model_for(argc, argv);
  std::string out;
  if (argc > 1) {
    ov::solve_request_into(out, model, argv[1]);
    out += '\n';
    return flush_answers(out) ? 0 : 1;
  }
  out.reserve(kFlushAt + 4096);
  std::string pending;  // read and not yet answered; lines start at `start`
  size_t start = 0;
  for (;;) {
    const size_t newline = pending.find('\n', start);
    if (newline == std::string::npos) {
      // No whole line is left: answer what came before the read, which may wait.
      if (!out.empty() && !flush_answers(out)) return 1;
      pending.erase(0, start);
      start = 0;
      if (!read_more(pending)) break;
      continue;
    }
    ov::solve_request_into(out, model, std::string_view(pending).substr(start, newline - start));
    out += '\n';
    start = newline + 1;
    if (out.size() >= kFlushAt && !flush_answers(out)) return 1;
  }
  if (start < pending.size()) {  // a last line without its newline
    ov::solve_request_into(out, model, std::string_view(pending).substr(start));
    out += '\n';
  }
  return flush_answers(out) ? 0 : 1;
}
