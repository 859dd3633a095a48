#include "program/field_entry.h"

#include "forms/forms.h"
#include "program/read_entry_line.h"

namespace kesta {

EntryPage::EntryPage(Program& p, std::span<const EntryField> fields, EntryLayout layout)
    : p_(p), fields_(fields), layout_(layout), previous_(fields.size()), typed_(fields.size()) {}

std::string& EntryPage::Text(size_t i) { return p_.record().*fields_[i].text; }

std::string& EntryPage::Previous(size_t i) {
  if (fields_[i].previous) return p_.work().*fields_[i].previous;
  return previous_[i];
}

void EntryPage::DrawField(size_t i, bool lineEnd) {
  const EntryField& f = fields_[i];
  std::string line(f.label);
  if (layout_.form == FieldForm::kAmount) {
    line += PlainNumber(ParseNumber(Text(i)));
  } else {
    line += Text(i);
  }
  line += Blanks(layout_.drawBlanks);
  p_.console.WriteWithinRow(f.row, f.labelCol, line, lineEnd);
}

void EntryPage::DrawFields() {
  for (size_t i = 0; i < fields_.size(); ++i) DrawField(i);
}

void EntryPage::CopyPrevious() {
  for (size_t i = 0; i < fields_.size(); ++i) Previous(i) = Text(i);
}

std::string EntryPage::ReadDefault(size_t i) {
  const EntryField& f = fields_[i];
  return ReadEntryLine(p_.console, f.row, layout_.entryCol, Previous(i), f.readBlanks);
}

bool EntryPage::Reading() const {
  if (reading) return reading();
  return p_.work().PageCommand == "E";
}

void EntryPage::Show(size_t i) {
  if (show) {
    show(i);
    return;
  }
  const EntryField& f = fields_[i];
  if (layout_.form == FieldForm::kAmount) {
    p_.console.WriteAt(f.row, layout_.showCol, Picture(kDisplayTemplate, ParseNumber(Text(i))),
                       true);
  } else {
    p_.console.WriteWithinRow(f.row, layout_.showCol, Blanks(2) + Text(i) + Blanks(f.shownBlanks));
  }
}

void EntryPage::Enter(size_t from) {
  // A field that must be read whatever the pass: refused by its check, or
  // "R" typed into a first field that reads again at once.
  bool forced = false;
  for (size_t i = from; i < fields_.size();) {
    const bool reads = forced || Reading();
    forced = false;
    if (before) before(i, reads);
    bool redo = false;
    if (reads) {
      std::string line = read ? read(i) : ReadDefault(i);
      Text(i) = line;
      typed_[i] = line;
      if (line == "R") {
        Text(i) = Previous(i);
        redo = true;
      }
    }
    Previous(i) = Text(i);
    Show(i);
    if (redo && i > 0) {
      --i;
      continue;
    }
    if (redo && layout_.firstFieldRereads) {
      forced = true;
      continue;
    }
    if (check && !check(i)) {
      forced = true;
      continue;
    }
    ++i;
  }
}

}  // namespace kesta
