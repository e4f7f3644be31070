#pragma once
#include <QColor>
#include <functional>

#include "app/modules/continue_learning/store/library_rules.h"
#include "app/widgets/tappable.h"

// One chip of the MCQ Bank tab's filter row: the filter's label and, beside it, a small badge
// with its count. The selected chip takes the filter's own colour (its tint); the others are
// plain.
class McqFilterChip : public Tappable {
    Q_OBJECT
public:
    // The colours a chip is drawn in.
    struct Colours {
        QColor fill, border;
        double borderWidth = 0;
        QColor label, count, countFill;
    };
    McqFilterChip(LibraryRules::McqFilter filter, int count, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);

    // The filter's tint: ink for All, the accent for Practice, the warning colour for Test,
    // sky blue for Bookmarks, purple for Custom.
    static QColor tintOf(LibraryRules::McqFilter filter, const QObject* context);
    static Colours coloursFor(LibraryRules::McqFilter filter, bool selected, const QObject* context);
    Colours colours() const { return coloursFor(filter_, selected_, this); }
    int count() const { return count_; }
    QSize sizeHint() const override;

protected:
    void tap() override;
    // The screen says which chip is selected: a click asks for its filter, it flips nothing.
    void nextCheckState() override {}
    void paintEvent(QPaintEvent* event) override;

private:
    LibraryRules::McqFilter filter_;
    int count_;
    bool selected_;
    std::function<void()> onTap_;
};
