#pragma once
// The view's window for skemlin-cli: a fixed client size, an immediate rendering that
// paints into a device the command chose (a raster image, a recorder or nothing), and a
// count of the renderings so a command can tell which events painted.
#include <cstdint>
#include <string>

#include "framework/DC.h"
#include "framework/View.h"

class CKorvaneView;

class CHeadlessHost : public CViewHost {
 public:
  // Attaches itself to the view; the view must outlive the host.
  CHeadlessHost(CKorvaneView* view, int width, int height, CDCDevice* target);
  ~CHeadlessHost() override;
  CHeadlessHost(const CHeadlessHost&) = delete;
  CHeadlessHost& operator=(const CHeadlessHost&) = delete;

  CRect GetClientRect() const override { return CRect(0, 0, m_width, m_height); }
  // Paints the view once into the target, as a window's paint context would.
  void RenderNow() override;
  void SetCapture() override { m_captured = true; }
  void ReleaseCapture() override { m_captured = false; }

  void SetClientSize(int width, int height) {
    m_width = width;
    m_height = height;
  }
  void SetTarget(CDCDevice* target) { m_target = target; }
  std::int64_t Renders() const { return m_renders; }
  bool Captured() const { return m_captured; }

 private:
  CKorvaneView* m_view;
  int m_width;
  int m_height;
  CDCDevice* m_target;
  std::int64_t m_renders = 0;
  bool m_captured = false;
};

// Window sizes the commands accept: what the raster image can hold.
constexpr int kDefaultClientWidth = 1920;
constexpr int kDefaultClientHeight = 1080;

// "WxH" with each side 1 .. 32768 and at most 2^28 pixels (the raster image's limits).
bool ParseClientSize(const std::string& text, int* width, int* height);

// A whole decimal integer in [lo, hi], optionally with a leading '-'; false for
// anything else (blanks, a '+', trailing text, out of range).
bool ParseInt(const std::string& text, std::int64_t lo, std::int64_t hi, std::int64_t* out);

// A whole decimal real (std::from_chars: no locale, no hex, no inf or nan words).
bool ParseReal(const std::string& text, double* out);

// The shortest text that reads back as the same double.
std::string FormatReal(double v);

// "view SCALE OFFX OFFY" with the current view state.
std::string FormatViewState();
