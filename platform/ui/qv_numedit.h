#pragma once
// Number edits that take what is typed. A plain spin box refuses a key that
// would leave its range, so typing 120 into 25..100 leaves "12", and on
// leaving it quietly falls back to its earlier value. These accept any
// number while it is typed and, when the edit is left (or interpretText()
// runs, as an action does before it reads the value), round it to the
// decimals shown and clamp it into the range. A text that is no number then
// gives the earlier value back; keys no number holds are refused.
#include <QDoubleSpinBox>
#include <QSpinBox>

namespace qv {

class TQVIntEdit : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
    int valueFromText(const QString &text) const override;
};

class TQVFloatEdit : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
    double valueFromText(const QString &text) const override;
};

} // namespace qv
