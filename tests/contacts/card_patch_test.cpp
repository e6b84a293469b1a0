// Writing an entry's change into a card another program made: only the
// lines of what changed differ, every other byte stays; and the cards of
// entries that have none.
#include <gtest/gtest.h>

#include "contacts/card_patch.h"
#include "contacts/entry_mapping.h"
#include "contacts/new_card.h"
#include "contacts/vcard_reader.h"
#include "tests/support/directory_records.h"
#include "tests/support/replaced.h"

namespace {

using contacts::EntryFields;
using testing_support::Replaced;

// A phone's card: two numbers, an Apple label in a group, e-mail, a folded
// photo, a vendor's property and a name in letters code page 437 lacks.
const std::string kPhoneCard =
    "BEGIN:VCARD\r\n"
    "VERSION:3.0\r\n"
    "PRODID:-//Apple Inc.//iPhone OS 17.0//EN\r\n"
    "N:\xC5\x81ukasiewicz;Grzegorz;;Dr.;\r\n"
    "FN:Dr. Grzegorz \xC5\x81ukasiewicz\r\n"
    "EMAIL;TYPE=INTERNET;TYPE=HOME;TYPE=pref:g@example.pl\r\n"
    "TEL;TYPE=CELL;TYPE=VOICE;TYPE=pref:+48 601 000 001\r\n"
    "item1.TEL:+48 22 000 002\r\n"
    "item1.X-ABLabel:_$!<Other>!$_\r\n"
    "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAgGBgcGBQgHBwcJCQgKDBQNDAsLDBkSEw8UHR\r\n"
    " ofHh0aHBwgJC4nICIsIxwcKDcpLDAxNDQ0Hyc5PTgyPC4zNDL/2wBDAQkJCQwLDBgNDRgyIRwh\r\n"
    "X-SOCIALPROFILE;type=twitter:https://twitter.com/grzegorz\r\n"
    "NOTE:Met at the fair\\, booth 12\r\n"
    "UID:2F1B7A34-1111-4C3A-9A57-0123456789AB\r\n"
    "END:VCARD\r\n";

// The entry of phone k as the import makes it.
EntryFields EntryOf(const std::string& card, int phone) {
  // Each number of the card makes a record of its own, so phone is the index of a number: in
  // kPhoneCard 0 is the cell number and 1 the one in group item1.
  contacts::ContactRecords r = contacts::RecordsOf(contacts::ReadVcards(card).contacts.at(0));
  return contacts::FieldsOf(r.records.at(phone));
}

// The card goes in twice, as the raw text to patch and as the contact parsed from it. With the
// default empty uid no UID line is added, even to a card that has none.
std::string Patched(const std::string& card, const std::vector<contacts::EntryChange>& changes,
                    const std::string& uid = "") {
  contacts::CardText text;
  std::string why;
  EXPECT_TRUE(contacts::ReadCardText(card, text, why)) << why;
  return contacts::PatchCard(text, contacts::ReadVcards(card).contacts.at(0), changes, uid);
}

contacts::EntryChange Edit(const std::string& card, int phone, std::function<void(EntryFields&)> change) {
  EntryFields before = EntryOf(card, phone), after = before;
  change(after);
  // A field that the change leaves alone is equal in before and after, which is how the patch can
  // tell what to keep. The false says that the entry is not deleted.
  return {phone, before, after, false};
}

TEST(CardPatch, OnlyWhatTheUserChangedChanges) {
  struct Case {
    const char* what;
    std::function<void(EntryFields&)> change;
    int phone;
    // The whole card after the patch, made from the original by replacing just the changed text,
    // so a stray change in another line fails the case too.
    std::string want;
  };
  // The notes field starts with the number's kind, and the card's note follows after "; ". So
  // "cell; lunch on Fridays" rewrites NOTE and leaves TEL alone, "cell" by itself removes the NOTE
  // line, and "work; ..." swaps CELL for WORK while VOICE and pref stay. A new kind for the
  // labelled number also drops its X-ABLabel line.
  const Case cases[] = {
      {"a number", [](EntryFields& e) { e.number = "+48 601 999 999"; }, 0,
       Replaced(kPhoneCard, "pref:+48 601 000 001", "pref:+48 601 999 999")},
      {"the other number, in a group", [](EntryFields& e) { e.number = "+48 22 999 999"; }, 1,
       Replaced(kPhoneCard, "item1.TEL:+48 22 000 002", "item1.TEL:+48 22 999 999")},
      // The entry holds the family name as "Lukasiewicz"; the user changed
      // only the given name, so the card keeps its own.
      {"the given name", [](EntryFields& e) { e.name = "Lukasiewicz, Grzes"; }, 0,
       Replaced(Replaced(kPhoneCard, ";Grzegorz;;Dr.;", ";Grzes;;Dr.;"), "FN:Dr. Grzegorz", "FN:Dr. Grzes")},
      {"the whole name", [](EntryFields& e) { e.name = "Nowak, Jan"; }, 0,
       Replaced(Replaced(kPhoneCard, "N:\xC5\x81ukasiewicz;Grzegorz;", "N:Nowak;Jan;"),
                "FN:Dr. Grzegorz \xC5\x81ukasiewicz", "FN:Dr. Jan Nowak")},
      {"the note", [](EntryFields& e) { e.notes = "cell; lunch on Fridays"; }, 0,
       Replaced(kPhoneCard, "NOTE:Met at the fair\\, booth 12", "NOTE:lunch on Fridays")},
      {"the note taken away", [](EntryFields& e) { e.notes = "cell"; }, 0,
       Replaced(kPhoneCard, "NOTE:Met at the fair\\, booth 12\r\n", "")},
      {"the kind of a number", [](EntryFields& e) { e.notes = "work; Met at the fair, booth 12"; }, 0,
       Replaced(kPhoneCard, "TEL;TYPE=CELL;TYPE=VOICE;TYPE=pref:", "TEL;TYPE=WORK,VOICE,pref:")},
      {"the kind of a labelled number", [](EntryFields& e) { e.notes = "home fax; Met at the fair, booth 12"; }, 1,
       Replaced(Replaced(kPhoneCard, "item1.TEL:", "item1.TEL;TYPE=HOME,FAX:"), "item1.X-ABLabel:_$!<Other>!$_\r\n",
                "")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Patched(kPhoneCard, {Edit(kPhoneCard, c.phone, c.change)}), c.want);
  }
}

TEST(CardPatch, ADeletedEntryTakesItsNumberAndItsLabelOut) {
  // Both copies of the entry are equal here; the true marks the deletion. The label line shares
  // the group item1 with the number and must go with it.
  EXPECT_EQ(Patched(kPhoneCard, {{1, EntryOf(kPhoneCard, 1), EntryOf(kPhoneCard, 1), true}}),
            Replaced(kPhoneCard, "item1.TEL:+48 22 000 002\r\nitem1.X-ABLabel:_$!<Other>!$_\r\n", ""));
  EXPECT_EQ(Patched(kPhoneCard, {{0, EntryOf(kPhoneCard, 0), EntryOf(kPhoneCard, 0), true}}),
            Replaced(kPhoneCard, "TEL;TYPE=CELL;TYPE=VOICE;TYPE=pref:+48 601 000 001\r\n", ""));
}

TEST(CardPatch, CardsOfOtherShapesKeepTheirOwnWays) {
  struct Case {
    const char* what;
    std::string card;
    std::function<void(EntryFields&)> change;
    std::string uid;
    std::string want;
  };
  // Line feeds without carriage returns, types without TYPE=, names in ISO-8859-1 and a
  // quoted-printable note, in which =C3=BC is one letter in UTF-8.
  const std::string v21 =
      "BEGIN:VCARD\nVERSION:2.1\nN;CHARSET=ISO-8859-1:M\xFCller;Hans\nFN;CHARSET=ISO-8859-1:Hans M\xFCller\n"
      "TEL;WORK;VOICE:0711 1\nNOTE;ENCODING=QUOTED-PRINTABLE:Gr=C3=BC=C3=9Fe\nEND:VCARD\n";
  const std::string v40 =
      "BEGIN:VCARD\nVERSION:4.0\nUID:urn:uuid:1\nFN:Ann\nTEL;VALUE=uri;TYPE=cell:tel:+1-555-0100\nEND:VCARD\n";
  // New names are UTF-8, so the rewritten N and FN lines change their CHARSET to match. The note
  // keeps its encoding: the bytes C3 9F become =C3=9F and the blank stays a blank. The entry's
  // number carries no "tel:", yet the patched line keeps it. The last case edits nothing, so the
  // UID line is the sole difference.
  const Case cases[] = {
      {"a 2.1 card's number, with its bare types", v21, [](EntryFields& e) { e.number = "0711 2"; }, "",
       Replaced(v21, "TEL;WORK;VOICE:0711 1", "TEL;WORK;VOICE:0711 2")},
      {"a name in another charset", v21, [](EntryFields& e) { e.name = "M\xC3\xB6ller, Hans"; }, "",
       Replaced(Replaced(v21, "N;CHARSET=ISO-8859-1:M\xFCller;", "N;CHARSET=UTF-8:M\xC3\xB6ller;"),
                "FN;CHARSET=ISO-8859-1:Hans M\xFCller", "FN;CHARSET=UTF-8:Hans M\xC3\xB6ller")},
      {"a quoted-printable note", v21, [](EntryFields& e) { e.notes = "work; Gr\xC3\xBC\xC3\x9F Gott"; }, "",
       Replaced(v21, "NOTE;ENCODING=QUOTED-PRINTABLE:Gr=C3=BC=C3=9Fe",
                "NOTE;ENCODING=QUOTED-PRINTABLE:Gr=C3=BC=C3=9F Gott")},
      {"a tel: URI", v40, [](EntryFields& e) { e.number = "+1-555-0199"; }, "",
       Replaced(v40, "tel:+1-555-0100", "tel:+1-555-0199")},
      {"a card without a UID gets one", v21, [](EntryFields&) {}, "new-uid",
       Replaced(v21, "VERSION:2.1\n", "VERSION:2.1\nUID:new-uid\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Patched(c.card, {Edit(c.card, 0, c.change)}, c.uid), c.want);
  }
}

TEST(NewCard, ReadingItGivesBackTheEntry) {
  // The comma divides the name into N's family and given parts, and FN turns them round to "Jane
  // Doe". The words before the semicolon become the types; the rest becomes the note, with its
  // comma escaped.
  EXPECT_EQ(contacts::NewCard({"Doe, Jane", "555 0100", "work cell; met at the fair, booth 12"}, "u-1"),
            "BEGIN:VCARD\r\nVERSION:3.0\r\nPRODID:-//Ringlore//NONSGML Ringlore//EN\r\nUID:u-1\r\nFN:Jane Doe\r\n"
            "N:Doe;Jane;;;\r\nTEL;TYPE=WORK,CELL:555 0100\r\nNOTE:met at the fair\\, booth 12\r\nEND:VCARD\r\n");
  // Shapes that a round trip could lose: separators inside a name or number, empty fields, notes
  // that start with a kind's word and go on. The last name is split into two literals because the
  // "a" after \xB1 would otherwise be read as one more hex digit.
  const EntryFields entries[] = {
      {"Doe, Jane", "555 0100", "cell"},
      {"Acme Corp", "0800 123", "work; the front desk"},
      {"A, B, C", "1;2,3", "cell friend"},
      {", Only given", "", ""},
      {"Only a name", "", ""},
      {"", "555", "home fax"},
      {"Mo", "1", "mobile; an Apple label beside it"},
      {"Jo", "2", "work, work fax"},
      {"Tr\xC3\xA9s, Ma\xC3\xB1"
       "ana",
       "+34 x22", "; a note"},
  };
  for (const EntryFields& e : entries) {
    SCOPED_TRACE(e.name);
    // EntryOf throws if the card yields no record, so even an entry without a number has to come
    // back as one.
    EXPECT_EQ(EntryOf(contacts::NewCard(e, "u"), 0).name, e.name);
    EXPECT_EQ(EntryOf(contacts::NewCard(e, "u"), 0).number, e.number);
    EXPECT_EQ(EntryOf(contacts::NewCard(e, "u"), 0).notes, e.notes);
  }
}

}  // namespace
