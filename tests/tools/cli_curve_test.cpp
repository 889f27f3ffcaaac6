// skemlin-cli curve: each spline's interpolated points, one line per spline, exactly as
// the curve code yields them from the paint's float fit values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/SplineCurve.h"
#include "tools/cli_support.h"

namespace {

using Cli = CliTest;

std::string SplineEntity(const std::vector<std::pair<std::string, std::string>>& fit) {
  std::string s = "0\nSPLINE\n8\nfreze2\n74\n" + std::to_string(fit.size()) + "\n";
  for (const auto& [x, y] : fit) s += "11\n" + x + "\n21\n" + y + "\n";
  return s;
}

std::string Drawing(const std::string& entities) {
  return "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
}

// The expected line, from the curve code run on the fit values as the paint stores them
// (the double times 100, rounded to a float), with `scale` 0 for the curve's own sampling.
std::string Expected(std::int32_t index, const std::vector<double>& x, const std::vector<double>& y,
                     double scale = 0) {
  std::vector<float> xs, ys;
  for (std::size_t k = 0; k < x.size(); ++k) {
    xs.push_back(static_cast<float>(x[k] * 100.0));
    ys.push_back(static_cast<float>(y[k] * 100.0));
  }
  std::vector<SplinePoint> buf(65535);
  std::int32_t count = 0;
  CSplineCurve curve(xs.data(), ys.data(), static_cast<std::int32_t>(xs.size()));
  curve.ComputeTangents();
  if (scale > 0)
    curve.GeneratePointsForScale(buf.data(), &count, 65535, scale);
  else
    curve.GeneratePoints(buf.data(), &count, 65535);
  std::ostringstream os;
  os << index << " " << count << ":";
  for (std::int32_t k = 0; k < count; ++k) os << " " << buf[k].x << "," << buf[k].y;
  os << "\n";
  return os.str();
}

TEST_F(Cli, CurvePrintsEachSplinesPointsInHundredths) {
  // The curve's documented runs: the straight span, the square's 33 points, and a
  // spline of one fit point, which yields none.
  const std::string file =
      Make("curves.dxf",
           Drawing(SplineEntity({{"0", "0"}, {"10", "0"}}) +
                   SplineEntity({{"0", "0"}, {"10", "0"}, {"10", "10"}, {"0", "10"}}) +
                   SplineEntity({{"5", "5"}}) + "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n"));
  CliRun r = Exec({"curve", file});
  ASSERT_EQ(r.rc, 0) << r.err;
  std::istringstream lines(r.out);
  std::string first, second, third, rest;
  std::getline(lines, first);
  std::getline(lines, second);
  std::getline(lines, third);
  EXPECT_EQ(first, "0 11: 0,0 100,0 200,0 300,0 400,0 500,0 599,0 699,0 799,0 899,0 1000,0");
  EXPECT_EQ(second.substr(0, 5), "1 33:");
  EXPECT_NE(second.find(" 676,-128 "), std::string::npos);       // point 7
  EXPECT_NE(second.find(" 1000,0 1000,0 "), std::string::npos);  // the doubled joint
  EXPECT_NE(second.find(" 1144,384 1150,500 1144,615 "), std::string::npos);
  EXPECT_EQ(second.substr(second.size() - 7), " 0,1000");
  EXPECT_EQ(third, "2 0:");
  EXPECT_FALSE(std::getline(lines, rest));
  EXPECT_EQ(r.err, "");
}

TEST_F(Cli, CurveUsesThePaintsFloatValuesAndBuffer) {
  // Values that a float cannot hold exactly, a far coordinate and a span long enough to
  // fill the 65,535-point buffer.
  const std::vector<double> ax{0.123456789, 3.3333333, 1234567.891, -0.00001},
      ay{-7.77777777, 1e-5, 2.5, 98765.4321};
  const std::vector<double> bx{0, 1e8}, by{0, 0};
  std::vector<std::pair<std::string, std::string>> fa, fb;
  for (std::size_t k = 0; k < ax.size(); ++k) {
    std::ostringstream x, y;
    x.precision(17);
    y.precision(17);
    x << ax[k];
    y << ay[k];
    fa.emplace_back(x.str(), y.str());
  }
  fb = {{"0", "0"}, {"1e8", "0"}};
  const std::string file = Make("odd.dxf", Drawing(SplineEntity(fa) + SplineEntity(fb)));
  CliRun r = Exec({"curve", file});
  ASSERT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out, Expected(0, ax, ay) + Expected(1, bx, by));
  EXPECT_NE(r.out.find("\n1 65535: 0,0 "), std::string::npos);
  // The pixel sampling for a given scale, and the same reading in both pairings.
  r = Exec({"curve", file, "--scale=0.5", "--read=lines"});
  ASSERT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out, Expected(0, ax, ay, 0.5) + Expected(1, bx, by, 0.5));
  EXPECT_EQ(Exec({"curve", file, "--scale=100"}).out, Exec({"curve", file}).out);
}

TEST_F(Cli, CurveRefusesBadArguments) {
  const std::string file = Make("a.dxf", Drawing(SplineEntity({{"0", "0"}, {"1", "1"}})));
  const std::vector<std::vector<std::string>> bad = {
      {"curve"},
      {"curve", file, "--scale=0"},
      {"curve", file, "--scale=-1"},
      {"curve", file, "--scale=nan"},
      {"curve", file, "--scale=1e999"},
      {"curve", file, "--scale="},
      {"curve", file, "--read=words"},
      {"curve", file, file},
  };
  for (const auto& args : bad) {
    CliRun r = Exec(args);
    EXPECT_EQ(r.rc, 2) << args.back();
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("skemlin-cli: ", 0), 0u) << r.err;
  }
  EXPECT_EQ(Exec({"curve", dir + "/missing.dxf"}).rc, 1);
  EXPECT_EQ(Exec({"curve", Make("a.txt", "")}).rc, 2);
}

}  // namespace
