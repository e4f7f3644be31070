/*
 * Turns a test's section records into the texts and figures of its preview, and runs one section
 * at a time as a timed attempt of its own. The free functions keep no state; the model holds the
 * list, the load error and the position being started, and reaches the server and the exam page
 * through its Backend. A launch fetches the questions, reports the start, waits for the exam to
 * close, reports a submission where the section asks for it, then loads the list again. The model
 * may be deleted while a call is pending, so its coroutines check a QPointer after each wait.
 */
#include "app/modules/timed_exam/store/regular_sections.h"

#include <QPointer>
#include <cmath>

#include "app/api_service/api_service.h"
#include "app/models/create_section_exam_model.h"
#include "app/modules/timed_exam/store/exam_store.h"

namespace regular_sections {

// "01:30:20" gives 60 + 30 + 1 = 91 and "01:30" gives 90, while a lone "45" has too few parts and
// gives 0. A part that is not a number counts as 0 and the others still count, so "x:20" gives 20.
int minutesOf(const QString& duration) {
    if (duration.isEmpty()) return 0;
    const QStringList parts = duration.split(QLatin1Char(':'));
    if (parts.size() < 2) return 0;
    const auto number = [](const QString& text) {
        bool ok = false;
        const int v = text.trimmed().toInt(&ok);
        return ok ? v : 0;
    };
    const int seconds = parts.size() >= 3 ? number(parts[2]) : 0;
    return number(parts[0]) * 60 + number(parts[1]) + (seconds > 0 ? 1 : 0);
}

QString totalTimeText(int minutes) {
    if (minutes < 1) return QStringLiteral("No time budget set");
    if (minutes < 60) return QStringLiteral("%1 min total").arg(minutes);
    // 135 minutes split into 135 / 60 = 2 and 135 % 60 = 15, while 120 leaves no remainder and
    // shows the hours alone.
    const int h = minutes / 60;
    const int r = minutes % 60;
    return r == 0 ? QStringLiteral("%1h total").arg(h) : QStringLiteral("%1h %2m total").arg(h).arg(r);
}

// Because a missing flag reads as true, launch() gives the strict-mode notice only when allowSkip
// is explicitly false.
bool readBoolFlag(const std::optional<bool>& flag) {
    return flag.value_or(true);
}

// One section in progress is enough to leave the "tap below" wording: 3 sections with none
// completed and one begun give "0 of 3 completed · 1 in progress".
QString progressLine(int count, int completed, int inProgress) {
    if (completed > 0 || inProgress > 0) {
        QString line = QStringLiteral("%1 of %2 completed").arg(completed).arg(count);
        if (inProgress > 0) line += QStringLiteral(" · %1 in progress").arg(inProgress);
        return line;
    }
    return QStringLiteral("%1 section%2 · tap below to start").arg(count).arg(count == 1 ? QString() : QStringLiteral("s"));
}

int completedPercent(int count, int completed) {
    // Guards the division. Otherwise 2 of 3 gives 66.67, rounded to 67, and 1 of 8 gives 12.5,
    // rounded to 13.
    if (count <= 0) return 0;
    return int(std::round(double(completed) / count * 100.0));
}

QString sectionName(const GetSectionListModel& section, int position) {
    const QString name = section.section.value_or(QString());
    return name.isEmpty() ? QStringLiteral("Section %1").arg(position + 1) : name;
}

// The paper carries the hub's id, not the section's, which is why openExam is handed the section
// as well. Only a missing duration becomes 30 minutes; an empty one is passed on as it is.
TestExamPaperListModel sectionPaper(const GetSectionListModel& section, int position, const QString& hubId,
                                    const QList<test_data::TestData>& questions) {
    TestExamPaperListModel paper;
    paper.sId = hubId;
    paper.examName = sectionName(section, position);
    paper.timeDuration = section.timeDuration.value_or(QStringLiteral("00:30:00"));
    paper.marksAwarded = 4;
    paper.test = questions;
    paper.day = QStringLiteral("0");
    return paper;
}

}  // namespace regular_sections

// Leaves openExam and notify unset. The caller must supply openExam before launch() gets that far,
// since calling an empty std::function throws; notify may stay empty because launch() tests it
// first.
RegularSectionsModel::Backend RegularSectionsModel::Backend::production() {
    Backend b;
    // These lambdas capture nothing and take their strings by value, so the coroutine frame owns
    // the arguments and the ApiService until the awaited call has finished.
    b.loadList = [](QString hubId, QString userExamId) -> QCoro::Task<QList<GetSectionListModel>> {
        const ApiService api;
        auto load = api.getRegularSectionList(hubId, userExamId);
        co_return co_await std::move(load);
    };
    b.loadQuestions = [](QString hubId, QString sectionId, QString userExamId) -> QCoro::Task<QList<test_data::TestData>> {
        const ApiService api;
        auto load = api.getRegularSectionQuestions(hubId, sectionId, userExamId);
        co_return co_await std::move(load);
    };
    b.reportStatus = [](QString userExamId, QString sectionId, QString status) -> QCoro::Task<void> {
        const ApiService api;
        auto send = api.startSectionMasterExamTest(userExamId, sectionId, status);
        co_await std::move(send);
    };
    return b;
}

RegularSectionsModel::RegularSectionsModel(QString hubId, QString userExamId, Backend backend, QObject* parent)
    : QObject(parent), hubId_(std::move(hubId)), userExamId_(std::move(userExamId)), backend_(std::move(backend)) {}

// A failed load leaves sections_ untouched and sets error_, which makes showsList() false.
// loading_ is not raised again for a reload, so the present list stays up until the new one
// replaces it.
QCoro::Task<void> RegularSectionsModel::load() {
    QPointer<RegularSectionsModel> self(this);
    try {
        auto load = backend_.loadList(hubId_, userExamId_);
        QList<GetSectionListModel> sections = co_await std::move(load);
        if (!self) co_return;
        sections_ = std::move(sections);
    } catch (const std::exception& e) {
        if (!self) co_return;
        error_ = QString::fromUtf8(e.what());
    }
    loading_ = false;
    emit changed();
}

QCoro::Task<void> RegularSectionsModel::launch(int position) {
    QPointer<RegularSectionsModel> self(this);
    // launching_ is -1 when idle and doubles as the lock against a second start, so each way out
    // below that still has a model must set it back. A section without isLocked counts as
    // unlocked.
    if (launching_ != -1 || position < 0 || position >= sections_.size() || sections_[position].isLocked.value_or(false)) co_return;
    // A copy, because load() may replace sections_ while this coroutine is suspended.
    const GetSectionListModel section = sections_[position];
    const QString sectionId = section.sectionId.value_or(QString());
    launching_ = position;
    emit changed();
    // Captures `this`, so it may be called only after `self` has been checked.
    const auto notify = [this](const QString& message, bool error) {
        if (backend_.notify) backend_.notify(message, error);
    };
    bool submitted = false;
    try {
        auto loadQuestions = backend_.loadQuestions(hubId_, sectionId, userExamId_);
        const QList<test_data::TestData> questions = co_await std::move(loadQuestions);
        if (!self) co_return;
        // Ends before "in_progress" is reported, so a section without questions is not marked as
        // started.
        if (questions.isEmpty()) {
            notify(QStringLiteral("This section has no questions yet. Ask admin to assign questions."), true);
            launching_ = -1;
            emit changed();
            co_return;
        }
        if (!regular_sections::readBoolFlag(section.allowSkip)) notify(QStringLiteral("Strict mode: you must answer each question before moving on."), false);
        // Has its own try so that a failed status report is only logged and the exam still opens;
        // the outer catch would abandon the launch.
        try {
            auto started = backend_.reportStatus(userExamId_, sectionId, QStringLiteral("in_progress"));
            co_await std::move(started);
        } catch (const std::exception& e) {
            qCDebug(lcTimedExam).noquote() << "createUserSection on section start failed:" << e.what();
        }
        if (!self) co_return;
        auto exam = backend_.openExam(regular_sections::sectionPaper(section, position, hubId_, questions), section);
        submitted = co_await std::move(exam);
    } catch (const std::exception& e) {
        if (!self) co_return;
        notify(QStringLiteral("Could not start section: ") + QString::fromUtf8(e.what()), true);
        launching_ = -1;
        emit changed();
        co_return;
    }
    if (!self) co_return;
    // Only a section the student really submitted is reported so (and locked by the server); one
    // left early stays in progress and can be continued.
    if (submitted && regular_sections::readBoolFlag(section.lockOnSubmit)) {
        // A failed report is only logged here too, and the reload below still runs.
        try {
            auto submitted = backend_.reportStatus(userExamId_, sectionId, QStringLiteral("submitted"));
            co_await std::move(submitted);
        } catch (const std::exception& e) {
            qCDebug(lcTimedExam).noquote() << "createUserSection on section submit failed:" << e.what();
        }
        if (!self) co_return;
    } else {
        qCDebug(lcTimedExam).noquote() << (submitted ? QStringLiteral("[Wave 14.31] section ") + sectionId + QStringLiteral(" kept in_progress (lockOnSubmit=false)")
                                                     : QStringLiteral("section ") + sectionId + QStringLiteral(" kept in_progress (left early)"));
    }
    // Released before the reload, so another section can be started while the list is still being
    // fetched.
    launching_ = -1;
    emit changed();
    auto reload = load();
    co_await std::move(reload);
}
