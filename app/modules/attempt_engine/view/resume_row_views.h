#pragma once
#include "app/core/app_export.h"
#include <QWidget>
#include <functional>

#include "app/modules/attempt_engine/store/resume_meta.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/tappable.h"

// The common look of every paused-session row: a type pill, the "SECTIONED" pill, detail chips
// and a resume button. None keeps state; each draws what its caller gives it, in token colours.

// A session type's colour in the theme of `context` (the accent for practice and tests).
APP_EXPORT QColor resumeColor(const ResumeColor& color, const QObject* context);
APP_EXPORT ColorRole resumeColorRole(const ResumeColor& color);

// A small rounded label in bold text of the colour: filled with the colour at 14 %, or
// outlined with it at 50 % and unfilled.
class APP_EXPORT ResumePill : public QWidget {
    Q_OBJECT
public:
    enum class Style { filled, outlined };
    ResumePill(QString label, ColorRole color, Style style, QWidget* parent = nullptr);
    QString label() const { return label_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString label_;
    ColorRole color_;
    Style style_;
};

// The session type's label on a pill filled with its colour.
class APP_EXPORT ResumeTypePill : public ResumePill {
    Q_OBJECT
public:
    ResumeTypePill(QString label, ColorRole color, QWidget* parent = nullptr)
        : ResumePill(std::move(label), std::move(color), Style::filled, parent) {}
};

// "SECTIONED" on a pill outlined in the session type's colour.
class APP_EXPORT ResumeModePill : public ResumePill {
    Q_OBJECT
public:
    ResumeModePill(QString label, ColorRole color, QWidget* parent = nullptr)
        : ResumePill(std::move(label), std::move(color), Style::outlined, parent) {}
};

// An icon and a short detail in small muted type, only as wide as they need.
class APP_EXPORT ResumeMetaChip : public QWidget {
    Q_OBJECT
public:
    ResumeMetaChip(QString icon, QString text, QWidget* parent = nullptr);
    QString text() const { return text_; }
    QString icon() const { return icon_; }
    void setText(const QString& text);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString icon_;
    QString text_;
};

// The base of the rows' buttons: the kit's button, with an accessible name; click, Enter or
// Space runs the action.
class APP_EXPORT ResumeTapButton : public Tappable {
    Q_OBJECT
public:
    ResumeTapButton(QString label, std::function<void()> onTap, QWidget* parent = nullptr);

protected:
    void tap() override;

private:
    std::function<void()> onTap_;
};

// A button as wide as its row: the icon before the bold label, both in the colour, on the
// colour at 10 % with a thin outline at 35 %; `filled` draws it in the colour with white text
// (the banner's card). Click, Enter or Space runs the action; the kit's ring shows inside the
// box when the keys reach it.
class APP_EXPORT ResumeButton : public ResumeTapButton {
    Q_OBJECT
public:
    ResumeButton(ColorRole color, std::function<void()> onTap, QString label, QString icon, bool filled = false,
                 QWidget* parent = nullptr);
    QSize sizeHint() const override;
    void relabel(const QString& label, const QString& icon);
    // The colour of the label and icon: the colour itself on its tint, or one that reads on the fill.
    QColor labelColor() const;
    QColor fillColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColorRole color_;
    QString icon_;
    bool filled_;
};

// A text button: the bold label in the colour, no box; click, Enter or Space runs it, hover
// underlines it and the kit's ring shows when the keys reach it (the prompt's discard, in the
// danger colour).
class APP_EXPORT ResumeTextButton : public ResumeTapButton {
    Q_OBJECT
public:
    ResumeTextButton(QString label, ColorRole color, std::function<void()> onTap, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColorRole color_;
};

// A thin rounded progress bar: `fraction` of its width in the colour on a faint track.
class APP_EXPORT ResumeProgressBar : public QWidget {
    Q_OBJECT
public:
    ResumeProgressBar(ColorRole color, double fraction, QWidget* parent = nullptr);
    void setFraction(double fraction);
    double fraction() const { return fraction_; }
    QSize sizeHint() const override { return {120, 6}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColorRole color_;
    double fraction_;
};

// The "answered" line of a paused session: "12 / 60 answered" with the total across sections.
struct APP_EXPORT AnsweredLine {
    qint64 answered = 0;
    qint64 total = 0;
    QString text;
    bool showsProgress = false;  // only when the total is above 0
    double fraction = 0;
    static AnsweredLine from(const McqSessionState& session);
};
