// The kind of a number ("cell", "home fax", "work cell") as the import
// writes it at the start of an entry's notes, made from a vCard's types,
// and the types the export gives back for it, so that other programs see a
// cell number as a cell number.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace contacts {

// The label of a number's vCard types (lower case, as written): every type
// but voice, pref, msg and internet, the standard ones in a fixed order
// (the place, then the kind: "work fax", never "fax work"), then others in
// their order, then the vendors' own without their "x-" and vendor prefix
// ("x-nec-hotel" is "hotel"). "" when no type says anything.
std::string KindLabel(const std::vector<std::string>& types);

// The labels of one number that a card gives twice with different kinds
// (a work phone that is also the work fax), joined in their order.
std::string JoinedLabels(const std::vector<std::string>& labels);

// A label the import writes, as the export writes it back: the vCard
// types of each of its kinds (a joined label has several), and whether
// those types alone give the label back (else the export names the label
// too). False for text that is no such label ("cell friend", "Cell").
struct KindTypes {
  std::string label;               // this kind's part of the label
  std::vector<std::string> types;  // as TYPE values, lower case
  bool exact = false;              // KindLabel(types) is the label
};
bool LabelTypes(std::string_view label, std::vector<KindTypes>& kinds);

}  // namespace contacts
