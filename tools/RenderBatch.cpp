// skemlin-cli render over many drawings: each file is rendered by a process of its own
// (this program again, with the same options), so a file that fails, or brings its
// renderer down, never stops the others, and N of them run at once.
#include "tools/RenderBatch.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

// Splits a render command line into input files and passed-on options, plans an output name for
// each input, then starts one child process per file and reports each as it ends. IsBatchRender
// and RenderBatch share ValueOptions, so both agree on which words are option values and which are
// files. Jobs move from a waiting queue to a map keyed by process id. A child's stderr goes to a
// scratch file, from which LastLine takes the reason for a failure.
extern char** environ;

namespace {

// Options of render that take the next word as their value.
const std::set<std::string>& ValueOptions() {
  // A new option that takes a value must be listed here, or its value is counted as an input file:
  // without "-j" here, "-j 4 a.dxf" would be two inputs.
  static const std::set<std::string> options = {"-o",      "--size",  "--view", "-j",
                                                "--paper", "--scale", "--colours"};
  return options;
}

// One input on its way through the batch; errFile holds the child's stderr until the job is
// reported.
struct Job {
  std::string input;
  std::string output;
  pid_t pid = -1;
  std::string errFile;
};

// Gives the last line that is not empty, or an empty string when the file is missing or blank. The
// longer prefix is tried first because the shorter one also matches it and would leave "render: "
// behind.
std::string LastLine(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string line, last;
  while (std::getline(in, line))
    if (!line.empty()) last = line;
  // The renderer's own prefix says nothing the batch line does not.
  for (const char* prefix : {"skemlin-cli: render: ", "skemlin-cli: "})
    if (last.starts_with(prefix)) return last.substr(std::strlen(prefix));
  return last;
}

// The output's name: the input's stem with the format's extension, made unique within
// the batch ("part.dxf" twice: part.png, part-2.png).
std::string OutputName(const std::string& dir, const std::string& input, const std::string& ext,
                       std::set<std::string>& used) {
  std::string stem = std::filesystem::path(input).stem().string();
  // A path such as ".." has no usable stem, and appending an extension to it would give an odd
  // name.
  if (stem.empty() || stem == "." || stem == "..") stem = "drawing";
  std::string name = stem + "." + ext;
  // Each candidate is tested against all names given so far, so after part.png and part-2.png an
  // input part-2.dxf becomes part-2-2.png.
  for (int n = 2; used.count(name) != 0; ++n) name = stem + "-" + std::to_string(n) + "." + ext;
  used.insert(name);
  return dir + (dir.ends_with('/') ? "" : "/") + name;
}

}  // namespace

// True for several inputs or for an -o value ending in '/', so "a.dxf -o out/" is a batch and
// "a.dxf -o a.png" is not. The arguments RenderBatch hands a child have one input and an output
// ending in an extension, so they give false here.
bool IsBatchRender(const std::vector<std::string>& args) {
  int inputs = 0;
  bool outDir = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (ValueOptions().count(a) != 0) {
      if (i + 1 < args.size()) {
        if (a == "-o" && args[i + 1].ends_with('/')) outDir = true;
        ++i;
      }
      continue;
    }
    if (a.starts_with("--format=")) continue;
    if (!a.starts_with("-")) ++inputs;
  }
  return outDir || inputs > 1;
}

// Returns 2 when the request itself is refused, before any child starts, 1 when at least one file
// failed and 0 otherwise.
int RenderBatch(const std::vector<std::string>& args, const char* self) {
  auto fail = [](const std::string& m) {
    std::fprintf(stderr, "skemlin-cli: render: %s\n", m.c_str());
    return 2;
  };
  std::vector<std::string> inputs, options;
  std::string outDir, format = "png";
  // hardware_concurrency may return 0 when the count is unknown; with no slot at all, nothing
  // would ever start.
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (ValueOptions().count(a) != 0) {
      if (i + 1 == args.size()) return fail(a + " needs a value");
      const std::string& v = args[++i];
      if (a == "-o") {
        if (!outDir.empty()) return fail("more than one -o");
        outDir = v;
      } else if (a == "-j") {
        unsigned n = 0;
        const auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        // The end pointer check refuses trailing text: "4x" parses as 4 but stops before the x.
        if (ec != std::errc() || p != v.data() + v.size() || n < 1 || n > 1024)
          return fail("bad -j '" + v + "' (1 to 1024)");
        jobs = n;
      } else {
        options.push_back(a);
        options.push_back(v);
      }
      continue;
    }
    // The format is not put in options; a child receives it only as the extension of its output
    // name.
    if (a.starts_with("--format=")) {
      format = a.substr(9);
      if (format != "png" && format != "svg" && format != "pdf")
        return fail("bad value in '" + a + "' (png, svg or pdf)");
      continue;
    }
    if (a.starts_with("-")) {
      options.push_back(a);
      continue;
    }
    inputs.push_back(a);
  }
  if (inputs.empty()) return fail("no FILE given");
  if (outDir.empty()) return fail("several files need -o DIR/ (a folder for their outputs)");
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  // The folder's presence decides, not the result of creating it, since create_directories also
  // returns false for a folder that already exists.
  if (!std::filesystem::is_directory(outDir))
    return fail("cannot make the folder '" + outDir + "'");

  // mkdtemp writes the final name over the X's, so this must be a writable array.
  char tmpl[] = "/tmp/skemlin-batch-XXXXXX";
  if (mkdtemp(tmpl) == nullptr) return fail("cannot make a temporary folder");
  const std::string scratch = tmpl;

  std::set<std::string> used;
  std::deque<Job> waiting;
  for (std::size_t k = 0; k < inputs.size(); ++k) {
    Job j;
    j.input = inputs[k];
    j.output = OutputName(outDir, inputs[k], format, used);
    // Numbered by position, so the same input given twice still gets two separate error files.
    j.errFile = scratch + "/" + std::to_string(k) + ".err";
    waiting.push_back(std::move(j));
  }

  int failed = 0;
  std::map<pid_t, Job> running;
  auto finish = [&](pid_t pid, int status) {
    auto it = running.find(pid);
    // waitpid(-1) can return any child of this process, so an id not started here is ignored.
    if (it == running.end()) return;
    const Job& j = it->second;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      std::printf("%s: ok: %s\n", j.input.c_str(), j.output.c_str());
    } else {
      ++failed;
      std::string why = LastLine(j.errFile);
      if (WIFSIGNALED(status))
        why = "stopped by signal " + std::to_string(WTERMSIG(status)) +
              (why.empty() ? "" : " (" + why + ")");
      // Reached with an empty reason only after a normal exit, since a signal has already filled
      // it in; WEXITSTATUS is therefore valid.
      if (why.empty()) why = "exit code " + std::to_string(WEXITSTATUS(status));
      std::printf("%s: failed: %s\n", j.input.c_str(), why.c_str());
    }
    std::fflush(stdout);
    unlink(j.errFile.c_str());
    running.erase(it);
  };

  // Fills the free slots, then blocks until one child ends. With 3 files and -j 2, two start at
  // once and the third starts when either ends, so results print in order of completion.
  while (!waiting.empty() || !running.empty()) {
    while (!waiting.empty() && running.size() < jobs) {
      Job j = std::move(waiting.front());
      waiting.pop_front();
      std::vector<std::string> argv = {self, "render", j.input, "-o", j.output};
      argv.insert(argv.end(), options.begin(), options.end());
      // The pointers refer into argv's strings, so they are taken only after the insert, which may
      // move them. The list must end with a null pointer.
      std::vector<char*> cargv;
      for (std::string& s : argv) cargv.push_back(s.data());
      cargv.push_back(nullptr);
      posix_spawn_file_actions_t fa;
      posix_spawn_file_actions_init(&fa);
      // Only the batch's own lines reach stdout, and no child can consume the batch's input.
      posix_spawn_file_actions_addopen(&fa, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
      posix_spawn_file_actions_addopen(&fa, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
      posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, j.errFile.c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0600);
      pid_t pid = -1;
      const int rc = posix_spawn(&pid, self, &fa, nullptr, cargv.data(), environ);
      posix_spawn_file_actions_destroy(&fa);
      // posix_spawn returns the error number itself, not through errno. No child exists, so the
      // job is counted here and never enters running.
      if (rc != 0) {
        ++failed;
        std::printf("%s: failed: cannot start a renderer (%s)\n", j.input.c_str(),
                    std::strerror(rc));
        continue;
      }
      running.emplace(pid, std::move(j));
    }
    int status = 0;
    const pid_t pid = waitpid(-1, &status, 0);
    // Also ends the loop when the last starts all failed and there is no child to wait for.
    if (pid < 0) break;
    finish(pid, status);
  }
  // Also clears error files of jobs that never reached finish; the error code form keeps a failed
  // clean-up from throwing.
  std::filesystem::remove_all(scratch, ec);
  std::printf("%zu rendered, %d failed\n", inputs.size() - static_cast<std::size_t>(failed),
              failed);
  return failed == 0 ? 0 : 1;
}
