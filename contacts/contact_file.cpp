#include "contacts/contact_file.h"

#include <string>

#include "contacts/csv_reader.h"
#include "contacts/text_encoding.h"
#include "contacts/vcard_reader.h"

namespace contacts {

ReadFault StreamContactFile(std::string_view bytes, const ContactSink& each) {
  // UTF-16 is turned into UTF-8 once, for both the test and the reader.
  std::string utf8;
  if (IsUtf16(bytes)) {
    utf8 = FileTextToUtf8(bytes);
    bytes = utf8;
  }
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos) return {};
  return LooksLikeVcard(bytes) ? StreamVcards(bytes, each) : StreamCsvContacts(bytes, each);
}

ReadOutcome ReadContactFile(std::string_view bytes) {
  return Collected([&](const ContactSink& each) { return StreamContactFile(bytes, each); });
}

}  // namespace contacts
