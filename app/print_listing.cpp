#include "app/print_listing.h"

#include "core/entry.h"

namespace app {
namespace {

constexpr char kFormFeed = '\x0C';
const std::string kLineEnd = "\r\n";

// The field without its trailing blanks, then a space and a hyphen leader,
// cut to the column's width.
std::string Column(const std::string& field, int width) {
  return (core::Unpadded(field) + " " + std::string(width, '-')).substr(0, width);
}

}  // namespace

std::string PageHeading() {
  return kFormFeed + std::string("         Name           Phone Number                      Notes") + kLineEnd +
         std::string(78, '-') + kLineEnd;
}

std::string ListingLine(const core::Entry& entry) {
  return Column(entry.name, core::kNameLength) + " " +
         Column(entry.number.substr(0, core::kNumberShown), core::kNumberShown) + " " + entry.notes + kLineEnd;
}

std::string FinalFormFeed() { return kFormFeed + kLineEnd; }

}  // namespace app
