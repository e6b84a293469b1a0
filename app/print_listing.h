// The bytes of the printed directory, apart from the printer: the heading
// block of every page, one 78-character line an entry, the final form feed.
// The DOS program's printer driver followed every carriage return with a
// line feed; the texts here carry both, so the printer side passes bytes on
// untouched.
#pragma once

#include <string>

#include "core/directory.h"

namespace app {

inline constexpr int kEntriesPerPage = 50;

// Form feed, the column heading, CR LF, 78 hyphens, CR LF.
std::string PageHeading();
// Name, number and notes columns of one record, then CR LF.
std::string ListingLine(const core::Entry& entry);
// The form feed that ends the listing, as a line of its own.
std::string FinalFormFeed();

}  // namespace app
