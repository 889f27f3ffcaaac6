/*
 * Feeds whole argument vectors to ParseCommandLine and compares the action, the file and printer
 * strings and the flags it leaves in the object. The first test walks a table and parses each row
 * into a fresh CCommandLineInfo, so no row inherits what another one set. The second test parses
 * one mixed line for the boolean members, which the table does not look at.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/CommandLineInfo.h"

namespace {

TEST(CommandLine, ActionsAndNames) {
  using C = CCommandLineInfo;
  // Plain arguments fill file, printer, driver and port in that order, but the last three count
  // only under pt: "a.dxf b.dxf" leaves printer empty, while a fifth plain argument after /pt is
  // dropped.
  struct Case {
    std::vector<const char*> args;
    C::ShellCommand action;
    std::string file, printer, driver, port;
  } cases[] = {
      {{}, C::FileNew, "", "", "", ""},
      {{"plan.dxf"}, C::FileOpen, "plan.dxf", "", "", ""},
      {{"/home/u/plan.dxf"}, C::FileOpen, "/home/u/plan.dxf", "", "", ""},  // a path, not a flag
      {{"a.dxf", "b.dxf"}, C::FileOpen, "a.dxf", "", "", ""},
      {{"-p", "plan.dxf"}, C::FilePrint, "plan.dxf", "", "", ""},
      {{"plan.dxf", "/p"}, C::FilePrint, "plan.dxf", "", "", ""},
      {{"-P", "plan.dxf"}, C::FileOpen, "plan.dxf", "", "", ""},  // p is case-sensitive
      {{"/pt", "plan.dxf", "lp0", "drv", "usb1", "extra"},
       C::FilePrintTo,
       "plan.dxf",
       "lp0",
       "drv",
       "usb1"},
      {{"-pt", "plan.dxf", "lp0"}, C::FilePrintTo, "plan.dxf", "lp0", "", ""},
      {{"-Unregister"}, C::AppUnregister, "", "", "", ""},
      {{"/UNREGSERVER"}, C::AppUnregister, "", "", "", ""},
      {{"-unregister", "plan.dxf"}, C::AppUnregister, "plan.dxf", "", "", ""},
      {{"-dde"}, C::FileNew, "", "", "", ""},
      {{"/Embedding", "-automation", "plan.dxf"}, C::FileOpen, "plan.dxf", "", "", ""},
      {{"-x", "--whatever", "-"}, C::FileNew, "", "", "", ""},  // unknown flags ignored
      {{"/DDE"}, C::FileOpen, "/DDE", "", "", ""},              // dde is case-sensitive: a path
  };
  for (const Case& c : cases) {
    // The parser has to skip argv[0]: the row without arguments passes a count of 1 and still
    // expects FileNew with no file name.
    std::vector<const char*> argv{"skemlin"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string shown;
    for (const char* a : c.args) shown += std::string(a) + " ";
    CCommandLineInfo info;
    info.ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(info.m_nShellCommand, c.action) << shown;
    EXPECT_EQ(info.m_strFileName, c.file) << shown;
    EXPECT_EQ(info.m_strPrinterName, c.printer) << shown;
    EXPECT_EQ(info.m_strDriverName, c.driver) << shown;
    EXPECT_EQ(info.m_strPortName, c.port) << shown;
  }
}

TEST(CommandLine, EmbeddingAndAutomationFlags) {
  const char* argv[] = {"skemlin", "-Embedding", "/dde"};
  CCommandLineInfo info;
  info.ParseCommandLine(3, argv);
  EXPECT_TRUE(info.m_bRunEmbedded);
  EXPECT_FALSE(info.m_bRunAutomated);
  EXPECT_TRUE(info.m_bDde);
  EXPECT_FALSE(info.m_bShowSplash);
}

}  // namespace
