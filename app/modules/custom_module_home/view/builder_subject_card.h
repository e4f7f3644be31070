#pragma once
#include <QHash>
#include <QList>
#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/models/custom_test_sub_by_category_model.h"
#include "app/models/test_category_model.h"
#include "app/widgets/tappable.h"

class KitText;
class QVariantAnimation;
class QVBoxLayout;

// A down chevron drawn turned by `angle` degrees (0 down, 180 up); its owner animates the angle.
class TurningChevron : public QWidget {
    Q_OBJECT
public:
    explicit TurningChevron(QWidget* parent = nullptr);
    void setAngle(double degrees);
    double angle() const { return angle_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double angle_ = 0;
};

// One chapter of a subject card: a 20 px rounded check box (filled with the accent and a white
// tick when chosen; the change blends over 150 ms), the name and "N Qs". One button.
class BuilderChapterRow : public Tappable {
    Q_OBJECT
public:
    static constexpr int kCheckMs = 150;
    BuilderChapterRow(const CustomTestSubByCategoryModel& chapter, bool chosen, std::function<void()> onTap, QWidget* parent = nullptr);
    void setChosen(bool chosen);
    bool chosen() const { return chosen_; }
    // How far the box is towards its chosen look (0 … 1).
    double checkProgress() const { return progress_; }
    QSize sizeHint() const override { return {240, 40}; }

protected:
    void tap() override {
        if (onTap_) onTap_();
    }
    void nextCheckState() override {}
    void paintEvent(QPaintEvent* event) override;

private:
    QString name_;
    QString count_;
    bool chosen_;
    double progress_;
    std::function<void()> onTap_;
    QVariantAnimation* check_;
};

// One subject of the builder. Header (one button): a book tile, the name, "N subtopics selected"
// while any of its loaded chapters is chosen, and a down chevron that turns half a turn while
// open (180 ms). Body, while open, opening and closing over 200 ms (ease out): a spinner while
// the chapters load, "No chapters yet for this subject." when there are none, else a row per
// chapter. The card stays across the builder's redraws so that these changes animate.
class BuilderSubjectCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kChevronMs = 180;
    static constexpr int kBodyMs = 200;
    struct State {
        bool expanded = false;
        bool loading = false;
        std::optional<QList<CustomTestSubByCategoryModel>> chapters;  // none until loaded
        QSet<QString> chosen;                                         // every chosen chapter id
    };

    BuilderSubjectCard(TestCategoryModel subject, std::function<void()> onHeader,
                       std::function<void(const CustomTestSubByCategoryModel&)> onChapter, QWidget* parent = nullptr);
    void setState(const State& state);

    // The subject's loaded chapters that are chosen (0 while none are loaded).
    static int selectedCountFor(const std::optional<QList<CustomTestSubByCategoryModel>>& chapters, const QSet<QString>& chosen);
    // The chevron's turn in degrees (0 closed, 180 open) and the body as drawn now.
    double chevronAngle() const { return angle_; }
    QWidget* body() const { return body_; }
    QList<BuilderChapterRow*> rows() const { return rows_; }
    QString selectedText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuildBody();
    void animateBody(bool open);

    TestCategoryModel subject_;
    std::function<void(const CustomTestSubByCategoryModel&)> onChapter_;
    State state_;
    bool built_ = false;
    QString bodyShape_;
    double angle_ = 0;
    KitText* selected_ = nullptr;
    TurningChevron* chevron_ = nullptr;
    QWidget* body_ = nullptr;
    QVBoxLayout* bodyColumn_ = nullptr;
    QList<BuilderChapterRow*> rows_;
    QVariantAnimation* turn_ = nullptr;
    QVariantAnimation* grow_ = nullptr;
};
