#pragma once
#include <QCoroTask>
#include <QPointer>

#include "app/models/json_kit.h"
#include "app/modules/bookmark_tests/view/bookmark_test_parts.h"

class BookmarkNewStore;
class BookmarkTreeLists;
class CustomButton;
class KitTextField;
class TintedPill;
namespace sheet_parts {
class NoteField;
}
class QSlider;

// The builder's last step: the module's name, description, question count and minutes (both
// up to the picked bookmarks), and "Create Module". A created module (or one held for later)
// returns the student to the dashboard, which reloads; a refused one keeps the form with the
// server's reason.
class BookMarkConfigrationScreen : public bookmark_test_parts::BookmarkPage {
    Q_OBJECT
public:
    explicit BookMarkConfigrationScreen(QString type, QWidget* parent = nullptr);
    int questionCount() const { return questions_; }
    int duration() const { return minutes_; }
    void setQuestionCount(int n);
    void setDuration(int minutes);
    void setName(const QString& name);
    void setDescription(const QString& description);
    // The picked bookmarks (sum of the tests' bookmark counts) and the steppers' bound (at least 1).
    qint64 selectedCount() const;
    int upperBound() const;
    bool createEnabled() const;
    // Whether the minus (0, 2) and plus (1, 3) buttons of the question and duration cards act.
    bool stepperEnabled(int index) const;
    // The texts at the right of the two foot lines: the bound, then the duration and "N max".
    QStringList footTexts() const;
    // The count chip and the summary line as shown.
    QString chipText() const;
    QString summaryText() const;
    // Whether the body shows the progress indicator (the step lists still loading) instead of the form.
    bool showsLoading() const;
    int durationMinutes() const { return minutes_; }
    // The request body, keys in the server's order.
    Json requestBody() const;
    QCoro::Task<void> handleCreate();
    // "MCQ BOOKMARK", "MOCK BOOKMARK" or the kind in capitals.
    static QString typeLabel(const QString& type);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void popAfterCreate();

    QString type_;
    QPointer<BookmarkNewStore> store_;
    QPointer<BookmarkTreeLists> lists_;
    QWidget* form_ = nullptr;
    QWidget* loadingView_ = nullptr;
    KitTextField* name_ = nullptr;
    sheet_parts::NoteField* description_ = nullptr;
    TintedPill* chip_ = nullptr;
    KitText* summary_ = nullptr;
    KitText* questionValue_ = nullptr;
    KitText* durationValue_ = nullptr;
    KitText* durationFoot_ = nullptr;
    KitText* questionFoot_ = nullptr;
    QSlider* questionSlider_ = nullptr;
    QSlider* durationSlider_ = nullptr;
    CustomButton* create_ = nullptr;
    QWidget* steppers_[4] = {nullptr, nullptr, nullptr, nullptr};  // minus and plus of each card
    int questions_ = 1;
    int minutes_ = 1;
    bool started_ = false;
    bool creating_ = false;
};
