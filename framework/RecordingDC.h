#pragma once
// A drawing-context device that draws nothing and logs every call with its integer
// arguments. The target and every compatible device made from it (and from those)
// append to one shared log, so the off-screen drawing and the final copy to the target
// appear in the order they were made. Tests check exact calls against it and
// `skemlin-cli trace` prints it.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/DC.h"

enum class DCOp {
  CreateCompatible,  // args[0]: number of the new device, -1 when refused
  CreateBitmap,      // args: w, h, bitmap number (-1 when refused)
  SelectBitmap,      // args: bitmap number, w, h (0, 0, 0 for none or a foreign bitmap)
  SetPen,            // args: style, width; color
  SetBrush,          // color
  MoveTo,            // args: x, y
  LineTo,            // args: x, y
  Arc,               // args: x1, y1, x2, y2, x3, y3, x4, y4
  Ellipse,           // args: x1, y1, x2, y2
  SetPolyFillMode,   // args: mode
  // A PolyPolygon is logged as this record, args: number of rings, number of points;
  // then per ring a PolyRing (args: its count) and its points, one PolyVertex each
  // (args: x, y).
  PolyPolygon,
  PolyRing,
  PolyVertex,
  BitBlt,  // args: x, y, w, h, xSrc, ySrc, rop, source device number (-1: foreign)
  Delete,  // the device's DeleteDC
};

struct CDCRecord {
  DCOp op;
  int args[8];
  COLORREF color;  // SetPen and SetBrush; 0 otherwise
  int device;      // 0: the target; n: the n-th compatible device made from the family
  bool offScreen;  // made by CreateCompatible (device != 0)
};

class CRecordingDevice : public CDCDevice {
 public:
  // A target with a new, empty log.
  CRecordingDevice();
  ~CRecordingDevice() override;
  CRecordingDevice(const CRecordingDevice&) = delete;
  CRecordingDevice& operator=(const CRecordingDevice&) = delete;

  // The log shared by the whole family.
  std::vector<CDCRecord>& Records();
  const std::vector<CDCRecord>& Records() const;
  int DeviceNumber() const { return m_number; }
  bool IsOffScreen() const { return m_number != 0; }

  // Failure injection for the whole family: the next CreateCompatible or CreateBitmap
  // calls refuse (and are logged as refused) while set.
  void SetFailCreateCompatible(bool fail);
  void SetFailCreateBitmap(bool fail);

  std::unique_ptr<CDCDevice> CreateCompatible() override;
  // Refuses the sizes the raster device refuses, so traces match the real paint.
  std::unique_ptr<CBitmapData> CreateBitmap(int w, int h) override;
  void SelectBitmap(CBitmapData* bitmap) override;
  void SetPen(const CPen& pen) override;
  void SetBrush(const CBrush& brush) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void SetPolyFillMode(int mode) override;
  void PolyPolygon(const CPoint* pts, const int* counts, int n) override;
  // Succeeds when src belongs to any recording family.
  bool BitBlt(int x, int y, int w, int h, CDCDevice* src, int xSrc, int ySrc,
              std::uint32_t rop) override;
  void OnDelete() override;

 private:
  struct Shared;
  CRecordingDevice(std::shared_ptr<Shared> shared, int number);
  void Add(DCOp op, std::initializer_list<int> args, COLORREF color = 0);

  std::shared_ptr<Shared> m_shared;
  int m_number = 0;
};
