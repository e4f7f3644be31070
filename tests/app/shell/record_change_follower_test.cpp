#include <QTest>
#include <QWidget>
#include <memory>

#include "app/services/progress/student_activity.h"
#include "app/shell/record_change_follower.h"
#include "tests/support/test_registry.h"

// A page under others reads its figures again when it is shown after the student's work changed
// the record while it was hidden (Back from a paper's report), once per return and never for a
// return with no work between, nor for work done while it is on screen.
class RecordChangeFollowerTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QWidget> page_;
    int reloads_ = 0;

    static void work() {
        StudentActivity::instance().recordActivity();
        QCoreApplication::processEvents();  // the event comes once per turn of the loop
    }

private slots:
    void init() {
        page_ = std::make_unique<QWidget>();
        reloads_ = 0;
        new RecordChangeFollower(page_.get(), [this] { ++reloads_; });
        page_->show();
        QVERIFY(QTest::qWaitForWindowExposed(page_.get()));
    }
    void cleanup() { page_.reset(); }

    void workWhileHiddenReloadsOnTheNextShow() {
        page_->hide();
        work();
        work();
        QCOMPARE(reloads_, 0);
        page_->show();
        QCOMPARE(reloads_, 1);
        page_->hide();
        page_->show();
        QCOMPARE(reloads_, 1);  // nothing changed since
    }

    void workOnScreenIsThePagesOwn() {
        work();
        page_->hide();
        page_->show();
        QCOMPARE(reloads_, 0);
    }
};

REGISTER_TEST(RecordChangeFollowerTest);
#include "record_change_follower_test.moc"
