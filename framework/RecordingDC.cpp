/*
 * Turns drawing calls into CDCRecord entries instead of pixels. The drawing methods pack their
 * integer arguments and pass them to Add, which stamps the device's number on the record and
 * appends it to the log in Shared. CreateCompatible hands the same Shared to the new device, so
 * the counters and failure switches act on the whole family too.
 */
#include "framework/RecordingDC.h"

#include <algorithm>
#include <new>

#include "framework/RasterDC.h"

// Held by shared_ptr from each device of the family, so the log outlives the target while any
// compatible device remains.
struct CRecordingDevice::Shared {
  std::vector<CDCRecord> records;
  int devices = 0;  // compatible devices made so far
  int bitmaps = 0;  // bitmaps made so far
  bool failCompatible = false;
  bool failBitmap = false;
};

namespace {
class CRecordedBitmap : public CBitmapData {
 public:
  CRecordedBitmap(int w, int h, int number) : CBitmapData(w, h), m_number(number) {}
  const int m_number;
};
}  // namespace

CRecordingDevice::CRecordingDevice() : m_shared(std::make_shared<Shared>()) {}

CRecordingDevice::CRecordingDevice(std::shared_ptr<Shared> shared, int number)
    : m_shared(std::move(shared)), m_number(number) {}

CRecordingDevice::~CRecordingDevice() = default;

std::vector<CDCRecord>& CRecordingDevice::Records() { return m_shared->records; }
const std::vector<CDCRecord>& CRecordingDevice::Records() const { return m_shared->records; }

void CRecordingDevice::SetFailCreateCompatible(bool fail) { m_shared->failCompatible = fail; }
void CRecordingDevice::SetFailCreateBitmap(bool fail) { m_shared->failBitmap = fail; }

void CRecordingDevice::Add(DCOp op, std::initializer_list<int> args, COLORREF color) {
  // The empty braces zero all eight args, so slots an operation does not fill compare equal
  // between traces.
  CDCRecord r{op, {}, color, m_number, m_number != 0};
  std::copy_n(args.begin(), std::min<std::size_t>(args.size(), 8), r.args);
  m_shared->records.push_back(r);
}

std::unique_ptr<CDCDevice> CRecordingDevice::CreateCompatible() {
  if (m_shared->failCompatible) {
    Add(DCOp::CreateCompatible, {-1});
    return nullptr;
  }
  // Incremented before use: the first device is 1, as 0 marks the target. A refusal returns
  // earlier and uses up no number.
  const int number = ++m_shared->devices;
  Add(DCOp::CreateCompatible, {number});
  // make_unique cannot reach the private constructor, hence the plain new.
  return std::unique_ptr<CDCDevice>(new CRecordingDevice(m_shared, number));
}

std::unique_ptr<CBitmapData> CRecordingDevice::CreateBitmap(int w, int h) {
  if (m_shared->failBitmap || !CRasterDevice::IsValidImageSize(w, h)) {
    Add(DCOp::CreateBitmap, {w, h, -1});
    return nullptr;
  }
  const int number = ++m_shared->bitmaps;
  Add(DCOp::CreateBitmap, {w, h, number});
  return std::make_unique<CRecordedBitmap>(w, h, number);
}

void CRecordingDevice::SelectBitmap(CBitmapData* bitmap) {
  // The cast gives null both for a null bitmap and for one of another class, so both log zeros.
  const auto* b = dynamic_cast<const CRecordedBitmap*>(bitmap);
  if (b)
    Add(DCOp::SelectBitmap, {b->m_number, b->m_width, b->m_height});
  else
    Add(DCOp::SelectBitmap, {0, 0, 0});
}

void CRecordingDevice::SetPen(const CPen& pen) {
  Add(DCOp::SetPen, {pen.m_style, pen.m_width}, pen.m_color);
}

void CRecordingDevice::SetBrush(const CBrush& brush) { Add(DCOp::SetBrush, {}, brush.m_color); }

void CRecordingDevice::MoveTo(int x, int y) { Add(DCOp::MoveTo, {x, y}); }

void CRecordingDevice::LineTo(int x, int y) { Add(DCOp::LineTo, {x, y}); }

void CRecordingDevice::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  Add(DCOp::Arc, {x1, y1, x2, y2, x3, y3, x4, y4});
}

void CRecordingDevice::Ellipse(int x1, int y1, int x2, int y2) {
  Add(DCOp::Ellipse, {x1, y1, x2, y2});
}

void CRecordingDevice::SetPolyFillMode(int mode) { Add(DCOp::SetPolyFillMode, {mode}); }

void CRecordingDevice::PolyPolygon(const CPoint* pts, const int* counts, int n) {
  // Summed in 64 bits and capped at the int maximum, since many large counts could overflow an
  // int.
  std::int64_t total = 0;
  for (int k = 0; k < n; ++k) total += counts[k];
  Add(DCOp::PolyPolygon, {n, static_cast<int>(std::min<std::int64_t>(total, 0x7FFFFFFF))});
  // Runs on across rings, as pts holds them back to back: counts {3, 4} log {2, 7}, then ring 3
  // with points 0 to 2, then ring 4 with points 3 to 6.
  const CPoint* p = pts;
  for (int k = 0; k < n; ++k) {
    Add(DCOp::PolyRing, {counts[k]});
    for (int i = 0; i < counts[k]; ++i, ++p) Add(DCOp::PolyVertex, {p->x, p->y});
  }
}

bool CRecordingDevice::BitBlt(int x, int y, int w, int h, CDCDevice* src, int xSrc, int ySrc,
                              std::uint32_t rop) {
  const auto* from = dynamic_cast<const CRecordingDevice*>(src);
  // Device numbers mean something only within one family, so a recorder with another log gives -1,
  // yet the call still returns true.
  const int srcNumber = (from && from->m_shared == m_shared) ? from->m_number : -1;
  Add(DCOp::BitBlt, {x, y, w, h, xSrc, ySrc, static_cast<int>(rop), srcNumber});
  return from != nullptr;
}

void CRecordingDevice::OnDelete() { Add(DCOp::Delete, {}); }
