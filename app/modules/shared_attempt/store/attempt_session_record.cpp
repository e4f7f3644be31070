#include "app/modules/shared_attempt/store/attempt_session_record.h"

#include <QLoggingCategory>
#include <cmath>

#include "app/helpers/clock.h"
#include "app/modules/shared_attempt/store/shared_attempt_log.h"

AttemptSessionRecord::AttemptSessionRecord(McqSessionPersistence& sessions, SessionResumeService& resume, QObject* parent)
    : QObject(parent), sessions_(sessions), resume_(resume),
      starter_([&sessions](const McqSessionState& record) { sessions.startSession(record); }) {}

// However the screen closes (Save & Exit, another page taking its place, the window closing), the
// record it held is saved as it stands and let go of: left current, it would keep this window's
// claim on the attempt, and the next start could not resume it.
AttemptSessionRecord::~AttemptSessionRecord() { held_.release(); }

QString AttemptSessionRecord::keyOf(const AttemptBundle& bundle) {
    return bundle.sessionId.isEmpty() ? bundle.examId : bundle.sessionId;
}

McqSessionType AttemptSessionRecord::sessionTypeFor(AttemptMode mode) {
    switch (mode) {
    case AttemptMode::practice: return McqSessionType::practice;
    case AttemptMode::test: return McqSessionType::test;
    case AttemptMode::mock: return McqSessionType::mock;
    case AttemptMode::custom: return McqSessionType::customPractice;
    case AttemptMode::section: return McqSessionType::mock;
    }
    return McqSessionType::practice;
}

AttemptSessionRecord::PaperTopics AttemptSessionRecord::topicsOfPaper(const std::optional<QString>& paperJson) {
    PaperTopics topics;
    if (!paperJson || paperJson->isEmpty()) return topics;
    const Json paper = json_kit::parse(paperJson->toUtf8());
    if (paper.is_discarded() || !paper.is_object()) return topics;
    // Each id is read under its wire name, else its older name. A value of another kind ends the
    // reading: the ids after it are not trusted either.
    const auto read = [&paper](const char* name, const char* older, std::optional<QString>& into) {
        const char* key = paper.contains(name) && !paper[name].is_null() ? name : older;
        if (!paper.contains(key) || paper[key].is_null()) return true;
        if (!paper[key].is_string()) return false;
        into = QString::fromStdString(paper[key].get<std::string>());
        return true;
    };
    read("category_id", "categoryId", topics.categoryId) && read("subcategory_id", "subcategoryId", topics.subcategoryId) &&
        read("topic_id", "topicId", topics.topicId);
    return topics;
}

McqSessionState AttemptSessionRecord::newRecord(const AttemptBundle& bundle, const std::optional<QString>& paperJson,
                                                const QDateTime& now) {
    McqSessionState record;
    record.sessionId = keyOf(bundle);
    record.userExamId = record.sessionId;
    record.sessionType = sessionTypeFor(bundle.mode);
    record.startedAt = IsoInstant::fromDateTime(now);
    record.totalQuestions = int(bundle.questions.size());
    for (const AttemptQuestion& q : bundle.questions) record.questionIds << q.id;
    record.totalTimeLimitSeconds = bundle.timeLimitSeconds.value_or(0);
    record.mockExamId = bundle.examId;
    record.examName = bundle.title;
    if (paperJson) record.paperJson = paperJson;
    const PaperTopics topics = topicsOfPaper(paperJson);
    record.categoryId = topics.categoryId;
    record.subcategoryId = topics.subcategoryId;
    record.topicId = topics.topicId;
    return record;
}

void AttemptSessionRecord::boot(const AttemptBundle& bundle) {
    if (booted_) return;
    booted_ = true;
    key_ = keyOf(bundle);
    if (key_.isEmpty()) return setState(State::none);

    // Taking the pending resume clears it, whether it is this attempt's or not.
    const std::optional<McqSessionState> pending = resume_.consumePendingResume();
    if (pending && pending->userExamId.value_or(QString()) == key_) {
        sessions_.attachExistingSession(*pending);
        return setState(State::attached);
    }
    // The host may have resumed or started this attempt's record itself; and a stored record of
    // this key holds answers a fresh start would wipe. Either is continued instead.
    if (isCurrent()) return setState(State::attached);
    try {
        for (const McqSessionState& stored : sessions_.listResumable())
            if (stored.sessionId == key_) {
                sessions_.attachExistingSession(stored);
                return setState(State::attached);
            }
    } catch (const std::exception& e) {
        qCWarning(lcSharedAttempt).noquote() << "[attempt] reading the paused sessions failed:" << e.what();
    }

    std::optional<QString> paper;
    if (bundle.callbacks.paperJsonProvider) paper = bundle.callbacks.paperJsonProvider();
    pending_ = newRecord(bundle, paper, Clock::now());
    start();
}

void AttemptSessionRecord::retry() {
    if (state_ == State::failed && pending_) start();
}

void AttemptSessionRecord::start() {
    try {
        starter_(*pending_);
    } catch (const PausedSessionLimitReachedException& e) {
        pausedCount_ = e.current();
        pausedMax_ = e.max();
        heldWrites_.clear();
        return setState(State::refused);
    } catch (const std::exception& e) {
        failure_ = QString::fromUtf8(e.what());
        qCWarning(lcSharedAttempt).noquote() << "[attempt] starting the session record failed:" << failure_;
        return setState(State::failed);
    }
    failure_.clear();
    setState(State::started);
    // What the student did while the start was failing belongs to this record.
    const QList<std::function<void()>> held = std::exchange(heldWrites_, {});
    for (const auto& change : held) write(change);
}

bool AttemptSessionRecord::isCurrent() const {
    const std::optional<McqSessionState>& current = sessions_.currentSession();
    return !key_.isEmpty() && current && current->sessionId == key_;
}

void AttemptSessionRecord::write(std::function<void()> change) {
    if ((state_ == State::attached || state_ == State::started) && isCurrent()) return change();
    if (state_ == State::failed) heldWrites_.append(std::move(change));
}

void AttemptSessionRecord::recordAnswer(const QString& questionId, int index, const QString& optionKey, qint64 elapsedMs) {
    const qint64 seconds = std::llround(double(std::max<qint64>(elapsedMs, 0)) / 1000.0);
    write([this, questionId, index, optionKey, seconds] {
        sessions_.updateAnswer(questionId, index, optionKey, std::nullopt, std::nullopt, seconds);
    });
}

void AttemptSessionRecord::bundleChanged(const AttemptBundle& previous, const AttemptBundle& next) {
    if (next.currentIndex != previous.currentIndex) {
        const int index = next.currentIndex;
        write([this, index] { sessions_.updateCurrentIndex(index); });
    }
    const AttemptQuestion* before = previous.current();
    const AttemptQuestion* now = next.current();
    if (!before || !now) return;
    if (before->bookmarked == now->bookmarked && before->markedForReview == now->markedForReview && before->isGuess == now->isGuess)
        return;
    const bool bookmarked = now->bookmarked, marked = now->markedForReview, guess = now->isGuess;
    const int index = next.currentIndex;
    write([this, bookmarked, guess, marked, index] { sessions_.updateMark(bookmarked, guess, marked, index); });
}

void AttemptSessionRecord::complete() {
    // Only this attempt's own record is completed; another screen's is left alone.
    if ((state_ == State::attached || state_ == State::started) && isCurrent()) sessions_.completeSession();
    heldWrites_.clear();
}

void AttemptSessionRecord::setState(State state) {
    state_ = state;
    if (state == State::attached || state == State::started) held_.note(sessions_, key_);
    emit stateChanged();
}
