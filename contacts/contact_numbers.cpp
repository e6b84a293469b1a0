/*
 * Regroups a contact's phones by number key in order of first appearance, keeping the first
 * spelling of each number and gathering the labels and lines of its repeats.
 */
#include "contacts/contact_numbers.h"

#include <algorithm>

#include "contacts/ascii_case.h"
#include "contacts/phone_kinds.h"
#include "contacts/phone_number.h"

namespace contacts {

void SettleNumbers(Contact& contact) {
  if (contact.entry) return;
  bool ours = contact.origin == platform::TextOrigin::kRinglore;
  struct Number {
    Phone phone;
    std::string key;
    std::vector<std::string> labels;
  };
  std::vector<Number> numbers;
  for (Phone& phone : contact.phones) {
    if (!ours) phone.number = MarkedExtension(phone.number);
    std::string key = NumberKey(phone.number);
    // Numbers without a key count as the same only when their text is equal; otherwise all of them
    // would fall into one phone.
    auto same = std::find_if(numbers.begin(), numbers.end(), [&](const Number& n) {
      return n.key == key && (!key.empty() || n.phone.number == phone.number);
    });
    // Key and label are taken before the phone is moved into the list below.
    std::string label = Lower(Trimmed(phone.label));
    if (same == numbers.end()) {
      numbers.push_back({std::move(phone), key, {}});
      same = numbers.end() - 1;
    } else {
      same->phone.lines.insert(same->phone.lines.end(), phone.lines.begin(), phone.lines.end());
    }
    if (!label.empty()) same->labels.push_back(label);
  }
  contact.phones.clear();
  for (Number& n : numbers) {
    n.phone.label = JoinedLabels(n.labels);
    contact.phones.push_back(std::move(n.phone));
  }
}

}  // namespace contacts
