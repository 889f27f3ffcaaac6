#pragma once
#include <cstdint>
#include <string>

// What an entity says about how it is drawn, as the file wrote it: its colour, linetype,
// linetype scale and lineweight. Every record kind has one; the style of the view
// (view/style/) decides what becomes of it. Defaults: BYLAYER throughout, scale 1.
struct CEntityStyle {
  static constexpr std::int32_t kByBlock = 0;
  static constexpr std::int32_t kByLayer = 256;
  static constexpr std::int16_t kWeightByLayer = -1;
  static constexpr std::int16_t kWeightByBlock = -2;
  static constexpr std::int16_t kWeightDefault = -3;

  std::string linetype;                      // 6; empty: BYLAYER (the name absent)
  float linetypeScale = 1.0f;                // 48; finite and positive, else 1
  std::int32_t color = kByLayer;             // 62: 0 BYBLOCK, 1 .. 255, 256 BYLAYER
  std::int32_t trueColor = -1;               // 420: 0x00RRGGBB, -1 when absent or beyond 24 bits
  std::int16_t lineweight = kWeightByLayer;  // 370: hundredths of a mm, or -1, -2, -3
  // A polyline's 70 bit 128: its pattern runs on across the vertices (the reading with
  // the structure keeps only bit 1 in the record's flags).
  bool patternRunsOn = false;
};
