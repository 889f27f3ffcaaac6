#pragma once
// The pairs of an IMAGE and of a MULTILEADER beyond their reference record, after the
// "0" pair up to (not including) the next code-0 pair.
#include <cstdint>

#include "drawing/pictures/PictureData.h"
#include "drawing/read/kinds/KindValues.h"

struct DxfPair;

// IMAGE: 11/21, 12/22, 13/23; the first value of a code counts.
class CImagePairs {
 public:
  explicit CImagePairs(CImageData& rec) : m_rec(rec) {}
  void Take(const DxfPair& p);

 private:
  CImageData& m_rec;
  dxf_kinds::CFirst m_first;
};

// MULTILEADER: what CMLeaderData holds, by where a pair stands: in the context data
// (300 "CONTEXT_DATA{" to 301 "}"), in one of its leaders (302 "LEADER{" to 303 "}"), in
// one of a leader's lines (304 "LEADER_LINE{" to 305 "}"), or after the context data
// (the entity's own 42, 291, 344). Within a part the first value of a code counts.
class CMLeaderPairs {
 public:
  explicit CMLeaderPairs(CMLeaderData& rec) : m_rec(rec) {}
  void Take(const DxfPair& p);
  std::int64_t Bytes() const;
  // Leaders, lines or vertices past the bounds were left out.
  bool Cut() const { return m_cut; }

 private:
  void TakeContext(int code, const DxfPair& p);
  void TakeLeader(int code, const DxfPair& p);
  void TakeEntity(int code, const DxfPair& p);

  CMLeaderData& m_rec;
  enum class Part { Entity, Context, Leader, Line, After } m_part = Part::Entity;
  dxf_kinds::CFirst m_context, m_leader, m_entity;
  CMLeaderData::Leader* m_cur = nullptr;  // the leader being read (null: left out)
  CMLeaderData::Line* m_line = nullptr;   // the line being read (null: left out)
  bool m_cut = false;
};
