#pragma once
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include <QCoroTask>

#include "app/modules/timed_exam/store/sectioned_resume.h"
#include "app/modules/timed_exam/store/test_start_rules.h"
#include "app/widgets/tappable.h"

// The parts of the page before a timed MCQ test: the mode cards, the paused-attempt banner, and
// the sectioned layout's cards, marking pills, status key rows, agreement row.

// Sketch: [⏱] Normal mode                                     (◉)
//             One timer for the full exam. …
//             (Questions: 100) (Time: 1h 30m)
class QVariantAnimation;
class ModeOptionCard : public Tappable {
    Q_OBJECT
public:
    struct Props {
        bool selected = false;
        QString icon;
        QString title;
        QString description;
        QStringList chips;
        std::function<void()> onTap;
    };
    explicit ModeOptionCard(Props props, QWidget* parent = nullptr);
    bool selected() const { return props_.selected; }
    QStringList chips() const { return props_.chips; }

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    Props props_;
};

// "EXAM MODE" and the two mode cards; the chosen one is selected.
QWidget* createModePicker(qint64 totalSeconds, int questionCount, bool sectionWise, std::function<void(bool sectionWise)> choose,
                          QWidget* parent = nullptr);

// The banner of a paused attempt of this test: answered count, time spent, a bar, a hint.
class PausedBanner : public QWidget {
    Q_OBJECT
public:
    explicit PausedBanner(const test_start_rules::PausedSummary& summary, QWidget* parent = nullptr);
    QString line() const { return summary_.line; }
    std::optional<double> progress() const { return summary_.progress; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    test_start_rules::PausedSummary summary_;
    QWidget* bar_ = nullptr;
};

// A full-width card: an accent-tinted icon square, the title in bold, then `content`.
QWidget* createSectionCard(const QString& icon, const QString& title, QWidget* content, QWidget* parent = nullptr);
// "+4 Correct" on a pale tint of the colour with a border of it.
QWidget* createMarkingPill(const QString& label, const QString& value, QColor (*colour)(const QObject*), QWidget* parent = nullptr);
// The accent box that says the test runs section by section.
QWidget* createSectionedModeBanner(QWidget* parent = nullptr);
// One bullet line: a small accent dot and the text.
QWidget* createBulletRow(const QString& text, QWidget* parent = nullptr);

// The bar under a page's content: the surface colour with a soft line above it.
QWidget* createBottomBar(QWidget* parent = nullptr);

// One row of the status key: the shipped picture of that state, its title and its explanation.
struct StatusKeyRow {
    QString title;
    QString subtitle;
    QString picture;  // "assets/image/…"; empty draws a plain circle outline
};
const QList<StatusKeyRow>& statusKeyRows();
QWidget* createStatusRow(const StatusKeyRow& row, QWidget* parent = nullptr);

// [✓] I have read the instructions — a click or Space anywhere on the row flips the tick.
class AgreeCheckRow : public Tappable {
    Q_OBJECT
public:
    AgreeCheckRow(bool ticked, std::function<void(bool)> onChange, QWidget* parent = nullptr);
    bool ticked() const { return ticked_; }
    void setTicked(bool ticked);
    // How far the box is drawn towards ticked (0 outline … 1 filled with the tick); it eases to
    // the ticked flag over 150 ms.
    double tickProgress() const;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool ticked_;
    std::function<void(bool)> onChange_;
    QVariantAnimation* tick_;
};

// "Pick up where you left off?" for a section-wise attempt left part-way: its age, position and
// progress, and "Start fresh" / "Resume". A click outside does not close it.
class SectionedResumePrompt : public QWidget {
    Q_OBJECT
public:
    explicit SectionedResumePrompt(const sectioned_resume::PromptTexts& texts, QWidget* parent = nullptr);
    // true: resume; false: start fresh; a null value when it was closed otherwise.
    static QCoro::Task<QVariant> ask(QWidget* context, const sectioned_resume::PromptTexts& texts);
    QWidget* resumeButton() const { return resume_; }
    QWidget* freshButton() const { return fresh_; }

signals:
    void decided(bool resume);

private:
    QWidget* resume_ = nullptr;
    QWidget* fresh_ = nullptr;
};
