#include "app/modules/shared_attempt/view/sectioned_attempt_state.h"

#include "app/helpers/exam_duration.h"

#include <QPointer>
#include <algorithm>

#include "app/helpers/clock.h"

SectionedAttemptState::SectionedAttemptState(Inputs inputs, QObject* parent) : QObject(parent), in_(std::move(inputs)) {
    answers_ = in_.resumeAnswers;
    marked_ = in_.resumeMarked;
    guessed_ = in_.resumeGuessed;
}

SectionedAttemptState::~SectionedAttemptState() {
    if (sectionOpenedMs_ > 0 && !ending_ && !finished_) save();
}

void SectionedAttemptState::start() {
    const std::optional<int> resumed = in_.resumeSectionIndex;
    if (!resumed || *resumed < 0 || *resumed >= in_.sections.size()) return initSection(0);
    section_ = *resumed;
    const SectionPlan& s = current();
    question_ = std::clamp(in_.resumeQuestionIndex.value_or(s.startIndex), s.startIndex, s.endIndex);
    remaining_ = in_.resumeRemainingSeconds.value_or(s.durationSeconds);
    sectionOpenedMs_ = Clock::monotonicMs();
    // The sections before this one used what the saved attempt says, less this one's part (an
    // attempt saved before its time was kept counts them at their full time).
    if (in_.resumeUsedSeconds && (*in_.resumeUsedSeconds > 0 || section_ == 0)) {
        sectionUsedAtOpen_ = s.durationSeconds > 0 ? 0 : qMax(0, *in_.resumeUsedSeconds);
        usedBefore_ = qMax(0, *in_.resumeUsedSeconds - usedInSection() - sectionUsedAtOpen_);
    } else {
        for (int i = 0; i < section_; ++i) usedBefore_ += in_.sections.at(i).durationSeconds;
    }
    // A timed section whose time was used up before the student left has ended: resuming it
    // must not turn it into a section without a limit.
    if (s.durationSeconds > 0 && remaining_ <= 0) {
        remaining_ = 0;
        emit changed();
        return endSection();
    }
    startTicker();
    save();
    emit changed();
}

void SectionedAttemptState::initSection(int index) {
    section_ = index;
    ending_ = false;
    question_ = current().startIndex;
    remaining_ = current().durationSeconds;
    sectionOpenedMs_ = Clock::monotonicMs();
    sectionUsedAtOpen_ = 0;
    emit changed();
    if (in_.onQuestionChanged) in_.onQuestionChanged(question_);
    startTicker();
    save();
}

void SectionedAttemptState::startTicker() {
    ticker_.stop();
    // A section of 0 seconds has no limit: it ends only when it is submitted.
    ticking_ = current().durationSeconds > 0 && remaining_ > 0;
    if (ticking_) ticker_.start(1000, [this] { tick(); });
}

void SectionedAttemptState::tick() {
    // The attempt screen's tour stops the section's clock while it is offered and walked.
    if (held_ && held_()) return;
    --remaining_;
    // Only the chips: a redraw each second would put the question back at its top and take
    // the scroll bar from under the student.
    emit clockChanged();
    if (remaining_ % 5 == 0) save();
    if (remaining_ > 0) return;
    ticker_.stop();
    ticking_ = false;
    // During the pause after a submitted section its clock runs out without a second ending.
    if (!ending_) endSection();
}

void SectionedAttemptState::endSection() {
    if (ending_ || finished_) return;
    usedBefore_ += usedInSection();
    ending_ = true;
    if (section_ + 1 >= in_.sections.size()) {
        ticker_.stop();
        ticking_ = false;
        finished_ = true;
        // The host learns the whole time used before it hands the attempt in.
        save();
        if (in_.clearProgress) in_.clearProgress();
        emit changed();
        if (in_.onFinalSubmit) in_.onFinalSubmit();
        return;
    }
    transition_ = Transition{section_, section_ + 1};
    emit changed();
    const int next = section_ + 1;
    Clock::singleShot(kTransitionMs, this, [this, next] {
        transition_.reset();
        initSection(next);
    });
}

SectionedAttemptState::SubmitConfirmation SectionedAttemptState::submitConfirmation() const {
    SubmitConfirmation c;
    c.sectionIndex = section_;
    c.isFinal = section_ + 1 >= in_.sections.size();
    if (c.isFinal) {
        c.title = QStringLiteral("Submit exam?");
        c.body = QStringLiteral("This is the final section. Once submitted, the entire exam will be scored.");
        c.confirmLabel = QStringLiteral("Submit exam");
    } else {
        c.title = QStringLiteral("Submit %1?").arg(current().label);
        c.body = QStringLiteral("You cannot return to this section once submitted. Continue to the next section?");
        c.confirmLabel = QStringLiteral("Submit section");
    }
    return c;
}

void SectionedAttemptState::confirmSubmit(int sectionIndex) {
    if (sectionIndex != section_ || ending_ || finished_) return;
    endSection();
}

int SectionedAttemptState::usedInSection() const {
    const int limit = current().durationSeconds;
    if (limit > 0) return qBound(0, limit - remaining_, limit);
    return sectionUsedAtOpen_ + int(qMax<qint64>(0, Clock::monotonicMs() - sectionOpenedMs_) / 1000);
}

int SectionedAttemptState::usedSeconds() const { return usedBefore_ + (ending_ || finished_ ? 0 : usedInSection()); }

int SectionedAttemptState::totalRemainingSeconds() const {
    int total = remaining_;
    for (int i = section_ + 1; i < in_.sections.size(); ++i) total += in_.sections.at(i).durationSeconds;
    return total;
}

AttemptBundle SectionedAttemptState::bundle() const {
    const SectionPlan& s = current();
    QList<AttemptQuestion> questions;
    for (int i = s.startIndex; i <= s.endIndex && i < in_.questions.size(); ++i) {
        AttemptQuestion q = in_.questions.at(i);
        const bool touched = answers_.contains(i) || marked_.contains(i) || guessed_.contains(i);
        if (touched) {
            if (answers_.contains(i)) q.selectedOption = answers_.value(i);
            q.markedForReview = marked_.contains(i) || q.markedForReview;
            q.isGuess = guessed_.contains(i) || q.isGuess;
            q.questionTextFormatted.clear();
            q.conciseExplanation.clear();
        }
        questions << q;
    }
    const QPointer<SectionedAttemptState> self(const_cast<SectionedAttemptState*>(this));
    const int first = s.startIndex;
    AttemptCallbacks hooks;
    hooks.onAnswer = [self, first](int local, const QString& key, qint64) {
        if (!self) return;
        const int absolute = first + local;
        self->answers_.insert(absolute, key);
        emit self->changed();
        if (self->in_.onAnswer) self->in_.onAnswer(absolute, key, qint64(self->usedSeconds()) * 1000);
        self->save();
    };
    hooks.onNavigate = [self, first](int local) {
        if (!self) return;
        self->question_ = first + local;
        emit self->changed();
        if (self->in_.onQuestionChanged) self->in_.onQuestionChanged(self->question_);
        self->save();
    };
    const auto flagHook = [self, first](QSet<int> SectionedAttemptState::*set) {
        return [self, first, set](int local, bool on) {
            if (!self) return;
            QSet<int>& target = (*self).*set;
            if (on) target.insert(first + local);
            else target.remove(first + local);
            emit self->changed();
            self->save();  // marks and guesses are part of what a resumed attempt must show
        };
    };
    hooks.onToggleMark = flagHook(&SectionedAttemptState::marked_);
    hooks.onToggleGuess = flagHook(&SectionedAttemptState::guessed_);
    hooks.onSubmit = [self] {
        if (self && !self->ending_ && !self->finished_) emit self->confirmationRequested(self->submitConfirmation());
    };
    hooks.onExit = in_.onExit;

    AttemptBundle b = AttemptBundleBuilder::build(hooks, question_ - s.startIndex, in_.examId,
                                                  QStringLiteral("%1 — %2 (%3/%4)").arg(in_.title, s.label).arg(section_ + 1).arg(in_.sections.size()),
                                                  in_.mode, questions, remaining_, s.durationSeconds, in_.sessionId);
    b.totalRemainingSeconds = totalRemainingSeconds();
    b.sectionIndex = section_;
    b.sectionCount = int(in_.sections.size());
    b.sectionLabel = s.label;
    // A host that saves the progress resumes the whole attempt; the screen's own record would
    // know only the section on screen and list a paused attempt that opens the wrong way.
    b.hostKeepsRecord = bool(in_.saveProgress);
    // Ending a section asks its own question, which says what ending it means.
    b.hostConfirmsSubmit = true;
    return b;
}

SectionedProgress SectionedAttemptState::progress() const {
    return SectionedProgress{section_, question_, remaining_, usedSeconds(), answers_, marked_, guessed_};
}

void SectionedAttemptState::save() const {
    if (in_.saveProgress) in_.saveProgress(progress());
}

QString SectionedAttemptState::formatDuration(int seconds) {
    return ExamDuration::spanText(seconds);
}

std::optional<int> SectionedAttemptState::highlightedDot(const QString& nextLabel, int sectionCount) {
    for (int i = 0; i < sectionCount; ++i)
        if (nextLabel.endsWith(QChar(char16_t(u'A' + i)))) return i;
    return std::nullopt;
}
