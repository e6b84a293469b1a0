/*
 * Turns stored entries into UTF-8 fields and gives each exported one an identifier computed from
 * its content. ExportedEntries walks the slots in order, and ContentUid hashes the slot number
 * together with the stored record, so the UID depends on where an entry stands as well as on what
 * it says.
 */
#include "contacts/entry_fields.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "core/entry.h"
#include "platform/cp437.h"

namespace contacts {
namespace {

std::string Field(std::string_view field) { return platform::Cp437ToUtf8(core::Unpadded(field)); }

// FNV-1a, 64 bits, from a starting value.
uint64_t Fnv1a(std::string_view bytes, uint64_t hash) {
  // unsigned char keeps bytes from 0x80 up from being sign-extended into the hash; the product
  // wraps modulo 2^64.
  for (unsigned char c : bytes) hash = (hash ^ c) * 0x100000001B3ULL;
  return hash;
}

}  // namespace

std::string ContentUid(int slot, std::string_view stored) {
  std::string input = std::to_string(slot) + ":" + std::string(stored);
  std::string reversed(input.rbegin(), input.rend());
  uint64_t high = Fnv1a(input, 0xCBF29CE484222325ULL), low = Fnv1a(reversed, 0x84222325CBF29CE4ULL);
  // A UUID of version 8 (made by its own rule) and the RFC 4122 variant.
  high = (high & ~0xF000ULL) | 0x8000ULL;
  // The top two bits become 10, so the fourth group starts with 8, 9, a or b.
  low = (low & ~(3ULL << 62)) | (2ULL << 62);
  // The URN takes 45 characters and a terminator.
  char text[48];
  std::snprintf(text, sizeof text, "urn:uuid:%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFULL));
  return text;
}

EntryFields FieldsOf(const core::Entry& entry) { return {Field(entry.name), Field(entry.number), Field(entry.notes)}; }

EntryFields FieldsOf(std::string_view record) { return FieldsOf(core::EntryFromRecord(record, 0)); }

std::vector<EntryFields> ExportedEntries(const core::DirectorySlots& slots, int count) {
  std::vector<EntryFields> entries;
  for (int i = 1; i <= count && i <= core::kMaxEntries; ++i) {
    if (slots[i] == core::Entry()) continue;
    EntryFields entry = FieldsOf(slots[i]);
    // i counts skipped blanks too: with slot 2 blank, the entry in slot 3 is still hashed as 3.
    entry.uid = ContentUid(i, core::EntryRecord(slots[i]));
    entry.slot = i;
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace contacts
