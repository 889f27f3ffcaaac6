// skemlin-cli: the viewer's core without a window, for scripts, tests and bug reports.
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "tools/Command.h"

namespace {
struct Entry {
  // The pointer is kept, not the text, so the text must live as long as the program, as a string
  // literal does.
  const char* usage;
  CommandFn fn;
};
// Built on the first call, so commands can register during static initialisation, whatever the
// order of the source files.
std::map<std::string, Entry>& Commands() {
  static std::map<std::string, Entry> commands;
  return commands;
}

void Usage(std::FILE* out) {
  std::fprintf(out, "usage: skemlin-cli COMMAND [ARGS]\n\ncommands:\n");
  for (const auto& [name, e] : Commands()) std::fprintf(out, "  %s\n", e.usage);
}
}  // namespace

CommandRegistrar::CommandRegistrar(const char* name, const char* usage, CommandFn fn) {
  // A second registration under the same name replaces the first.
  Commands()[name] = Entry{usage, fn};
}

int main(int argc, char** argv) {
  if (argc < 2) {
    Usage(stderr);
    return 2;
  }
  std::string cmd = argv[1];
  if (cmd == "--help" || cmd == "-h" || cmd == "help") {
    Usage(stdout);
    return 0;
  }
  if (cmd == "--version") {
    std::printf("skemlin-cli 1.0.0.1\n");
    return 0;
  }
  auto it = Commands().find(cmd);
  if (it == Commands().end()) {
    std::fprintf(stderr, "skemlin-cli: unknown command '%s'\n", cmd.c_str());
    Usage(stderr);
    return 2;
  }
  // Leaves out the program and command names; the command's result becomes the exit code.
  std::vector<std::string> args(argv + 2, argv + argc);
  return it->second.fn(args);
}
