// Which entry of a list now was which entry of the list at the last sync,
// found by content alone: PHONELIS may have been replaced by a DOS copy,
// sorted, or added to by an import, and a card rewritten by another
// program, with nothing that names its entries.
//
// An entry equal to one of then is that one (the first of equal ones in
// order, so a sort or a move is no change). Of the rest, an entry that
// kept its name or its number is the entry it shares the most fields with
// (the nearest to where it stood among equals): an edit. What is left was
// added, or deleted; an entry that changed its name and its number both
// counts as deleted and added, so that a card is never given someone
// else's name.
#pragma once

#include <string>
#include <vector>

namespace contacts {

// Records are whole (89 characters). then[j]: the record at the last sync; also[j]: a record that counts as
// equal to it too ("" none), or an empty list. now: the records now. For
// each entry of now, the index into then it was, or -1 when it is new.
std::vector<int> AlignEntries(const std::vector<std::string>& then, const std::vector<std::string>& also,
                              const std::vector<std::string>& now);

}  // namespace contacts
