#pragma once
#include "app/core/app_export.h"
#include <QAbstractButton>
#include <functional>

#include "app/widgets/kit_color.h"

// One pill of the previous/next row: glyph and bold label; primary pills filled in their
// colour, others on the surface; disabled pills muted and deaf to clicks. Given a diameter it
// is a round button of that size instead, the glyph alone with the label as its tooltip and
// accessible name.
class APP_EXPORT PrevNextPill : public QAbstractButton {
    Q_OBJECT
public:
    struct Props {
        QString label;
        QString glyph;
        bool glyphBeforeLabel = true;
        bool enabled = true;
        bool primary = false;
        ColorRole color;
        std::function<void()> onTap;
        int roundDiameter = 0;  // 0: a pill that stretches with its row
    };
    explicit PrevNextPill(Props props, QWidget* parent = nullptr);
    const Props& props() const { return props_; }
    void setProps(Props props);
    QColor fillColor() const;
    QColor labelColor() const;
    QSize sizeHint() const override;
    bool isRound() const { return props_.roundDiameter > 0; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyShape();
    Props props_;
};

// The bottom bar's two pills: "Previous" (off on the first question) and "Next" (on only when
// allowed), or "Submit" on the last question (always on, in the success colour).
class APP_EXPORT PrevNextRow : public QWidget {
    Q_OBJECT
public:
    struct Props {
        bool isFirst = false;
        bool isLast = false;
        bool nextEnabled = true;
        std::function<void()> onPrevious;
        std::function<void()> onNext;
        std::function<void()> onSubmit;
        // The last question's pill where an attempt names it otherwise (a mock's "Submit exam"
        // in the danger colour); empty: "Submit" in the success colour.
        QString submitLabel;
        ColorRole submitColor;
    };
    explicit PrevNextRow(Props props, QWidget* parent = nullptr);
    // The next question's place: the same pills, relabelled and switched.
    void setProps(const Props& props);
    PrevNextPill* previous() const { return previous_; }
    PrevNextPill* forward() const { return forward_; }

private:
    PrevNextPill* previous_;
    PrevNextPill* forward_;
};

// A toggle for marking a question for review or flagging a guess: filled with a tick when
// active, a light tint (or the plain surface) otherwise; drawn at 0.55 opacity and deaf when disabled.
class APP_EXPORT MarkGuessButton : public QAbstractButton {
    Q_OBJECT
public:
    struct Props {
        QString label;
        QString glyph;
        bool active = false;
        ColorRole color;
        std::function<void()> onTap;
        bool enabled = true;
        // Off: a light tint of the colour (false: the plain surface, the colour kept for "on").
        bool tintedWhenOff = true;
    };
    explicit MarkGuessButton(Props props, QWidget* parent = nullptr);
    const Props& props() const { return props_; }
    void setProps(Props props);
    QSize sizeHint() const override;
    // The box's fill: the colour when on, its tint or the surface when off.
    QColor fillColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Props props_;
};

// The bottom controls of a timed attempt: Mark and Guess above Previous and Next (or Submit).
// `rebuild` builds them into `holder` (the old ones leave after the click that led here);
// `apply` gives controls already built the flags of another question or a change of flags.
struct APP_EXPORT ExamBottomControls {
    struct Setup {
        bool marked = false;
        bool guessed = false;
        // A guess is about a chosen answer: without one the Guess toggle is off.
        bool chosen = false;
        std::function<void()> onMark;
        std::function<void()> onGuess;
        PrevNextRow::Props navigation;
    };
    MarkGuessButton* mark = nullptr;
    MarkGuessButton* guess = nullptr;
    PrevNextRow* prevNext = nullptr;

    static ExamBottomControls rebuild(QWidget* holder, const Setup& setup);
    void apply(const Setup& setup) const;
};

// How a test is started from the instruction screens.
enum class ExamModeChoice { normal, sectionWise };
APP_EXPORT QString examModeChoiceName(ExamModeChoice choice);  // "ExamModeChoice.normal", …
