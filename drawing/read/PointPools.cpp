#include "drawing/read/PointPools.h"

#include <new>

bool DxfPointPool::Make(std::int64_t n) {
  Release();
  if (n <= 0) return true;
  // Raw memory: the pages are the system's zero pages until pass 2 writes them, each by
  // the thread that fills the records there.
  void* p = ::operator new(static_cast<std::size_t>(n) * 2 * sizeof(double), std::nothrow);
  if (!p) return false;
  x = static_cast<double*>(p);
  y = x + n;
  size = n;
  return true;
}

void DxfPointPool::Release() {
  ::operator delete(x);
  x = y = nullptr;
  size = 0;
}
