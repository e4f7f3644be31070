#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/models/json_kit.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/tappable.h"

namespace sheet_parts { class CtaButton; }

namespace report_action_bar {

// What the report bar asks of the screen that shows it. Without `solutionReport` the review
// does not open; without `bulkBookmarkFromMock` a bulk bookmark reads as failed.
struct APP_EXPORT ReportBarActions {
    // The solution report of an attempt, as the "solutionreport" route takes it.
    std::function<QCoro::Task<QVariant>(QString userExamId)> solutionReport;
    // Bookmarks the questions of an attempt that match a filter: the reply's "data" counts,
    // nothing on any failure.
    std::function<QCoro::Task<std::optional<Json>>(QString attemptId, QString filter)> bulkBookmarkFromMock;
};

// One filter of the bulk bookmark sheet.
struct APP_EXPORT BookmarkFilter {
    QString key;
    QString title;
    QString subtitle;
    QString icon;
    ColorRole color;
};
// "wrong", "guessed", "slow", "all", in the order shown.
APP_EXPORT QList<BookmarkFilter> bookmarkFilters();

// The snack bar after a bulk bookmark: "4 bookmarks added", "Already bookmarked (5)",
// "2 bookmarks added · 3 already saved".
APP_EXPORT QString bulkResultText(const Json& counts);

// A secondary action of the bar: its colour at 8 % as fill and 40 % as outline, the icon and
// the label (extra bold, one line, cut with an ellipsis) in the colour.
class APP_EXPORT SecondaryPill : public Tappable {
    Q_OBJECT
public:
    SecondaryPill(QString icon, QString label, ColorRole color, std::function<void()> onTap, QWidget* parent);
    QString label() const { return label_; }
    // Runs the pill's action (as a press does).
    void tap() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString icon_, label_;
    ColorRole color_;
    std::function<void()> onTap_;
};

// "Bookmark from this attempt": a grab bar, the title and hint, and one tile per filter; a
// tile closes the sheet with its filter key.
class APP_EXPORT BulkBookmarkSheet : public QWidget {
    Q_OBJECT
public:
    explicit BulkBookmarkSheet(QWidget* parent = nullptr);
    QList<QWidget*> tiles() const { return tiles_; }
    void choose(const QString& key);

private:
    QList<QWidget*> tiles_;
};

}  // namespace report_action_bar

// The bottom bar of the report screens: "Review answers" over the full width, and the pills
// "Error book", "Bookmark", "Read mode" and "Retake". The review load runs once at a time.
class APP_EXPORT ReportActionBar : public QWidget {
    Q_OBJECT
public:
    ReportActionBar(QString userExamId, QString examTitle, QString type, std::function<void()> onRetake,
                    report_action_bar::ReportBarActions actions, QString filterVal = {},
                    QString primaryLabel = QStringLiteral("Review answers"), QWidget* parent = nullptr);

    bool busy() const { return busy_; }
    sheet_parts::CtaButton* primaryButton() const { return primary_; }
    QList<report_action_bar::SecondaryPill*> pills() const { return pills_; }

    QCoro::Task<void> openReview();
    void openErrorBook();
    void openReadMode();
    QCoro::Task<void> openBulkBookmark();
    void openRetake();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setBusy(bool busy);
    void openRevision(const QString& mode);

    QString userExamId_, examTitle_, type_;
    std::function<void()> onRetake_;
    report_action_bar::ReportBarActions actions_;
    QString filterVal_, primaryLabel_;
    bool busy_ = false;
    sheet_parts::CtaButton* primary_;
    QList<report_action_bar::SecondaryPill*> pills_;
};
