/*
 * Gives each test its own temporary folder and a way to run the program there through the shell.
 * Make writes an input file and returns its path, and Exec quotes the arguments, runs the command
 * and returns exit code, stdout and stderr. Stderr passes through a file in the same folder, which
 * each run overwrites and TearDown removes.
 */
#pragma once
// Runs the built skemlin-cli on files in a fresh temporary folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

struct CliRun {
  int rc = -1;
  std::string out, err;
};

inline std::string Quote(const std::string& s) {
  std::string q = "'";
  // A quote closes the string, adds an escaped quote and reopens it: a'b becomes 'a'\''b'.
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

inline std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/skemlin-cli-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string Make(const std::string& name, const std::string& content) {
    std::string p = dir + "/" + name;
    std::ofstream(p, std::ios::binary) << content;
    return p;
  }
  CliRun Exec(const std::vector<std::string>& args) {
    std::string cmd = Quote(SKEMLIN_CLI);
    for (const std::string& a : args) cmd += " " + Quote(a);
    const std::string errFile = dir + "/stderr.txt";
    cmd += " 2>" + Quote(errFile) + " </dev/null";
    CliRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int status = pclose(p);
    // A run ended by a signal gives -1, which no normal exit can.
    r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = Slurp(errFile);
    return r;
  }

  std::string dir;
};
