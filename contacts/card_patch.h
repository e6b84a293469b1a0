// Entries written back into their card, changing only what the user
// changed: a new number changes that number's TEL, a new name N and FN, new
// notes NOTE (and the TEL's TYPE when the type label at their start
// changed); a deleted entry takes its TEL out. Every other property and
// parameter stays byte for byte, and so does a field that the entry holds
// shortened or in other letters but that the user did not edit: a name
// part that did not change keeps the card's own text.
#pragma once

#include <string>
#include <vector>

#include "contacts/card_text.h"
#include "contacts/contact.h"
#include "contacts/entry_fields.h"

namespace contacts {

struct EntryChange {
  int phone = 0;         // which of the contact's numbers the entry is
  EntryFields before;    // the entry at the last sync
  EntryFields after;     // the entry now
  bool removed = false;  // the entry was deleted
};

// contact is what the reader made of the card. A card without a UID gets
// new_uid.
std::string PatchCard(const CardText& card, const Contact& contact, const std::vector<EntryChange>& changes,
                      const std::string& new_uid);

}  // namespace contacts
