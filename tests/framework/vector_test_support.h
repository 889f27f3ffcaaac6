/*
 * Turns the bytes of a written file into plain structs whose fields a test can compare one by one.
 * ReadAll supplies the bytes. SVG text goes on to ParseXml, whose flat element list Named filters
 * and whose path attributes ParsePath splits; PDF text goes to ReadPdf, which calls Inflate for a
 * compressed stream. The functions share no state, but Inflate and ParseXml append to the caller's
 * output, so pass it in empty. Both readers stop at the first fault and give its reason as text.
 */
#pragma once
// Readers for the vector files in tests: a strict little XML reader (well-formedness and
// the elements with their attributes, in document order), the numbers of an SVG path,
// and a PDF reader that checks the file's structure (header, every cross-reference
// offset, startxref, the stream's length) and hands back the content stream's operators,
// inflated where the stream says /FlateDecode.
#include <zlib.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace vectortest {

// The bytes a zlib stream inflates to; false when they are not one whole stream.
inline bool Inflate(const std::string& in, std::string* out) {
  // Zeroed fields make zlib use its own allocators and start with no input.
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return false;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = static_cast<uInt>(in.size());
  char buf[1 << 15];
  int rc = Z_OK;
  // Each pass offers a fresh 32 KB buffer. Input that ends early cannot loop forever: once inflate
  // can make no progress it returns Z_BUF_ERROR, which ends the loop and gives false below.
  while (rc == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(buf);
    z.avail_out = sizeof buf;
    rc = inflate(&z, Z_NO_FLUSH);
    // Appended before rc is looked at, because the call that returns Z_STREAM_END may also deliver
    // the last bytes. On failure, out therefore keeps whatever was inflated up to then.
    out->append(buf, sizeof buf - z.avail_out);
  }
  inflateEnd(&z);
  // Input left over after the stream's end also counts as a failure.
  return rc == Z_STREAM_END && z.avail_in == 0;
}

// Binary mode keeps byte offsets exact, which ReadPdf depends on. A file that cannot be opened
// reads as empty, which ParseXml then reports as "no root" and ReadPdf as "no header".
inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The tree is flattened: depth is the number of elements open around this one. In
// <svg><g><path/></g></svg> the depths are 0, 1 and 2.
struct XmlElement {
  std::string name;
  std::map<std::string, std::string> attrs;
  int depth = 0;
};

// False (with the reason) unless text is one well-formed XML document: an optional
// declaration, one root, every tag closed in order, quoted attributes without '<',
// entity references only of the five predefined kinds, no stray markup in text.
inline bool ParseXml(const std::string& text, std::vector<XmlElement>* out, std::string* why) {
  // Names of the elements still open, innermost last; an end tag must match the back exactly.
  std::vector<std::string> open;
  std::size_t i = 0;
  int roots = 0;
  // Reports i, which stays at the tag's '<' while j scans ahead, so a fault inside a start tag is
  // given at the tag's beginning.
  auto fail = [&](const std::string& w) {
    *why = w + " at byte " + std::to_string(i);
    return false;
  };
  auto entityOk = [&](std::size_t at) {
    for (const char* e : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"})
      if (text.compare(at, std::char_traits<char>::length(e), e) == 0) return true;
    return false;
  };
  if (text.starts_with("<?xml")) {
    i = text.find("?>");
    if (i == std::string::npos) return fail("unclosed declaration");
    i += 2;
  }
  while (i < text.size()) {
    if (text[i] != '<') {
      if (text[i] == '&' && !entityOk(i)) return fail("bad entity");
      if (text[i] == '>') return fail("stray '>'");
      // The cast matters: isspace on a negative char, such as a UTF-8 byte where char is signed,
      // is undefined.
      if (open.empty() && !std::isspace(static_cast<unsigned char>(text[i])))
        return fail("text outside the root");
      ++i;
      continue;
    }
    if (text.compare(i, 2, "</") == 0) {
      const std::size_t e = text.find('>', i);
      if (e == std::string::npos) return fail("unclosed end tag");
      const std::string name = text.substr(i + 2, e - i - 2);
      if (open.empty() || open.back() != name) return fail("mismatched </" + name + ">");
      open.pop_back();
      i = e + 1;
      continue;
    }
    // A start tag.
    std::size_t j = i + 1;
    while (j < text.size() && (std::isalnum(static_cast<unsigned char>(text[j])) ||
                               text[j] == ':' || text[j] == '-' || text[j] == '_'))
      ++j;
    XmlElement el;
    el.name = text.substr(i + 1, j - i - 1);
    el.depth = static_cast<int>(open.size());
    // Comments, CDATA and a doctype end here too, since '!' is not a name character and leaves the
    // name empty.
    if (el.name.empty()) return fail("bad tag name");
    bool selfClosed = false;
    for (;;) {
      while (j < text.size() && std::isspace(static_cast<unsigned char>(text[j]))) ++j;
      if (j >= text.size()) return fail("unclosed tag");
      if (text.compare(j, 2, "/>") == 0) {
        selfClosed = true;
        j += 2;
        break;
      }
      if (text[j] == '>') {
        ++j;
        break;
      }
      const std::size_t eq = text.find('=', j);
      if (eq == std::string::npos || eq + 1 >= text.size() || text[eq + 1] != '"')
        return fail("unquoted attribute");
      // The key is everything up to the next '=', so an attribute without a value is swallowed
      // into the following key: in a b="1" the key becomes "a b", which the whitespace test below
      // refuses.
      const std::string key = text.substr(j, eq - j);
      const std::size_t close = text.find('"', eq + 2);
      if (close == std::string::npos) return fail("unclosed attribute");
      const std::string value = text.substr(eq + 2, close - eq - 2);
      if (value.find('<') != std::string::npos) return fail("'<' in an attribute");
      if (key.empty() || key.find_first_of(" \t\n\"<>") != std::string::npos)
        return fail("bad attribute name");
      // emplace leaves an existing key alone and returns false in second, which is how a repeated
      // attribute shows.
      if (!el.attrs.emplace(key, value).second) return fail("attribute twice: " + key);
      j = close + 1;
      if (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j])) && text[j] != '>' &&
          text[j] != '/')
        return fail("no space between attributes");
    }
    // Counted before the push, so only a tag met with nothing open is a root; a self-closed root
    // counts as well.
    if (open.empty()) ++roots;
    if (roots > 1) return fail("second root");
    if (!selfClosed) open.push_back(el.name);
    out->push_back(el);
    i = j;
  }
  if (!open.empty()) return fail("<" + open.back() + "> never closed");
  if (roots != 1) return fail("no root");
  return true;
}

// The elements named name.
inline std::vector<XmlElement> Named(const std::vector<XmlElement>& all, const std::string& name) {
  std::vector<XmlElement> r;
  for (const XmlElement& e : all)
    if (e.name == name) r.push_back(e);
  return r;
}

// An SVG path's commands and numbers, in order.
struct PathData {
  std::string commands;
  std::vector<double> numbers;
};
// Characters that are neither letters nor the start of a number are skipped as separators.
// "M10.5,10.5 L50.5,10.5" gives commands "ML" and numbers 10.5, 10.5, 50.5, 10.5. strtod takes an
// exponent along with its number, so the e of 1e5 does not become a command. A bare value such as
// "65.5" gives one number and no commands.
inline PathData ParsePath(const std::string& d) {
  PathData p;
  for (std::size_t i = 0; i < d.size();) {
    const char c = d[i];
    if (std::isalpha(static_cast<unsigned char>(c))) {
      p.commands += c;
      ++i;
    } else if (c == '-' || c == '.' || std::isdigit(static_cast<unsigned char>(c))) {
      char* end = nullptr;
      p.numbers.push_back(std::strtod(d.c_str() + i, &end));
      i = static_cast<std::size_t>(end - d.c_str());
    } else {
      ++i;
    }
  }
  return p;
}

// Operands come before their operator in a content stream, so "30 40 20 30 re" becomes op "re"
// with those four args.
struct PdfOp {
  std::string op;
  std::vector<double> args;
};

// ok turns true only after the last check; until then the other fields may be partly filled.
struct PdfFile {
  bool ok = false;
  std::string why;
  std::string mediaBox;    // the page's /MediaBox [...]
  std::vector<PdfOp> ops;  // the content stream
  std::string content;     // the same, as text
};

// Checks what a reader relies on and reads the one page's content stream.
inline PdfFile ReadPdf(const std::string& text) {
  PdfFile f;
  auto fail = [&](const std::string& w) {
    f.why = w;
    return f;
  };
  if (!text.starts_with("%PDF-1.4\n")) return fail("no header");
  if (!text.ends_with("%%EOF\n")) return fail("no %%EOF");
  const std::size_t sx = text.rfind("startxref\n");
  if (sx == std::string::npos) return fail("no startxref");
  const std::size_t xref = std::strtoull(text.c_str() + sx + 10, nullptr, 10);
  if (text.compare(xref, 5, "xref\n") != 0) return fail("startxref does not point at xref");
  std::istringstream table(text.substr(xref + 5));
  int first = -1, count = 0;
  table >> first >> count;
  if (first != 0 || count < 2) return fail("bad xref header");
  std::string line;
  // Eats the rest of the "0 count" line, so that the fixed-size reads below start exactly on the
  // first entry.
  std::getline(table, line);
  for (int n = 0; n < count; ++n) {
    // One byte more than an entry, zeroed, so that strtoull sees a terminated string; it stops at
    // the space after the offset.
    char entry[21] = {};
    table.read(entry, 20);
    if (table.gcount() != 20 || (entry[18] != '\r' && entry[18] != ' ') || entry[19] != '\n')
      return fail("xref entry " + std::to_string(n) + " is not 20 bytes");
    // Entry 0 heads the list of free objects and has no object to look up, so only its layout is
    // checked.
    if (n == 0) continue;
    const std::size_t at = std::strtoull(entry, nullptr, 10);
    const std::string head = std::to_string(n) + " 0 obj";
    if (entry[17] != 'n' || text.compare(at, head.size(), head) != 0)
      return fail("xref offset of object " + std::to_string(n) + " is wrong");
  }
  if (text.find("/Size " + std::to_string(count)) == std::string::npos) return fail("bad /Size");
  const std::size_t mb = text.find("/MediaBox [");
  if (mb == std::string::npos) return fail("no MediaBox");
  f.mediaBox = text.substr(mb + 11, text.find(']', mb) - mb - 11);
  // The content stream: << /Length 5 0 R >>, object 5 holds the length.
  const std::size_t s = text.find("stream\n");
  const std::size_t lenObj = text.find("5 0 obj\n");
  if (s == std::string::npos || lenObj == std::string::npos) return fail("no stream");
  const std::size_t length = std::strtoull(text.c_str() + lenObj + 8, nullptr, 10);
  const std::size_t data = s + 7;
  // The declared length is right only if the end marker follows exactly that many bytes after
  // "stream\n".
  if (text.compare(data + length, 11, "\nendstream\n") != 0) return fail("stream length is wrong");
  std::string raw = text.substr(data, length);
  // The nearest "<<" before the stream opens its dictionary; limiting the search to that span
  // keeps a filter named elsewhere in the file from counting.
  const std::size_t dict = text.rfind("<<", s);
  if (dict != std::string::npos &&
      text.substr(dict, s - dict).find("/FlateDecode") != std::string::npos) {
    std::string inflated;
    if (!Inflate(raw, &inflated)) return fail("the stream does not inflate");
    raw = std::move(inflated);
  }
  f.content = raw;
  std::istringstream content(raw);
  std::string tok;
  PdfOp op;
  while (content >> tok) {
    char* end = nullptr;
    const double v = std::strtod(tok.c_str(), &end);
    // A token is a number only if strtod consumes all of it; anything else is taken as an operator
    // that closes the operands gathered so far.
    if (end && *end == '\0') {
      op.args.push_back(v);
    } else {
      op.op = tok;
      f.ops.push_back(op);
      op = PdfOp();
    }
  }
  if (!op.args.empty()) return fail("numbers after the last operator");
  f.ok = true;
  return f;
}

}  // namespace vectortest
