#include "contacts/contact_file.h"

#include "contacts/csv_reader.h"
#include "contacts/text_encoding.h"
#include "contacts/vcard_reader.h"

namespace contacts {

ReadOutcome ReadContactFile(std::string_view bytes) {
  if (FileTextToUtf8(bytes).find_first_not_of(" \t\r\n") == std::string::npos) {
    ReadOutcome empty;
    empty.error_line = 1;
    empty.error = "the file is empty";
    return empty;
  }
  return LooksLikeVcard(bytes) ? ReadVcards(bytes) : ReadCsvContacts(bytes);
}

}  // namespace contacts
