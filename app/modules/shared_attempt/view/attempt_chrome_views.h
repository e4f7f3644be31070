#pragma once
#include <QWidget>
#include <functional>

#include "app/modules/shared_attempt/store/attempt_bundle.h"
#include "app/modules/shared_attempt/store/q_palette_model.h"
#include "app/widgets/exam_palette_colors.h"
#include "app/widgets/tappable.h"

class AttemptTimerChip;
class PerQuestionTimerChip;
class KitText;
class QuestionPalette;
class QScrollArea;

// The parts of the attempt screen around the question: the app bar, the number strip, the
// answered/marked/pending summary and the section stepper. Each is drawn from the bundle of the
// moment; actions go back through the bundle's hooks or the handlers the screen passes in.

// A round icon control of the attempt screen (app bar actions, the bookmark chip). Its tooltip
// is its accessible name.
class AttemptIconButton : public Tappable {
    Q_OBJECT
public:
    AttemptIconButton(QString icon, QString label, std::function<QColor(const QObject*)> color,
                      std::function<void()> onTap, bool chip = false, QWidget* parent = nullptr);
    void setIcon(const QString& icon) { icon_ = icon; update(); }
    QString iconName() const { return icon_; }

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString icon_;
    std::function<QColor(const QObject*)> color_;
    std::function<void()> onTap_;
    bool chip_;
};

// "Save & Exit" (or "Pause & Exit" for tests and mocks): an accent pill in the app bar.
class SaveAndExitPill : public Tappable {
    Q_OBJECT
public:
    SaveAndExitPill(bool pauseStyle, std::function<void()> onTap, QWidget* parent = nullptr);
    QString label() const;
    QSize sizeHint() const override;

protected:
    void tap() override { if (onTap_) onTap_(); }
    void paintEvent(QPaintEvent* event) override;

private:
    bool pauseStyle_;
    std::function<void()> onTap_;
};

// The attempt's app bar: back arrow, title, text size, the per-question clock of practice, the
// discuss button, the timer chips and the exit pill.
class AttemptAppBar : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> onBack;      // onExit of the host, else the screen's exit confirmation
        std::function<void()> onTextSize;
        std::function<void()> onDiscuss;
        std::function<void()> onSaveAndExit;
        std::function<qint64()> questionElapsedMs;  // the time on the question shown
    };
    AttemptAppBar(const AttemptBundle& bundle, Actions actions, QWidget* parent = nullptr);

    // Whether the per-question clock is shown (practice, no countdown, unanswered).
    static bool showsQuestionClock(const AttemptBundle& bundle);
    // The timer chips, left to right: their labels ("" for an unlabelled chip).
    static QStringList timerChipLabels(const AttemptBundle& bundle);
    // The countdown chips show the bundle's remaining times.
    void setClock(const AttemptBundle& bundle);
    QString questionClockText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Actions actions_;
    PerQuestionTimerChip* clock_ = nullptr;
    QList<AttemptTimerChip*> timerChips_;  // the section's, then the whole test's
};

// The section stepper of sectioned attempts: the section's label and position, then one dot per
// section (done, current, later) joined by lines.
class SectionProgressStepper : public QWidget {
    Q_OBJECT
public:
    explicit SectionProgressStepper(const AttemptBundle& bundle, QWidget* parent = nullptr);
    static bool shownFor(const AttemptBundle& bundle);
    QSize sizeHint() const override { return {320, 64}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int count_;
    int current_;
};

// One numbered cell of the strip: the palette colours of its status, or, for a practice answer
// whose verdict is known (not marked, not a guess), success or danger with a white number.
class AttemptStripCell : public Tappable {
    Q_OBJECT
public:
    AttemptStripCell(const AttemptBundle& bundle, int index, QWidget* parent = nullptr);
    struct Paint {
        QColor fill, border, text;
        std::optional<QColor> marker;
        double borderWidth = 1;
    };
    Paint paintFor() const;
    QuestionStatus status() const { return status_; }
    QSize sizeHint() const override { return {36, 36}; }

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    int index_;
    bool current_;
    QuestionStatus status_;
    bool guess_;
    std::optional<bool> verdict_;  // practice answers only
    std::function<void(int)> onNavigate_;
};

// The strip of question numbers above the question (36-unit cells, 4 apart, scrolling
// sideways); the current cell is brought into view. Wide windows show the system's palette
// (QuestionPalette) in its place.
class AttemptPaletteStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPaletteWidth = 1100;
    AttemptPaletteStrip(const AttemptBundle& bundle, bool wide, QWidget* parent = nullptr);
    // The narrow form's cells (none in the wide form).
    QList<AttemptStripCell*> cells() const { return cells_; }
    // The wide form's palette (null in the narrow form).
    QuestionPalette* questionPalette() const { return palette_; }
    static QPaletteContext paletteContext(AttemptMode mode);
    static QList<QPaletteItem> paletteItems(const AttemptBundle& bundle);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QScrollArea* scroll_ = nullptr;
    QuestionPalette* palette_ = nullptr;
    QList<AttemptStripCell*> cells_;
    int current_;
};

// "Answered", "Marked", "Pending" with their counts, spread over a band.
class AttemptProgressSummary : public QWidget {
    Q_OBJECT
public:
    explicit AttemptProgressSummary(const AttemptBundle& bundle, QWidget* parent = nullptr);
    // "12 Answered", … (tests and the accessible description).
    QStringList chipTexts() const { return texts_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList texts_;
};
