// skemlin-cli: the viewer's core without a window, for scripts, tests and bug reports.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "drawing/DxfKinds.h"
#include "tools/Command.h"

namespace {
// The usage text is kept as a pointer, so it must live as long as the table; string literals do.
struct Entry {
  const char* usage;
  CommandFn fn;
};
// The map is built on the first call, so registrars that run during static initialisation can use
// it whatever order their files start in. Being sorted, it also lists the commands by name.
std::map<std::string, Entry>& Commands() {
  static std::map<std::string, Entry> commands;
  return commands;
}

void Usage(std::FILE* out) {
  std::fprintf(out, "usage: skemlin-cli COMMAND [ARGS]\n\ncommands:\n");
  for (const auto& [name, e] : Commands()) std::fprintf(out, "  %s\n", e.usage);
  std::fprintf(out,
               "\nother options:\n"
               "  --help        this text\n"
               "  --version     the version\n"
               "  --commands    the command names, one a line\n"
               "  --list-kinds  the kind names --kinds=LIST takes, one a line\n");
}
}  // namespace

// Registering a name a second time replaces the earlier entry.
CommandRegistrar::CommandRegistrar(const char* name, const char* usage, CommandFn fn) {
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
  if (cmd == "--commands") {
    for (const auto& [name, e] : Commands()) std::printf("%s\n", name.c_str());
    return 0;
  }
  if (cmd == "--list-kinds") {
    const std::string all = CDxfKinds::All().ToString();
    // The bound is <= so that the last name, which has no comma after it, is printed too: for
    // "a,b" at goes 0, 2, 4 and the loop stops as 4 is past the size of 3.
    for (std::size_t at = 0; at <= all.size();) {
      const std::size_t comma = std::min(all.find(',', at), all.size());
      std::printf("%s\n", all.substr(at, comma - at).c_str());
      at = comma + 1;
    }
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
  // The command sees only what follows its own name; with argc 2 the range is empty.
  std::vector<std::string> args(argv + 2, argv + argc);
  return it->second.fn(args);
}
