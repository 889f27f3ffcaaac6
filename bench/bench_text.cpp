// Text as a drawing of 100k short texts costs it: the layout of every TEXT (decode, fonts,
// glyph lookups, placement; done once per load) and the flattening of every placed glyph
// to half a pixel (done for every new view). Items are texts.
//
// `bench_text --png=FILE` instead draws a sheet of sample texts (every TEXT alignment,
// MTEXT with codes and wrapping, rotation, oblique, width factor, fit and aligned) with
// the raster device, to look at: a red cross marks each alignment point, the layout box
// is grey. `--png-large=FILE` draws a few glyphs 400 pixels high.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "framework/RasterDC.h"
#include "geometry/text/GlyphCache.h"
#include "geometry/text/GlyphFlatten.h"
#include "geometry/text/TextLayout.h"

namespace {

// 100k part numbers and notes as a workshop drawing has them, scattered over a
// 10,000-unit sheet in every alignment and a few rotations, 2.5 units high.
struct CTextSet {
  // Every string is made before the first input takes one, so no later growth of the vector moves
  // a string that is already in use.
  std::vector<std::string> strings;
  std::vector<CTextInput> inputs;
};

// The set is built on the first call and shared by both benchmarks. They call this before their
// timed loops, so making the texts is not part of any figure.
const CTextSet& Texts() {
  static const CTextSet set = [] {
    CTextSet s;
    const int n = 100000;
    s.strings.reserve(n);
    // The fixed seed gives the same texts and places on every run, so runs can be compared. The
    // product wraps at 32 bits by design, and the shift drops the low 8 bits, which repeat after
    // at most 256 steps in such a generator.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      return seed >> 8;
    };
    // These go through snprintf, which halves the percent signs: "%%%%c%u H7" with 12 becomes
    // "%%c12 H7", the drawing's own code. A new note must take exactly one unsigned value; with at
    // most three digits the longest result here has 9 characters, well within buf.
    const char* notes[] = {"P-%u", "%%%%c%u H7", "DELIK %u", "FREZE %u", "R%u", "%u%%%%d", "M%u"};
    for (int i = 0; i < n; ++i) {
      char buf[32];
      std::snprintf(buf, sizeof buf, notes[i % 7], next() % 1000);
      s.strings.emplace_back(buf);
    }
    for (int i = 0; i < n; ++i) {
      CTextInput in;
      in.text = s.strings[static_cast<std::size_t>(i)];
      in.font = (i % 5 == 0) ? "monotxt" : "romans.shx";
      // Braces evaluate their parts from left to right, so x takes the first random number and y
      // the second on every compiler.
      in.insert = {static_cast<double>(next() % 10000), static_cast<double>(next() % 10000)};
      in.align = {in.insert.x + 10.0, in.insert.y};
      in.hasAlign = true;
      in.height = 2.5;
      in.rotation = (i % 4) * 30.0;
      // 3 and 4 have no common factor, so all 12 pairs of alignments turn up within 12 texts. The
      // rotation also follows i % 4 and so is tied to valign: i = 7 gives halign 1, valign 3 and
      // 90 degrees.
      in.halign = i % 3;
      in.valign = i % 4;
      s.inputs.push_back(in);
    }
    return s;
  }();
  return set;
}

void BM_Layout100k(benchmark::State& state) {
  const CTextSet& set = Texts();
  CGlyphCache& cache = CGlyphCache::Shared();
  CTextLayout layout;
  std::int64_t glyphs = 0;
  for (auto _ : state) {
    // Reset on each pass, so the counter shows the glyphs of one pass over the set, however many
    // iterations are run.
    glyphs = 0;
    for (const CTextInput& in : set.inputs) {
      LayoutText(in, cache, layout);
      glyphs += static_cast<std::int64_t>(layout.glyphs.size());
    }
    benchmark::DoNotOptimize(glyphs);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(set.inputs.size()));
  state.counters["glyphs"] = static_cast<double>(glyphs);
}
BENCHMARK(BM_Layout100k)->Unit(benchmark::kMillisecond);

// Lays out the whole set once and keeps the result for all argument pairs, so the flattening is
// timed without the layout. The glyphs are copied out after each text because the one layout is
// used again for the next.
const std::vector<CPlacedGlyph>& Placed() {
  static const std::vector<CPlacedGlyph> placed = [] {
    std::vector<CPlacedGlyph> all;
    CTextLayout layout;
    for (const CTextInput& in : Texts().inputs) {
      LayoutText(in, CGlyphCache::Shared(), layout);
      all.insert(all.end(), layout.glyphs.begin(), layout.glyphs.end());
    }
    return all;
  }();
  return placed;
}

// Flattens glyphs [first, last) to tol; returns the points made.
std::int64_t FlattenRange(const std::vector<CPlacedGlyph>& placed, std::size_t first,
                          std::size_t last, double tol) {
  // One path serves the whole range. It is cleared before each glyph, so its size counts that
  // glyph alone.
  CGlyphPath path;
  std::int64_t points = 0;
  for (std::size_t i = first; i < last; ++i) {
    path.Clear();
    FlattenGlyph(*placed[i].glyph, placed[i].map, tol, path);
    points += static_cast<std::int64_t>(path.points.size());
  }
  return points;
}

// Arg: drawing units per pixel times 1000 (5200: the whole sheet on 1920 pixels; 50: a
// close view where each glyph is 50 pixels high). Second arg: threads.
void BM_Flatten100k(benchmark::State& state) {
  const std::vector<CPlacedGlyph>& placed = Placed();
  // Half a pixel in drawing units: 5200 gives 0.5 * 5.2 = 2.6 units, 50 gives 0.025.
  const double tol = 0.5 * static_cast<double>(state.range(0)) / 1000.0;
  const auto threads = static_cast<std::size_t>(state.range(1));
  std::int64_t points = 0;
  for (auto _ : state) {
    // Each thread writes only its own slot, so no lock is needed; the slots are added up after the
    // joins.
    std::vector<std::int64_t> counts(threads, 0);
    std::vector<std::thread> pool;
    // Rounded up, so the chunks cover every glyph; threads must be at least 1. The last ranges can
    // be short or empty: 16 glyphs on 15 threads give chunks of 2, thread 8 would start at 16, and
    // the min calls below hold it and the later ones to an empty range.
    const std::size_t chunk = (placed.size() + threads - 1) / threads;
    for (std::size_t t = 0; t < threads; ++t) {
      // t is captured by value because the loop changes it while the thread runs. The rest goes by
      // reference, which holds because all threads are joined before the iteration ends. Starting
      // and joining them is part of the time measured.
      pool.emplace_back([&, t] {
        const std::size_t first = std::min(placed.size(), t * chunk);
        const std::size_t last = std::min(placed.size(), first + chunk);
        counts[t] = FlattenRange(placed, first, last, tol);
      });
    }
    for (std::thread& th : pool) th.join();
    points = 0;
    for (const std::int64_t c : counts) points += c;
    benchmark::DoNotOptimize(points);
  }
  // Counted in texts rather than glyphs, so the rate compares directly with the layout
  // benchmark's.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Texts().inputs.size()));
  state.counters["glyphs"] = static_cast<double>(placed.size());
  state.counters["points"] = static_cast<double>(points);
}
// Real time is needed here: the work runs on the pool's threads, while the main thread, whose CPU
// time would otherwise be used, mostly waits in join.
BENCHMARK(BM_Flatten100k)
    ->ArgNames({"mupx", "threads"})
    ->ArgsProduct({{5200, 50}, {1, 15}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// ---- The sample sheet -------------------------------------------------------------------

// A PNG of stored (uncompressed) deflate blocks: enough to look at, no library needed.
std::uint32_t Crc(const unsigned char* p, std::size_t n, std::uint32_t c = 0xFFFFFFFFu) {
  for (std::size_t i = 0; i < n; ++i) {
    c ^= p[i];
    // 0u - (c & 1u) is all ones when the low bit is set and 0 when not, so the constant is mixed
    // in only for a set bit: c = 2 becomes 1, c = 1 becomes 0xEDB88320. The value is returned
    // without the final inversion, which Chunk does.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return c;
}

// Highest byte first, as PNG wants its numbers: 1600 goes out as 00 00 06 40.
void Put32(std::vector<unsigned char>& v, std::uint32_t x) {
  for (int s = 24; s >= 0; s -= 8) v.push_back(static_cast<unsigned char>(x >> s));
}

void Chunk(std::FILE* f, const char* type, const std::vector<unsigned char>& data) {
  std::vector<unsigned char> c;
  Put32(c, static_cast<std::uint32_t>(data.size()));
  c.insert(c.end(), type, type + 4);
  c.insert(c.end(), data.begin(), data.end());
  // The checksum covers the type and the data but not the length, hence the 4 bytes skipped. The
  // length above counts the data alone, so an empty chunk such as IEND is still 12 bytes long.
  Put32(c, Crc(c.data() + 4, c.size() - 4) ^ 0xFFFFFFFFu);
  std::fwrite(c.data(), 1, c.size(), f);
}

bool WriteSheet(const char* path, const CRasterDevice& dev) {
  const int w = dev.Width(), h = dev.Height();
  std::vector<unsigned char> raw;
  for (int y = 0; y < h; ++y) {
    // Every row starts with a filter byte; 0 means the samples follow unchanged. A 1600 x 1100
    // sheet thus makes (1 + 3 * 1600) * 1100 = 5,281,100 bytes.
    raw.push_back(0);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = dev.Pixel(x, y);
      raw.push_back(static_cast<unsigned char>(p >> 16));
      raw.push_back(static_cast<unsigned char>(p >> 8));
      raw.push_back(static_cast<unsigned char>(p));
    }
  }
  std::vector<unsigned char> z = {0x78, 0x01};
  // The Adler-32 sums of the uncompressed bytes, rows' filter bytes included. Taking the remainder
  // at each step keeps them far from overflow. The bytes 0 and 1 give a = 2 and b = 3.
  std::uint32_t a = 1, b = 0;
  for (const unsigned char c : raw) {
    a = (a + c) % 65521u;
    b = (b + a) % 65521u;
  }
  // A stored block holds at most 65,535 bytes, since its length has 16 bits. The sheet's 5,281,100
  // bytes take 81 blocks, the last of 38,300. The off == 0 test gives even an empty image the one
  // final block a stream must have.
  for (std::size_t off = 0; off < raw.size() || off == 0; off += 65535) {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - off);
    z.push_back(off + n >= raw.size() ? 1 : 0);
    // The length goes low byte first, then its complement: 38,300 is 0x959C and goes out as 9C 95
    // 63 6A.
    z.push_back(static_cast<unsigned char>(n));
    z.push_back(static_cast<unsigned char>(n >> 8));
    z.push_back(static_cast<unsigned char>(~n));
    z.push_back(static_cast<unsigned char>(~n >> 8));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(off),
             raw.begin() + static_cast<std::ptrdiff_t>(off + n));
    if (n == 0) break;
  }
  // Unlike the block lengths, this checksum goes highest byte first.
  Put32(z, (b << 16) | a);
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  const unsigned char sig[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::fwrite(sig, 1, sizeof sig, f);
  std::vector<unsigned char> ihdr;
  Put32(ihdr, static_cast<std::uint32_t>(w));
  Put32(ihdr, static_cast<std::uint32_t>(h));
  // 8 bits per sample, colour type 2 (red, green, blue), then the standard compression and filter
  // methods and no interlacing. This must agree with the three bytes per pixel pushed above.
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
  Chunk(f, "IHDR", ihdr);
  Chunk(f, "IDAT", z);
  Chunk(f, "IEND", {});
  // Closing writes out what is still buffered, so a failure here makes the sheet count as not
  // written.
  return std::fclose(f) == 0;
}

// The device with the mapping from drawing units to its pixels. At 10 pixels a unit the sheet
// shows 160 x 110 units, and the coordinates in the two drawing functions are chosen for that. The
// pen is state on the device: Line uses the one set last, while Cross and Draw set their own and
// leave it behind.
struct CSheet {
  CRasterDevice dev{1600, 1100};
  double scale = 10.0;  // pixels per drawing unit; y up from the bottom
  int X(double x) const { return static_cast<int>(std::lround(x * scale)); }
  // Pixel rows count down from the top, so y is turned over: y = 100 lands on row 1100 - 1000 =
  // 100.
  int Y(double y) const { return dev.Height() - static_cast<int>(std::lround(y * scale)); }

  void Pen(COLORREF c) { dev.SetPen(CPen(0, 0, c)); }
  void Line(CWorldPoint a, CWorldPoint b) {
    dev.MoveTo(X(a.x), Y(a.y));
    dev.LineTo(X(b.x), Y(b.y));
  }
  void Cross(CWorldPoint p) {
    Pen(RGB(255, 60, 60));
    dev.MoveTo(X(p.x) - 6, Y(p.y));
    // 7 against 6 on the other side: where LineTo leaves out its end point, as in GDI, the arm
    // covers x - 6 to x + 6 and is centred on the point.
    dev.LineTo(X(p.x) + 7, Y(p.y));
    dev.MoveTo(X(p.x), Y(p.y) - 6);
    dev.LineTo(X(p.x), Y(p.y) + 7);
  }
  void Draw(const CTextLayout& layout, COLORREF colour) {
    Pen(RGB(90, 90, 90));
    // The remainder leads the last corner back to the first and closes the box. It is drawn before
    // the glyphs, so the strokes lie over it.
    for (int i = 0; i < 4; ++i) Line(layout.box[i], layout.box[(i + 1) % 4]);
    Pen(colour);
    CGlyphPath path;
    for (const CPlacedGlyph& g : layout.glyphs) {
      path.Clear();
      FlattenGlyph(*g.glyph, g.map, 0.5 / scale, path);
      // starts holds the index of each contour's first point; a contour runs up to the next start,
      // or to the end of the points for the last one. Each needs at least one point, as the first
      // is read without a test. Only outlines are drawn, with no fill and no added closing line.
      for (std::size_t c = 0; c < path.starts.size(); ++c) {
        const std::size_t first = path.starts[c];
        const std::size_t last =
            c + 1 < path.starts.size() ? path.starts[c + 1] : path.points.size();
        dev.MoveTo(X(path.points[first].x), Y(path.points[first].y));
        for (std::size_t k = first + 1; k < last; ++k) {
          dev.LineTo(X(path.points[k].x), Y(path.points[k].y));
        }
      }
    }
  }
};

int DrawSheet(const char* path) {
  CSheet s;
  CGlyphCache& cache = CGlyphCache::Shared();
  CTextLayout layout;
  const char* h[] = {"Left", "Center", "Right"};
  const char* v[] = {"Base", "Bottom", "Middle", "Top"};
  // Every 72 x 73 combination of left/centre/right with the four vertical alignments.
  for (int va = 0; va < 4; ++va) {
    for (int ha = 0; ha < 3; ++ha) {
      const std::string text = std::string(v[va]) + " " + h[ha] + " gy";
      CTextInput in;
      in.text = text;
      in.font = "romans.shx";
      // Columns are 45 units apart and rows 9: Top with Right stands at (105, 73), which is pixel
      // (1050, 370).
      in.align = {15.0 + ha * 45.0, 100.0 - va * 9.0};
      in.insert = in.align;
      in.hasAlign = true;
      in.height = 2.5;
      in.halign = ha;
      in.valign = va;
      LayoutText(in, cache, layout);
      s.Draw(layout, RGB(255, 255, 255));
      s.Cross(in.align);
    }
  }
  // Middle, aligned and fit.
  {
    CTextInput in;
    in.text = "Middle (72=4) gy";
    in.font = "txt";
    in.align = in.insert = {140.0, 100.0};
    in.hasAlign = true;
    in.height = 2.5;
    in.halign = 4;
    LayoutText(in, cache, layout);
    s.Draw(layout, RGB(0, 255, 255));
    s.Cross(in.align);
    // The input is used again, so the font and height stay from the text above. For halign 3 and 5
    // the text lies between two points, so both get a cross; here they differ by 38 across and 4
    // up, a slope of about 6 degrees.
    in.text = "Aligned between the crosses";
    in.halign = 3;
    in.insert = {120.0, 88.0};
    in.align = {158.0, 92.0};
    LayoutText(in, cache, layout);
    s.Draw(layout, RGB(0, 255, 255));
    s.Cross(in.insert);
    s.Cross(in.align);
    in.text = "Fit, 2.5 high";
    in.halign = 5;
    in.insert = {120.0, 78.0};
    in.align = {158.0, 78.0};
    LayoutText(in, cache, layout);
    s.Draw(layout, RGB(0, 255, 255));
    s.Cross(in.insert);
    s.Cross(in.align);
  }
  // Rotation, oblique, width factor, special characters, a mono font, a TrueType name.
  {
    CTextInput in;
    in.font = "romans.shx";
    in.height = 3.0;
    // This string does not pass through printf, so the drawing's codes are written with two
    // percent signs, not four as in Texts.
    in.text = "Rotated 30 %%c12 H7 45%%d %%p0.1";
    in.insert = {50.0, 3.0};
    in.rotation = 30.0;
    LayoutText(in, cache, layout);
    s.Draw(layout, RGB(255, 255, 0));
    s.Cross(in.insert);
    // Each setting stays in the input until it is changed, so the rotation is put back before the
    // next text, as are the oblique angle and width factor further down.
    in.rotation = 0.0;
    in.text = "Oblique 20, width 0.7";
    in.insert = {80.0, 50.0};
    in.oblique = 20.0;
    in.widthFactor = 0.7;
    LayoutText(in, cache, layout);
    s.Draw(layout, RGB(255, 255, 0));
    s.Cross(in.insert);
    in.oblique = 0.0;
    in.widthFactor = 1.0;
    in.text = "monotxt: WWiill 0123";
    in.font = "monotxt";
    in.insert = {80.0, 42.0};
    LayoutText(in, cache, layout);
    s.Draw(layout, RGB(0, 255, 0));
    in.text = "Arial.ttf: Sayin kullanici (\xC3\xA7\xC4\x9F\xC4\xB1\xC3\xB6\xC5\x9F\xC3\xBC)";
    in.font = "Arial.ttf";
    in.insert = {80.0, 35.0};
    LayoutText(in, cache, layout);
    s.Draw(layout, RGB(0, 255, 0));
  }
  // MTEXT: codes, paragraphs, wrapping, attachment.
  {
    CMTextInput in;
    // In the text itself each code has one backslash; the second is C++ escaping. The pieces are
    // joined with nothing between them, so the spaces at their ends belong to the text.
    in.text =
        "{\\H1.5x;\\C1;\\fArial|b1|i0|c0|p34;Bold title} {\\fArial|b0|i1;italic}\\PHole \\S1/2; "
        "in, %%c8 \\Lunderlined\\l, 90%%d\\P"
        "{\\Fmonotxt|b0;mono part} back\\~to\\~sans; a long line that wraps at the "
        "reference width of forty units";
    in.font = "simplex";
    in.insert = {10.0, 60.0};
    in.height = 2.5;
    in.width = 40.0;
    in.attachment = 1;
    LayoutMText(in, cache, layout);
    s.Draw(layout, RGB(255, 160, 0));
    s.Cross(in.insert);
    in.text = "Bottom right\\Pattachment (9)\\Pline spacing 1.5";
    in.insert = {150.0, 8.0};
    in.width = 0.0;
    in.attachment = 9;
    in.lineSpacing = 1.5;
    LayoutMText(in, cache, layout);
    s.Draw(layout, RGB(255, 160, 0));
    s.Cross(in.insert);
    in.text = "Middle centre\\Pturned 90";
    in.insert = {140.0, 40.0};
    in.attachment = 5;
    // Put back from 1.5, while the width of 0 stays in force from the text above.
    in.lineSpacing = 1.0;
    in.rotation = 90.0;
    LayoutMText(in, cache, layout);
    s.Draw(layout, RGB(255, 160, 0));
    s.Cross(in.insert);
  }
  if (!WriteSheet(path, s.dev)) {
    std::fprintf(stderr, "bench_text: cannot write %s\n", path);
    return 1;
  }
  std::printf("wrote %s\n", path);
  return 0;
}

// Large glyphs, to see that curves stay smooth: a few texts 40 units (400 pixels) high,
// with their alignment crosses.
int DrawLarge(const char* path) {
  CSheet s;
  CGlyphCache& cache = CGlyphCache::Shared();
  CTextLayout layout;
  CTextInput in;
  in.font = "romans.shx";
  // At 10 pixels a unit this is a text height of 300 pixels, still flattened to half a pixel.
  in.height = 30.0;
  in.text = "Sg%%c&";
  in.insert = {5.0, 65.0};
  LayoutText(in, cache, layout);
  s.Draw(layout, RGB(255, 255, 255));
  s.Cross(in.insert);
  in.font = "monotxt";
  in.text = "@8%%p";
  in.insert = {5.0, 15.0};
  in.oblique = 15.0;
  LayoutText(in, cache, layout);
  s.Draw(layout, RGB(0, 255, 0));
  s.Cross(in.insert);
  if (!WriteSheet(path, s.dev)) {
    std::fprintf(stderr, "bench_text: cannot write %s\n", path);
    return 1;
  }
  std::printf("wrote %s\n", path);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    // The sheet options are taken before the benchmark library sees the arguments, as it would
    // report them as unrecognized. The first match draws its sheet and ends the program without
    // running a benchmark. 6 and 12 are the lengths of the prefixes and must change with them.
    if (std::strncmp(argv[i], "--png=", 6) == 0) return DrawSheet(argv[i] + 6);
    if (std::strncmp(argv[i], "--png-large=", 12) == 0) return DrawLarge(argv[i] + 12);
  }
  // Initialize takes its own flags out of argv, so whatever is left over is unknown and ends the
  // run with 1.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
