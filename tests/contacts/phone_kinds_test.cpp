// A number's label from all its types, and the types the export gives
// back for the labels the import writes.
#include "contacts/phone_kinds.h"

#include <gtest/gtest.h>

namespace {

TEST(PhoneKinds, TheLabelNamesEveryTypeInAFixedOrder) {
  struct Case {
    std::vector<std::string> types;
    std::string label;
  };
  const Case cases[] = {
      {{"home", "fax"}, "home fax"},
      {{"fax", "home"}, "home fax"},
      {{"work", "fax"}, "work fax"},
      {{"voice", "msg", "work"}, "work"},
      {{"cell", "work"}, "work cell"},
      {{"pref", "voice", "cell"}, "cell"},
      {{"pager"}, "pager"},
      {{"work", "work", "fax"}, "work fax"},
      {{"x-nec-hotel"}, "hotel"},
      {{"x-evolution-callback", "work"}, "work callback"},
      {{"dom", "home"}, "home dom"},  // a type of no list comes after the standard ones
      {{"voice", "internet", "pref", "x-custom"}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(contacts::KindLabel(c.types), c.label) << c.label;
}

TEST(PhoneKinds, TheExportKnowsTheLabelsTheImportWrites) {
  struct Case {
    std::string label;
    bool is_label;
    std::vector<std::vector<std::string>> types;  // of each kind
    std::vector<bool> exact;
  };
  const Case cases[] = {
      {"cell", true, {{"cell"}}, {true}},
      {"work fax", true, {{"work", "fax"}}, {true}},
      {"hotel", true, {{"x-hotel"}}, {true}},
      {"mobile", true, {{"cell"}}, {false}},  // an Outlook or Google column's label
      {"business fax", true, {{"work", "fax"}}, {false}},
      {"fax work", true, {{"fax", "work"}}, {false}},
      {"work, work fax", true, {{"work"}, {"work", "fax"}}, {true, true}},
      {"cell friend", false, {}, {}},
      {"Cell", false, {}, {}},
      {"cell, cell", false, {}, {}},
      {"cell,work", false, {}, {}},
      {"", false, {}, {}},
  };
  for (const Case& c : cases) {
    std::vector<contacts::KindTypes> kinds;
    ASSERT_EQ(contacts::LabelTypes(c.label, kinds), c.is_label) << c.label;
    if (!c.is_label) continue;
    ASSERT_EQ(kinds.size(), c.types.size()) << c.label;
    for (size_t i = 0; i < kinds.size(); ++i) {
      EXPECT_EQ(kinds[i].types, c.types[i]) << c.label;
      EXPECT_EQ(kinds[i].exact, c.exact[i]) << c.label;
    }
  }
}

}  // namespace
