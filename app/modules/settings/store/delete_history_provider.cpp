/*
 * Keeps the ticked module keys and runs their reset through the injected deleter, emitting
 * changed() after each change of state so that a view can read the getters again. deleteSelected()
 * is a coroutine: it marks the run, waits for the deleter, then settles the selection or the
 * error.
 */
#include "app/modules/settings/store/delete_history_provider.h"

#include <QPointer>

DeleteHistoryProvider::DeleteHistoryProvider(Deleter deleter, QObject* parent) : QObject(parent), deleter_(std::move(deleter)) {}

const QList<DeleteHistoryProvider::HistoryType>& DeleteHistoryProvider::types() {
    static const QList<HistoryType> all{
        {QStringLiteral("video"), QStringLiteral("Videos"), QStringLiteral("play_circle"), QColor::fromRgba(0xFFEF6C57)},
        {QStringLiteral("mcq"), QStringLiteral("MCQ Bank"), QStringLiteral("quiz"), QColor::fromRgba(0xFF2563EB)},
        {QStringLiteral("mock"), QStringLiteral("Mock Exams"), QStringLiteral("assignment"), QColor::fromRgba(0xFF7C3AED)},
        {QStringLiteral("pdf"), QStringLiteral("Notes"), QStringLiteral("description"), QColor::fromRgba(0xFF059669)},
        {QStringLiteral("customExam"), QStringLiteral("Custom Modules"), QStringLiteral("tune"), QColor::fromRgba(0xFFD97706)},
        {QStringLiteral("mcqBookmark"), QStringLiteral("MCQ Bank Bookmarks"), QStringLiteral("bookmark"), QColor::fromRgba(0xFF0891B2)},
        {QStringLiteral("mockBookmark"), QStringLiteral("Mock Exam Bookmarks"), QStringLiteral("bookmarks"), QColor::fromRgba(0xFFDB2777)},
    };
    return all;
}

QString DeleteHistoryProvider::buttonLabel() const {
    const int n = int(selected_.size());
    if (n == 0) return QStringLiteral("Select modules to reset");
    return QStringLiteral("Reset %1 module%2").arg(n).arg(n == 1 ? QString() : QStringLiteral("s"));
}

void DeleteHistoryProvider::toggleType(const QString& key) {
    // removeOne reports whether the key was ticked, so one call both tests and unticks. A module
    // ticked again goes to the end of the order.
    if (!selected_.removeOne(key)) selected_.append(key);
    error_.clear();
    emit changed();
}

QCoro::Task<bool> DeleteHistoryProvider::deleteSelected() {
    // An empty selection or a second call during a run returns false without setting an error or
    // emitting changed().
    if (selected_.isEmpty() || deleting_) co_return false;
    // The provider can be destroyed while the request is awaited; this pointer then becomes null.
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
    // After destruction no member may be touched, so only the local result is returned.
    if (!self) co_return ok;
    deleting_ = false;
    if (ok)
        selected_.clear();
    else
        error_ = QString::fromUtf8(kFailure);
    emit changed();
    co_return ok;
}
