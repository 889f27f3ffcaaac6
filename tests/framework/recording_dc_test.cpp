/*
 * Draws through CDC objects on a recording device and compares the log it keeps, record by record,
 * with an expected list. Devices made from the window's device, directly or through another
 * off-screen one, write to the same log, so the order of calls across them can be checked. Each
 * record carries the number of the device it was made on, with 0 for the target. The last test
 * runs similar calls on a null device, where only the return values and the bitmap's size can be
 * seen.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "framework/NullDC.h"
#include "framework/RasterDC.h"
#include "framework/RecordingDC.h"

namespace {
// One expected record. Arguments left out count as 0, and so does the colour, so a case lists only
// what its operation sets.
struct Want {
  DCOp op;
  std::vector<int> args;
  int device;
  COLORREF color = 0;
};

void ExpectLog(const std::vector<CDCRecord>& got, const std::vector<Want>& want) {
  // A fatal check, since the loop below indexes got by the length of want. It leaves only this
  // helper, not the calling test.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    const CDCRecord& r = got[i];
    EXPECT_EQ(r.op, want[i].op) << "record " << i;
    EXPECT_EQ(r.device, want[i].device) << "record " << i;
    EXPECT_EQ(r.offScreen, want[i].device != 0) << "record " << i;
    EXPECT_EQ(r.color, want[i].color) << "record " << i;
    for (int k = 0; k < 8; ++k) {
      // All eight slots are compared, so a stray value in an argument the operation does not use
      // fails as well.
      const int w = k < static_cast<int>(want[i].args.size()) ? want[i].args[k] : 0;
      EXPECT_EQ(r.args[k], w) << "record " << i << " arg " << k;
    }
  }
}

// The paint's sequence: off-screen drawing, one copy to the target, release.
TEST(RecordingDC, OneLogForTheTargetAndItsOffScreenDevices) {
  CRecordingDevice window;
  CDC target(&window);
  CDC memDC;
  ASSERT_TRUE(memDC.CreateCompatibleDC(&target));
  CBitmap bmp;
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&target, 640, 480));
  // The previous bitmap is kept so that it can be selected back before bmp is deleted; GDI does
  // not allow deleting a bitmap that is still selected into a DC.
  CBitmap* old = memDC.SelectObject(&bmp);
  // A COLORREF holds its bytes as 0x00BBGGRR and 250 is 0xFA, so this pen is logged as 0x00FAFA00
  // and the brush below as 0x0000FAFA.
  CPen pen(PS_SOLID, 0, RGB(0, 250, 250));
  CBrush brush(RGB(250, 250, 0));
  memDC.SelectObject(&pen);
  memDC.SelectObject(&brush);
  memDC.MoveTo(150, 260);
  memDC.LineTo(50, 260);
  memDC.Arc(190, 210, 210, 190, 210, 200, 200, 190);
  memDC.Ellipse(106, 376, 114, 384);
  // The copy is logged on the target, device 0, with the source device's number, 1, as its last
  // argument.
  EXPECT_TRUE(target.BitBlt(0, 0, 640, 480, &memDC, 0, 0, SRCCOPY));
  // Going back to the initial bitmap is logged as number 0 with size 0 by 0. The DeleteObject that
  // follows adds no record.
  memDC.SelectObject(old);
  bmp.DeleteObject();
  memDC.DeleteDC();

  ExpectLog(window.Records(),
            {
                {DCOp::CreateCompatible, {1}, 0},
                {DCOp::CreateBitmap, {640, 480, 1}, 0},
                {DCOp::SelectBitmap, {1, 640, 480}, 1},
                {DCOp::SetPen, {PS_SOLID, 0}, 1, 0x00FAFA00},
                {DCOp::SetBrush, {}, 1, 0x0000FAFA},
                {DCOp::MoveTo, {150, 260}, 1},
                {DCOp::LineTo, {50, 260}, 1},
                {DCOp::Arc, {190, 210, 210, 190, 210, 200, 200, 190}, 1},
                {DCOp::Ellipse, {106, 376, 114, 384}, 1},
                {DCOp::BitBlt, {0, 0, 640, 480, 0, 0, static_cast<int>(SRCCOPY), 1}, 0},
                {DCOp::SelectBitmap, {0, 0, 0}, 1},
                {DCOp::Delete, {}, 1},
            });
}

TEST(RecordingDC, DevicesAndBitmapsAreNumberedInTheOrderMade) {
  CRecordingDevice window;
  CDC target(&window);
  CDC a, b, c;
  ASSERT_TRUE(a.CreateCompatibleDC(&target));
  ASSERT_TRUE(b.CreateCompatibleDC(&target));
  ASSERT_TRUE(c.CreateCompatibleDC(&b));  // made from an off-screen one: same log
  CBitmap b1, b2;
  ASSERT_TRUE(b1.CreateCompatibleBitmap(&target, 2, 3));
  // Bitmaps have a count of their own: this is bitmap 2 although three devices exist, and its
  // record names device 3, the one it was made through.
  ASSERT_TRUE(b2.CreateCompatibleBitmap(&c, 4, 5));
  c.SelectObject(&b1);
  c.LineTo(1, 1);
  ExpectLog(window.Records(), {
                                  {DCOp::CreateCompatible, {1}, 0},
                                  {DCOp::CreateCompatible, {2}, 0},
                                  {DCOp::CreateCompatible, {3}, 2},
                                  {DCOp::CreateBitmap, {2, 3, 1}, 0},
                                  {DCOp::CreateBitmap, {4, 5, 2}, 3},
                                  {DCOp::SelectBitmap, {1, 2, 3}, 3},
                                  {DCOp::LineTo, {1, 1}, 3},
                              });
  // Compares addresses, not contents: the off-screen device must hand out the window's own log,
  // not an equal copy.
  EXPECT_EQ(&dynamic_cast<CRecordingDevice*>(c.Device())->Records(), &window.Records());
}

TEST(RecordingDC, RefusalsAreLoggedAndReported) {
  CRecordingDevice window;
  CDC target(&window);
  CBitmap bmp;
  EXPECT_FALSE(bmp.CreateCompatibleBitmap(&target, 0, 480));  // a client area 0 wide
  EXPECT_FALSE(bmp.CreateCompatibleBitmap(&target, 40000, 10));
  // A 10 by 10 bitmap is within the accepted sizes, so only this switch can make the next call
  // fail.
  window.SetFailCreateBitmap(true);
  EXPECT_FALSE(bmp.CreateCompatibleBitmap(&target, 10, 10));
  window.SetFailCreateBitmap(false);
  window.SetFailCreateCompatible(true);
  CDC mem;
  EXPECT_FALSE(mem.CreateCompatibleDC(&target));
  window.SetFailCreateCompatible(false);
  // The refused attempt was logged as -1 and used up no number, so this device is still number 1.
  // The same CDC can be tried again after a failure.
  EXPECT_TRUE(mem.CreateCompatibleDC(&target));
  // A copy from a device of another kind is logged with source -1 and fails.
  CNullDevice other;
  CDC otherDC(&other);
  EXPECT_FALSE(target.BitBlt(1, 2, 3, 4, &otherDC, 5, 6, SRCCOPY));
  ExpectLog(window.Records(),
            {
                {DCOp::CreateBitmap, {0, 480, -1}, 0},
                {DCOp::CreateBitmap, {40000, 10, -1}, 0},
                {DCOp::CreateBitmap, {10, 10, -1}, 0},
                {DCOp::CreateCompatible, {-1}, 0},
                {DCOp::CreateCompatible, {1}, 0},
                {DCOp::BitBlt, {1, 2, 3, 4, 5, 6, static_cast<int>(SRCCOPY), -1}, 0},
            });
}

TEST(NullDC, EverythingSucceedsAndNothingIsDrawn) {
  CNullDevice window;
  CDC target(&window);
  CDC mem;
  ASSERT_TRUE(mem.CreateCompatibleDC(&target));
  CBitmap bmp;
  // Even the device that draws nothing refuses a bitmap of zero width, as the recording one does.
  EXPECT_FALSE(bmp.CreateCompatibleBitmap(&target, 0, 10));
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&target, 1920, 1080));
  EXPECT_EQ(bmp.Data()->m_width, 1920);
  mem.SelectObject(&bmp);
  CPen pen(PS_SOLID, 0, RGB(1, 2, 3));
  mem.SelectObject(&pen);
  mem.MoveTo(0, 0);
  // The extremes of int are accepted as coordinates.
  EXPECT_TRUE(mem.LineTo(INT_MAX, INT_MIN));
  EXPECT_TRUE(mem.Arc(0, 0, 10, 10, 0, 0, 0, 0));
  EXPECT_TRUE(mem.Ellipse(0, 0, 8, 8));
  EXPECT_TRUE(target.BitBlt(0, 0, 1920, 1080, &mem, 0, 0, SRCCOPY));
  EXPECT_TRUE(mem.DeleteDC());
}
}  // namespace
