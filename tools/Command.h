#pragma once
// skemlin-cli subcommands register themselves here, one file per command.
#include <string>
#include <vector>

using CommandFn = int (*)(const std::vector<std::string>& args);

struct CommandRegistrar {
  CommandRegistrar(const char* name, const char* usage, CommandFn fn);
};

#define SKEMLIN_COMMAND(name, usage, fn) \
  static const CommandRegistrar s_registrar_##fn(name, usage, fn)
