#include "contacts/card_patch.h"

#include <algorithm>

#include "contacts/ascii_case.h"
#include "contacts/hex_escape.h"
#include "contacts/vcard_writer.h"

namespace contacts {
namespace {

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Text escaped as the card's version escapes it: 2.1 only the semicolon.
std::string EscapedFor(std::string_view text, int version) {
  if (version >= 30) return Escaped(text);
  std::string out;
  for (char c : text) {
    if (c == ';') out += '\\';
    out += c;
  }
  return out;
}

std::string QuotedPrintable(std::string_view text) {
  return HexEscaped(text, '=', [](unsigned char c) { return c == '=' || c < 0x20 || c >= 0x7F; });
}

// The head with its CHARSET parameter naming UTF-8, which every value
// written here is in.
std::string HeadInUtf8(const std::string& head) {
  std::vector<std::string> parts = SplitOutsideQuotes(head, ';');
  std::string out = parts[0];
  for (size_t i = 1; i < parts.size(); ++i)
    out += ";" + (StartsWithWord(parts[i], "charset=") ? std::string("CHARSET=UTF-8") : parts[i]);
  return out;
}

// A property line with a new value (escaped text), encoded as the property
// declares it.
std::string WrittenLine(const std::string& head, const Property& p, std::string_view escaped) {
  std::string charset = Lower(p.charset);
  bool other_charset = !charset.empty() && charset != "utf-8" && charset != "utf8" && charset != "us-ascii";
  std::string out = other_charset && !IsAscii(escaped) ? HeadInUtf8(head) : head;
  out += ':';
  out += p.encoding == "quoted-printable" ? QuotedPrintable(escaped) : std::string(escaped);
  return out;
}

bool IsGenericType(std::string_view type) {
  return core::SameAsciiWord(type, "pref") || core::SameAsciiWord(type, "voice") || core::SameAsciiWord(type, "msg") ||
         core::SameAsciiWord(type, "internet");
}

// The head of a TEL with its kinds replaced by types; the generic types
// (pref, voice) and every other parameter stay.
std::string HeadWithTypes(const std::string& head, std::vector<std::string> types, int version) {
  std::vector<std::string> parts = SplitOutsideQuotes(head, ';');
  std::string out = parts[0];
  std::vector<std::string> generic;
  for (size_t i = 1; i < parts.size(); ++i) {
    const std::string& param = parts[i];
    size_t eq = param.find('=');
    if (eq == std::string::npos && !IsEncodingWord(param)) {
      if (IsGenericType(Trimmed(param))) generic.push_back(std::string(Trimmed(param)));
    } else if (eq != std::string::npos && core::SameAsciiWord(Trimmed(param.substr(0, eq)), "type")) {
      std::string list = param.substr(eq + 1);
      if (list.size() >= 2 && list.front() == '"' && list.back() == '"') list = list.substr(1, list.size() - 2);
      for (const std::string& t : SplitOutsideQuotes(list, ','))
        if (IsGenericType(Trimmed(t))) generic.push_back(std::string(Trimmed(t)));
    } else {
      out += ";" + param;
    }
  }
  types.insert(types.end(), generic.begin(), generic.end());
  if (types.empty()) return out;
  if (version < 30) {
    for (const std::string& t : types) out += ";" + t;
    return out;
  }
  out += ";TYPE=";
  for (size_t i = 0; i < types.size(); ++i) out += (i > 0 ? "," : "") + types[i];
  return out;
}

struct NotesParts {
  std::string label, note;
};

// Notes taken apart into the kind of the number and the note: the card's
// own kind when they begin with it (followed by "; " or their end), else,
// when a new label may be looked for, the label they begin with.
NotesParts SplitNotes(const std::string& notes, const std::string& kind, bool new_label) {
  if (!kind.empty() && notes.starts_with(kind)) {
    std::string_view rest = std::string_view(notes).substr(kind.size());
    if (rest.empty() || rest.starts_with("; ")) return {kind, std::string(rest.substr(rest.empty() ? 0 : 2))};
  }
  if (!new_label) return {"", notes};
  LabelledNotes split = SplitLabel(notes);
  return {split.label, split.rest};
}

// The TYPE values a number of that kind gets: those of every kind of the
// label, in capitals as vCard 2.1 and 3.0 write them, in small letters as
// 4.0 does.
std::vector<std::string> TypesOf(const std::string& label, int version) {
  std::vector<std::string> types;
  for (const KindTypes& kind : SplitLabel(label).kinds)
    for (std::string t : kind.types) {
      if (version < 40) t = Upper(t);
      if (std::find(types.begin(), types.end(), t) == types.end()) types.push_back(t);
    }
  return types;
}

struct NameParts {
  std::string family, given;
  bool both = false;  // written "Family, Given"
};

NameParts SplitName(const std::string& name) {
  size_t comma = name.find(", ");
  if (comma == std::string::npos) return {name, "", false};
  return {name.substr(0, comma), name.substr(comma + 2), true};
}

// Replaces the first old in text by now; false when text has no old.
bool ReplaceIn(std::string& text, const std::string& old, const std::string& now) {
  size_t at = old.empty() ? std::string::npos : text.find(old);
  if (at == std::string::npos) return false;
  text.replace(at, old.size(), now);
  return true;
}

class Patcher {
 public:
  Patcher(const CardText& card, const Contact& contact) : card_(card), contact_(contact), edit_(card) {}

  void Apply(const EntryChange& change) {
    if (change.phone < 0 || change.phone >= static_cast<int>(contact_.phones.size())) return;
    const Phone& phone = contact_.phones[change.phone];
    if (change.removed) {
      RemovePhone(phone);
      return;
    }
    if (change.after.name != change.before.name) WriteName(change.before.name, change.after.name);
    std::string label = Lower(Trimmed(phone.label));
    // The notes at the last sync were the card's: its kind of the number,
    // then its note.
    NotesParts before = SplitNotes(change.before.notes, label, false),
               after = SplitNotes(change.after.notes, label, true);
    if (after.note != before.note) WriteNote(after.note);
    bool new_number = change.after.number != change.before.number, new_label = after.label != before.label;
    if (new_number || new_label)
      WriteTel(phone, new_number ? &change.after.number : nullptr, new_label ? &after.label : nullptr);
  }

  void GiveUid(const std::string& uid) {
    if (!card_.uid.empty() || uid.empty()) return;
    std::vector<const CardLine*> uids = LinesNamed(card_, "uid");
    std::vector<const CardLine*> versions = LinesNamed(card_, "version");
    if (!uids.empty())
      edit_.Replace(*uids.front(), "UID:" + uid);
    else if (!versions.empty())
      edit_.AddAfter(*versions.front(), "UID:" + uid);
    else
      edit_.AddBeforeEnd("UID:" + uid);
  }

  std::string Text() const { return edit_.Text(); }

 private:
  std::string Escape(std::string_view text) const { return EscapedFor(text, card_.version); }

  void RemovePhone(const Phone& phone) {
    std::vector<const CardLine*> tels = LinesAt(card_, phone.lines);
    for (const CardLine* tel : tels) edit_.Remove(*tel);
    // An Apple label is a line of its own in the number's group; it goes
    // with the last line of the group.
    for (const CardLine* tel : tels) {
      const std::string& group = tel->property.group;
      if (group.empty()) continue;
      bool group_left = std::any_of(card_.lines.begin(), card_.lines.end(), [&](const CardLine& l) {
        return l.property.group == group && l.property.name != "x-ablabel" && !edit_.Removed(l);
      });
      if (group_left) continue;
      for (const CardLine& l : card_.lines)
        if (l.property.group == group && !edit_.Removed(l)) edit_.Remove(l);
    }
  }

  void WriteTel(const Phone& phone, const std::string* number, const std::string* label) {
    for (const CardLine* tel : LinesAt(card_, phone.lines)) {
      const Property& p = tel->property;
      std::string head = label ? HeadWithTypes(tel->head, TypesOf(*label, card_.version), card_.version) : tel->head;
      if (!number) {
        edit_.Replace(*tel, head + ":" + p.value);
      } else {
        bool uri = StartsWithWord(Trimmed(DecodedValue(p)), "tel:");
        edit_.Replace(*tel, WrittenLine(head, p, (uri ? "tel:" : "") + Escape(*number)));
      }
      // The kind is now the TEL's own: an Apple label of its group would
      // name the old one.
      if (label && !p.group.empty())
        for (const CardLine& l : card_.lines)
          if (l.property.group == p.group && l.property.name == "x-ablabel") edit_.Remove(l);
    }
  }

  void WriteNote(const std::string& note) {
    std::vector<const CardLine*> notes = LinesNamed(card_, "note");
    for (size_t i = note.empty() ? 0 : 1; i < notes.size(); ++i) edit_.Remove(*notes[i]);
    if (note.empty()) return;
    if (notes.empty())
      edit_.AddBeforeEnd("NOTE:" + Escape(note));
    else
      edit_.Replace(*notes.front(), WrittenLine(notes.front()->head, notes.front()->property, Escape(note)));
  }

  // The card's name as the reader took it: N's family and given names
  // when it has both (the entry's "Family, Given"), else FN.
  void WriteName(const std::string& before_name, const std::string& after_name) {
    std::vector<const CardLine*> ns = LinesNamed(card_, "n"), fns = LinesNamed(card_, "fn");
    std::vector<std::string> parts;
    std::string family, given;
    if (!ns.empty()) {
      parts = Components(DecodedValue(ns.front()->property));
      family = std::string(Trimmed(Unescaped(parts[0], card_.version)));
      given = parts.size() > 1 ? std::string(Trimmed(Unescaped(parts[1], card_.version))) : "";
    }
    if (family.empty() || given.empty()) {
      WriteFormattedName(fns, after_name);
      return;
    }
    NameParts before = SplitName(before_name), after = SplitName(after_name);
    parts.resize(std::max<size_t>(parts.size(), 2));
    std::string new_family = family, new_given = given;
    if (!after.both) {
      new_family = after_name;
      new_given.clear();
    } else {
      if (after.family != before.family) new_family = after.family;
      if (after.given != before.given) new_given = after.given;
    }
    if (new_family != family) parts[0] = Escape(new_family);
    if (new_given != given) parts[1] = Escape(new_given);
    std::string value;
    for (size_t i = 0; i < parts.size(); ++i) value += (i > 0 ? ";" : "") + parts[i];
    edit_.Replace(*ns.front(), WrittenLine(ns.front()->head, ns.front()->property, value));
    // FN keeps its own form ("Dr. Olga Petrova") where the parts are found
    // in it.
    std::string fn = fns.empty() ? "" : Unescaped(DecodedValue(fns.front()->property), card_.version);
    bool kept = !fn.empty() && (new_family == family || ReplaceIn(fn, family, new_family)) &&
                (new_given == given || ReplaceIn(fn, given, new_given));
    if (!kept) fn = new_given.empty() ? new_family : new_given + " " + new_family;
    WriteFormattedName(fns, fn, ns.front());
  }

  void WriteFormattedName(const std::vector<const CardLine*>& fns, const std::string& name,
                          const CardLine* after = nullptr) {
    if (!fns.empty())
      edit_.Replace(*fns.front(), WrittenLine(fns.front()->head, fns.front()->property, Escape(name)));
    else if (after)
      edit_.AddAfter(*after, "FN:" + Escape(name));
    else
      edit_.AddBeforeEnd("FN:" + Escape(name));
  }

  const CardText& card_;
  const Contact& contact_;
  CardEdit edit_;
};

}  // namespace

std::string PatchCard(const CardText& card, const Contact& contact, const std::vector<EntryChange>& changes,
                      const std::string& new_uid) {
  Patcher patcher(card, contact);
  for (const EntryChange& change : changes) patcher.Apply(change);
  patcher.GiveUid(new_uid);
  return patcher.Text();
}

}  // namespace contacts
