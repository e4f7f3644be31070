#include "app/modules/settings/store/delete_history_provider.h"

#include <QPointer>

DeleteHistoryProvider::DeleteHistoryProvider(Deleter deleter, QObject* parent) : QObject(parent), deleter_(std::move(deleter)) {}

const QList<DeleteHistoryProvider::HistoryType>& DeleteHistoryProvider::types() {
    static const QList<HistoryType> all{
        {QStringLiteral("video"), QStringLiteral("Videos"), QStringLiteral("play_circle")},
        {QStringLiteral("mcq"), QStringLiteral("MCQ Bank"), QStringLiteral("quiz")},
        {QStringLiteral("mock"), QStringLiteral("Mock Exams"), QStringLiteral("assignment")},
        {QStringLiteral("pdf"), QStringLiteral("Notes"), QStringLiteral("description")},
        {QStringLiteral("customExam"), QStringLiteral("Custom Modules"), QStringLiteral("tune")},
        {QStringLiteral("mcqBookmark"), QStringLiteral("MCQ Bank Bookmarks"), QStringLiteral("bookmark")},
        {QStringLiteral("mockBookmark"), QStringLiteral("Mock Exam Bookmarks"), QStringLiteral("bookmarks")},
    };
    return all;
}

QString DeleteHistoryProvider::buttonLabel() const {
    const int n = int(selected_.size());
    if (n == 0) return QStringLiteral("Select modules to reset");
    return QStringLiteral("Reset %1 module%2").arg(n).arg(n == 1 ? QString() : QStringLiteral("s"));
}

void DeleteHistoryProvider::toggleType(const QString& key) {
    if (!selected_.removeOne(key)) selected_.append(key);
    error_.clear();
    emit changed();
}

QCoro::Task<bool> DeleteHistoryProvider::deleteSelected() {
    if (selected_.isEmpty() || deleting_) co_return false;
    QPointer<DeleteHistoryProvider> self(this);
    deleting_ = true;
    error_.clear();
    emit changed();
    bool ok = true;
    try {
        auto send = deleter_(selected_);
        co_await std::move(send);
    } catch (const std::exception&) {
        ok = false;
    }
    if (!self) co_return ok;
    deleting_ = false;
    if (ok)
        selected_.clear();
    else
        error_ = QString::fromUtf8(kFailure);
    emit changed();
    co_return ok;
}
