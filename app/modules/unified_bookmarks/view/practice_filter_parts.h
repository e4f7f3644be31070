#pragma once
// The pieces the practice filter screen is made of: a titled section card, a filter chip in its
// two looks, a check row and one option of the mode picker.
#include <QString>
#include <functional>

#include "app/widgets/tappable.h"

class QWidget;

namespace practice_filter_parts {

// A card on the surface colour: the title in capitals as its header, `trailing` (may be null) at
// the header's end, `child` below.
QWidget* sectionCard(const QString& title, QWidget* child, QWidget* trailing, QWidget* parent);

// One choice of a wrapping chip row. `tinted`: a chosen chip is tinted, outlined and labelled in
// the accent; `filled`: a chosen chip is filled with the accent under a white label. An unchosen
// chip of either look has the surface colour, a border-colour outline and an ink label.
class FilterChip : public Tappable {
    Q_OBJECT
public:
    enum class Look { tinted, filled };
    FilterChip(Look look, QString text, bool chosen, std::function<void()> onTap, QWidget* parent);
    QString text() const { return text_; }
    bool chosen() const { return chosen_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    Look look_;
    QString text_;
    bool chosen_;
    std::function<void()> onTap_;
};

// [☑ label]: a tap asks for the opposite of `checked`.
class CheckRow : public Tappable {
    Q_OBJECT
public:
    CheckRow(QString label, bool checked, std::function<void(bool)> onChanged, QWidget* parent);
    QString label() const { return label_; }
    bool checked() const { return checked_; }
    QSize sizeHint() const override;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString label_;
    bool checked_;
    std::function<void(bool)> onChanged_;
};

// [◉ Label / line]: one session kind of the mode picker, the current one marked.
class ModeOption : public Tappable {
    Q_OBJECT
public:
    ModeOption(QString label, QString line, bool current, std::function<void()> onSelect, QWidget* parent);
    bool current() const { return current_; }
    QSize sizeHint() const override;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString label_;
    QString line_;
    bool current_;
    std::function<void()> onSelect_;
};

}  // namespace practice_filter_parts
