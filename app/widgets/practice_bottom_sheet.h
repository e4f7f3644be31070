#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QDateTime>
#include <QWidget>
#include <optional>

#include "app/models/json_kit.h"
#include "app/models/practice_count_model.h"
#include "app/models/test_data.h"
#include "app/widgets/tappable.h"

class QVBoxLayout;
class QHBoxLayout;
class QVariantAnimation;

namespace practice_sheet {

// The custom test behind "All Questions" when the caller names none (build setting
// PELSKORA_DEFAULT_PRACTICE_CUSTOM_TEST_ID).
APP_EXPORT QString defaultPracticeCustomTestId();

// What the practice sheet asks of the screen that opens it. A missing action counts as offline:
// nothing is sent and nothing opens.
struct APP_EXPORT PracticeActions {
    // Whether requests may be sent now.
    std::function<bool()> isOnline;
    // The practice counts of a set (a failure throws).
    std::function<QCoro::Task<PracticeCountModel>(QString id, QString type, bool isCustom)> practiceCount;
    // All questions of a list (drill "All Questions") and the answered or unanswered ones
    // ("Answered" / "Unanswered"); empty on any failure.
    std::function<QCoro::Task<QList<test_data::TestData>>(QString drill, QString listId, bool isAll, bool isMock,
                                                          bool isCustom)> allQuestions;
    std::function<QCoro::Task<QList<test_data::TestData>>(QString drill, QString type, QString id, bool isAll,
                                                          bool isCustom)> drillQuestions;
    // Creates the practice attempt; nothing when the call failed.
    std::function<QCoro::Task<std::optional<Json>>(QString type, Json body)> createPracticeAttempt;
    // Hands the questions and the set's kind to the practice player's store.
    std::function<void(QList<test_data::TestData> questions, QString type)> handOverPracticeQuestions;
};

// What the page under the sheet shows when the server will not create the practice attempt.
APP_EXPORT QString practiceRefusedText();

// What the three options show for the answered and unanswered counts.
struct APP_EXPORT OptionView {
    QString title;
    QString line;
    qint64 count = 0;
    bool recommended = false;
};
// "All Questions", "Answered Questions", "Unanswered Questions", in that order.
APP_EXPORT QList<OptionView> optionViews(qint64 answered, qint64 unanswered);

// Minutes of a "HH:MM[:SS]" duration (a plain number counts as minutes; anything else, a
// negative one or one longer than the exam clock runs is 0).
APP_EXPORT int durationMinutes(const QString& timeDuration);
// ISO 8601 local date-time without a zone designator ("2024-05-01T09:30:00.000").
APP_EXPORT QString isoLocal(const QDateTime& time);

// One option row: icon tile, title (and "RECOMMENDED"), the line under it, the count pill and a
// chevron; the selected row in accent-soft with an accent border, the change animated.
class APP_EXPORT OptionRow : public Tappable {
    Q_OBJECT
public:
    OptionRow(int index, QString icon, std::function<QColor(const QObject*)> color, std::function<void(int)> onTap,
              QWidget* parent);
    void setView(const OptionView& view);
    OptionView view() const { return view_; }
    void setSelected(bool selected);
    bool selected() const { return selected_; }
    QSize sizeHint() const override;
    bool tappable() const override { return bool(onTap_); }

protected:
    void tap() override { onTap_(index_); }
    void paintEvent(QPaintEvent* event) override;

private:
    int index_;
    QString icon_;
    std::function<QColor(const QObject*)> color_;
    std::function<void(int)> onTap_;
    OptionView view_;
    bool selected_ = false;
    double mix_ = 0;  // 0 plain … 1 selected
    QVariantAnimation* fade_;
};

}  // namespace practice_sheet

// "Practice Mode" over a saved question set: how many questions are available, answered and
// unanswered, three drills with a recommendation, and "Next", which fetches the chosen
// questions, creates a practice attempt and opens the practice player.
class APP_EXPORT PracticeBottomSheet : public QWidget {
    Q_OBJECT
public:
    struct Input {
        QString id;
        QString mainId;
        QString type;  // "McqBookmark", "MockBookmark" or "Custom"
        QString timeDuration;
        QString title;
        bool isAll = false;
        bool isCustom = false;
    };

    PracticeBottomSheet(Input input, practice_sheet::PracticeActions actions, QWidget* parent = nullptr);
    // Shows the sheet (as a bottom sheet or, with `asDialog`, in a dialog); completes when closed.
    static QCoro::Task<void> show(QWidget* context, Input input, practice_sheet::PracticeActions actions,
                                  bool asDialog = false);

    std::optional<int> selectedOption() const { return selected_; }
    void onOptionSelected(int index);
    bool loading() const { return loading_; }
    qint64 answered() const { return answered_; }
    qint64 unanswered() const { return unanswered_; }
    QList<practice_sheet::OptionRow*> rows() const { return rows_; }
    QWidget* nextButton() const { return next_; }
    QWidget* cancelButton() const { return cancel_; }

    // The list the "All Questions" drill reads (`mainId`, else the default custom test).
    QString listId() const;
    // The attempt body of a drill (0, 1, 2) for a start at `now`.
    Json attemptBody(int option, const QDateTime& now) const;

    QCoro::Task<void> getPracticeCount();
    QCoro::Task<void> next();

private:
    void refresh();
    QWidget* buildButtons();

    Input input_;
    practice_sheet::PracticeActions actions_;
    std::optional<int> selected_;
    bool loading_ = false;
    bool starting_ = false;
    qint64 answered_ = 0;
    qint64 unanswered_ = 0;
    QList<practice_sheet::OptionRow*> rows_;
    QWidget* optionsBox_ = nullptr;
    QWidget* spinnerBox_ = nullptr;
    QWidget* buttons_ = nullptr;
    QWidget* buttonSpinner_ = nullptr;
    QWidget* next_ = nullptr;
    QWidget* cancel_ = nullptr;
};
