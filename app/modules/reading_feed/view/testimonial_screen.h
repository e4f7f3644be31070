#pragma once
#include <QCoroTask>
#include <QList>
#include <QWidget>

#include "app/modules/reading_feed/store/testimonial_records.h"
#include "app/modules/reading_feed/store/testimonial_rules.h"
#include "app/modules/reading_feed/store/testimonial_service.h"

class QStackedLayout;
class QVBoxLayout;
class AppRefresh;

// The students' published reviews: the ratings summary, the featured review, the exam and video
// chips and the review cards; "Write" opens the review form. The cached list shows first, then
// the server's. When the first load brings nothing at all (nothing cached, request failed) the
// page says so and offers a retry instead of spinning.
class TestimonialScreen : public QWidget {
    Q_OBJECT
public:
    explicit TestimonialScreen(TestimonialService service = TestimonialService(), QWidget* parent = nullptr);

    const QList<GetTestimonialListModel>& reviews() const { return reviews_; }
    testimonial_rules::ExamFilter filter() const { return filter_; }
    void setFilter(testimonial_rules::ExamFilter filter);
    bool loading() const { return loading_; }

    // Pull to refresh: subscribes again and completes no sooner than 400 ms later.
    QCoro::Task<void> reload();
    void openWriteReview();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> watch();
    QCoro::Task<void> writeReview();
    void rebuild();
    QWidget* hero(QWidget* parent) const;
    QWidget* featuredCard(const GetTestimonialListModel& review, QWidget* parent) const;
    QWidget* filterChips(QWidget* parent);
    QWidget* reviewCard(const GetTestimonialListModel& review, QWidget* parent) const;

    TestimonialService service_;
    QList<GetTestimonialListModel> reviews_;
    testimonial_rules::ExamFilter filter_ = testimonial_rules::ExamFilter::all;
    bool loading_ = true;
    bool delivered_ = false;  // some list has arrived since the screen opened
    bool started_ = false;
    int generation_ = 0;      // the current subscription; older streams stop at their next event
    QStackedLayout* stack_ = nullptr;
    QWidget* spinnerPage_ = nullptr;
    QWidget* failedPage_ = nullptr;
    AppRefresh* refresh_ = nullptr;
    QVBoxLayout* column_ = nullptr;
};
