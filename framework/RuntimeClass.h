#pragma once
// The run-time class record of a document class: its name, its base and how to make
// one. The document template creates its one document through it.
#include <cstring>

class CDocument;

struct CRuntimeClass {
  const char* m_lpszClassName;
  const CRuntimeClass* m_pBaseClass;
  CDocument* (*m_pfnCreateObject)();  // null for a class that cannot be created

  CDocument* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
  bool IsDerivedFrom(const CRuntimeClass* base) const {
    for (const CRuntimeClass* c = this; c != nullptr; c = c->m_pBaseClass)
      if (c == base) return true;
    return false;
  }
};
