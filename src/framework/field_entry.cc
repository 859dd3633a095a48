#include "framework/field_entry.h"

#include "numbers/formats.h"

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
  // An amount's room is its picture; a text is shown whole, to the row's end.
  const int room =
      layout_.form == FieldForm::kAmount ? static_cast<int>(kDisplayTemplate.size()) : 0;
  return ReadField(p_.console,
                   {.row = f.row,
                    .col = layout_.entryCol,
                    .blanks = f.readBlanks,
                    .roomCol = layout_.showCol,
                    .room = room},
                   Previous(i))
      .typed;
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
    p_.console.WriteWithinRow(f.row, layout_.showCol,
                              Picture(kDisplayTemplate, ParseNumber(Text(i))), true);
  } else {
    p_.console.WriteWithinRow(f.row, layout_.showCol, Blanks(2) + Text(i) + Blanks(f.shownBlanks));
  }
}

void EntryPage::Enter(size_t from) {
  const FieldWalk walk{.first = layout_.firstFieldRereads ? FirstBack::kSame : FirstBack::kOn};
  WalkFields(static_cast<int>(from), static_cast<int>(fields_.size()), walk,
             [this](int i, bool forced) { return Step(static_cast<size_t>(i), forced); });
}

StepEnd EntryPage::Step(size_t i, bool forced) {
  const bool reads = forced || Reading();
  if (before) before(i, reads);
  bool back = false;
  if (reads) {
    const FieldLine l = TakeLine(read ? read(i) : ReadDefault(i), Previous(i));
    Text(i) = l.text;
    typed_[i] = l.typed;
    back = l.back;
  }
  Previous(i) = Text(i);
  Show(i);
  if (back) return StepEnd::Back();
  if (check && !check(i)) return StepEnd::Again();
  return StepEnd::On();
}

}  // namespace kesta
