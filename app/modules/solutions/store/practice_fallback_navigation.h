#pragma once
#include <QString>
#include <QStringList>

// Where the practice mock's fallback page stands: the page that shows when no question is left
// to review still keeps a question position, flags for the first and the last question, and
// offers the end-of-practice summary once Next is pressed on the last one.
class PracticeFallbackNavigation {
public:
    explicit PracticeFallbackNavigation(int questionCount) : count_(questionCount) {}

    int index() const { return index_; }
    bool firstQuestion() const { return first_; }
    bool lastQuestion() const { return last_; }
    // The position as the header shows it: "1." for the first question.
    QString header() const { return QString::number(index_ + 1) + QLatin1Char('.'); }
    bool canGoPrevious(bool busy) const { return !first_ && !busy; }
    bool canGoNext(bool busy) const { return !busy; }

    // One question on; true when Next was pressed on the last question (the summary opens).
    bool next();
    void previous();
    // The system back action: true when the page may close (at the first position), otherwise
    // one question back.
    bool back();

    // "Explain why <correct> is the answer to the Question <stem> and why the remaining <others>
    // are not correct answer", the others being the titles other than the correct one.
    static QString explanationPrompt(const QString& correctTitle, const QString& stem, const QStringList& titles);

private:
    int count_;
    int index_ = 0;
    bool first_ = true;
    bool last_ = false;
};
