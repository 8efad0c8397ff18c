#include "library/type_library_binary.h"

#include <algorithm>
#include <cstring>

#include "core/error.h"

namespace corvane::library {
namespace {

// The layout: a 0x54-byte header (4 more with a help DLL), the offsets of the type descriptions,
// then fifteen segment entries (offset, length, two reserved words). Type descriptions are
// 0x64-byte records in the first segment, found by index; a reference to one inside the file
// (a "hreftype") is its record's offset, index * 0x64.
constexpr size_t kHeaderSize = 0x54;
constexpr uint32_t kHelpDllFlag = 0x100;
constexpr size_t kTypeInfoSize = 0x64;
constexpr int kSegTypeInfos = 0, kSegRefs = 3, kSegGuids = 5, kSegNames = 7, kSegTypeDescs = 9;
constexpr size_t kGuidEntrySize = 24;  // GUID, hreftype, next in hash chain
constexpr size_t kRefEntrySize = 16;   // hreftype, flags, custom data, next
// Offsets inside a type description record.
constexpr size_t kTiKind = 0x00, kTiFlags = 0x30, kTiName = 0x34, kTiImplTypes = 0x4C,
                 kTiDatatype1 = 0x54;
constexpr uint32_t kKindClass = 5;
constexpr uint16_t kVtUserDefined = 0x1D;

[[noreturn]] void bad(const std::string& what) {
  throw Error(err::kInvalidPropertyValue, "type library: " + what);
}

struct Segment {
  size_t offset = 0;
  size_t length = 0;
  bool present = false;
};

class Tlb {
 public:
  explicit Tlb(std::span<const uint8_t> bytes) : bytes_(bytes.begin(), bytes.end()) {
    if (bytes_.size() < kHeaderSize || std::memcmp(bytes_.data(), "MSFT", 4) != 0)
      bad("not a binary type library (no MSFT header)");
    count_ = u32(0x20);
    size_t at = kHeaderSize + ((u32(0x14) & kHelpDllFlag) ? 4 : 0);
    if (count_ > 4096) bad("too many type descriptions");
    at += 4 * count_;
    for (int i = 0; i < 15; ++i, at += 16) {
      const int32_t offset = int32_t(u32(at));
      const int32_t length = int32_t(u32(at + 4));
      if (offset < 0 || length <= 0) continue;
      if (size_t(offset) + size_t(length) > bytes_.size()) bad("a segment past the end");
      segments_[i] = {size_t(offset), size_t(length), true};
    }
    if (!segments_[kSegTypeInfos].present ||
        segments_[kSegTypeInfos].length < count_ * kTypeInfoSize)
      bad("the type descriptions do not fit their segment");
  }

  uint32_t count() const { return count_; }
  std::vector<uint8_t>& bytes() { return bytes_; }

  uint32_t u32(size_t at) const {
    if (at + 4 > bytes_.size()) bad("a field past the end");
    uint32_t v;
    std::memcpy(&v, bytes_.data() + at, 4);
    return v;
  }
  void put32(size_t at, uint32_t v) {
    if (at + 4 > bytes_.size()) bad("a field past the end");
    std::memcpy(bytes_.data() + at, &v, 4);
  }
  size_t typeInfo(uint32_t index) const {
    return segments_[kSegTypeInfos].offset + index * kTypeInfoSize;
  }
  const Segment& segment(int i) const { return segments_[i]; }

  // The text of the name entry at an offset of the name segment.
  std::string name(uint32_t offset) const {
    const Segment& s = segments_[kSegNames];
    if (!s.present || offset + 12 > s.length) bad("a name outside the name segment");
    const size_t at = s.offset + offset;
    const size_t length = u32(at + 8) & 0xFF;
    if (offset + 12 + length > s.length) bad("a name past its segment");
    return std::string(reinterpret_cast<const char*>(bytes_.data() + at + 12), length);
  }
  // Whether a hreftype names a type description of this file, and which.
  bool local(uint32_t hreftype, uint32_t& index) const {
    if (hreftype % kTypeInfoSize != 0 || hreftype / kTypeInfoSize >= count_) return false;
    index = hreftype / kTypeInfoSize;
    return true;
  }

 private:
  std::vector<uint8_t> bytes_;
  uint32_t count_ = 0;
  Segment segments_[15];
};

std::vector<std::pair<std::string, uint32_t>> implementedOf(const Tlb& tlb, uint32_t index) {
  std::vector<std::pair<std::string, uint32_t>> out;
  const size_t base = tlb.typeInfo(index);
  const Segment& refs = tlb.segment(kSegRefs);
  uint32_t next = tlb.u32(base + kTiDatatype1);
  const uint32_t count = tlb.u32(base + kTiImplTypes) & 0xFFFF;
  for (uint32_t n = 0; n < count && next != 0xFFFFFFFFu; ++n) {
    if (!refs.present || next + kRefEntrySize > refs.length) bad("a reference outside its segment");
    const size_t at = refs.offset + next;
    uint32_t target = 0;
    if (!tlb.local(tlb.u32(at), target)) bad("a class implements a type of another library");
    out.emplace_back(tlb.name(tlb.u32(tlb.typeInfo(target) + kTiName)), tlb.u32(at + 4));
    next = tlb.u32(at + 12);
  }
  return out;
}

// Renumbers a hreftype field that names one of the file's type descriptions.
void remap(Tlb& tlb, size_t at, const std::vector<uint32_t>& newIndex) {
  uint32_t index = 0;
  if (tlb.local(tlb.u32(at), index)) tlb.put32(at, uint32_t(newIndex[index] * kTypeInfoSize));
}

}  // namespace

std::vector<BinaryTypeInfo> readBinaryTypeInfos(std::span<const uint8_t> bytes) {
  const Tlb tlb(bytes);
  std::vector<BinaryTypeInfo> infos;
  for (uint32_t i = 0; i < tlb.count(); ++i) {
    const size_t base = tlb.typeInfo(i);
    BinaryTypeInfo info;
    info.kind = tlb.u32(base + kTiKind) & 0xF;
    info.flags = tlb.u32(base + kTiFlags);
    info.name = tlb.name(tlb.u32(base + kTiName));
    if (info.kind == kKindClass) info.implemented = implementedOf(tlb, i);
    infos.push_back(std::move(info));
  }
  return infos;
}

std::vector<uint8_t> arrangeBinaryTypeLibrary(std::span<const uint8_t> bytes,
                                              const TypeLibrary& description) {
  Tlb tlb(bytes);
  const std::vector<BinaryTypeInfo> infos = readBinaryTypeInfos(bytes);
  if (infos.size() != description.types.size())
    bad("it holds " + std::to_string(infos.size()) + " type descriptions, not " +
        std::to_string(description.types.size()));
  // newIndex[old] is where the description puts the type stored at `old`.
  std::vector<uint32_t> newIndex(infos.size());
  for (size_t old = 0; old < infos.size(); ++old) {
    const auto wanted =
        std::find_if(description.types.begin(), description.types.end(),
                     [&](const TypeDescription& t) { return t.name == infos[old].name; });
    if (wanted == description.types.end()) bad("it holds the unknown type " + infos[old].name);
    newIndex[old] = uint32_t(wanted - description.types.begin());
  }

  // References to type descriptions: in the GUID and name entries, in the reference records
  // of the classes, and in user-defined type descriptors.
  const auto fields = [&](int segment, size_t stride, size_t field) {
    const Segment& s = tlb.segment(segment);
    if (!s.present) return;
    for (size_t at = 0; at + stride <= s.length; at += stride)
      remap(tlb, s.offset + at + field, newIndex);
  };
  fields(kSegGuids, kGuidEntrySize, 16);
  fields(kSegRefs, kRefEntrySize, 0);
  if (const Segment& s = tlb.segment(kSegTypeDescs); s.present)
    for (size_t at = 0; at + 8 <= s.length; at += 8)
      if ((tlb.u32(s.offset + at) & 0xFFFF) == kVtUserDefined)
        remap(tlb, s.offset + at + 4, newIndex);
  if (const Segment& s = tlb.segment(kSegNames); s.present)
    for (size_t at = 0; at + 12 <= s.length;) {
      remap(tlb, s.offset + at, newIndex);
      at += 12 + (((tlb.u32(s.offset + at + 8) & 0xFF) + 3) & ~size_t(3));
    }

  // Move the records, then add the flags the description asks for.
  std::vector<uint8_t>& out = tlb.bytes();
  std::vector<uint8_t> records(out.begin() + long(tlb.typeInfo(0)),
                               out.begin() + long(tlb.typeInfo(tlb.count())));
  for (size_t old = 0; old < infos.size(); ++old)
    std::memcpy(out.data() + tlb.typeInfo(newIndex[old]), records.data() + old * kTypeInfoSize,
                kTypeInfoSize);
  for (uint32_t i = 0; i < tlb.count(); ++i) {
    const size_t flags = tlb.typeInfo(i) + kTiFlags;
    const uint32_t wanted = description.types[i].flags & (kFlagNonExtensible | kFlagHidden);
    tlb.put32(flags, tlb.u32(flags) | wanted);
  }
  return out;
}

}  // namespace corvane::library
