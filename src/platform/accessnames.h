#pragma once
// What a screen reader says for a control: the label that stands beside it.
class QLabel;
class QWidget;

namespace platform {

// Makes `label` the label of `control`: its buddy (the label relation and the
// mnemonic), and the control's name where its own caption would win (a
// button), so the control reads by the label's text, blanks trimmed.
void SetLabel(QLabel* label, QWidget* control);

}  // namespace platform
