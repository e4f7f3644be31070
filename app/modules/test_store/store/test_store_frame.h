#pragma once
// The frame every request of TestCategoryStore runs in (included by the store's .cpp files only).
#include <QPointer>
#include <exception>

#include "app/api_service/api_refusal.h"
#include "app/modules/test_store/store/test_category_store.h"
#include "app/modules/test_store/store/test_store_log.h"

namespace test_store_frame {

// The failure as one readable text for the debug line.
QString errorText(std::exception_ptr error);

}  // namespace test_store_frame

// Runs one request: raises the loading count when the frame says so, catches and logs every
// failure, and tells a reply that a newer load of the same value has overtaken (Superseded).
// The caller publishes, then lowers the count with `settle` so that observers see the new value
// before the flag drops.
template <typename T>
QCoro::Task<TestCategoryStore::Outcome<T>> TestCategoryStore::fetch(Frame frame, std::function<QCoro::Task<T>()> call) {
    QPointer<TestCategoryStore> self(this);
    const quint64 run = ++runs_[frame.slot];
    if (frame.raisesLoading) changeLoading(+1);
    Outcome<T> outcome;
    refusals_.remove(frame.slot);
    try {
        auto request = call();
        T value = co_await std::move(request);
        outcome = Outcome<T>{Result::Ok, std::move(value)};
    } catch (const ApiRefusal& refusal) {
        qCDebug(lcTestStore).noquote() << frame.errorLine + refusal.reason();
        if (self) refusals_.insert(frame.slot, refusal.reason());
    } catch (...) {
        qCDebug(lcTestStore).noquote() << frame.errorLine + test_store_frame::errorText(std::current_exception());
    }
    if (!self) co_return Outcome<T>{Result::Superseded, std::nullopt};
    if (runs_.value(frame.slot) != run) outcome = Outcome<T>{Result::Superseded, std::nullopt};
    co_return outcome;
}

// A list value: replaced by the reply; emptied when the request failed (a stale list would look
// current); left alone when a newer load overtook this one.
template <typename T>
QCoro::Task<void> TestCategoryStore::loadList(Frame frame, std::function<QCoro::Task<QList<T>>()> call, QList<T>& list,
                                              Field field) {
    QPointer<TestCategoryStore> self(this);
    const bool raises = frame.raisesLoading;
    const QString slot = frame.slot;
    auto task = fetch<QList<T>>(std::move(frame), std::move(call));
    Outcome<QList<T>> outcome = co_await std::move(task);
    if (!self) co_return;
    // Marked before the list is published, so its observers read the mark with it.
    if (outcome.result == Result::Ok) unreadLists_.remove(slot);
    else if (outcome.result == Result::Failed) unreadLists_.insert(slot);
    if (outcome.result == Result::Ok) assign(list, std::move(*outcome.value), field);
    else if (outcome.result == Result::Failed) assign(list, QList<T>{}, field);
    if (raises) changeLoading(-1);
}

// A single value: replaced by the reply; kept when the request failed or was overtaken.
template <typename T>
QCoro::Task<void> TestCategoryStore::loadValue(Frame frame, std::function<QCoro::Task<T>()> call,
                                               std::optional<T>& slot, Field field) {
    QPointer<TestCategoryStore> self(this);
    const bool raises = frame.raisesLoading;
    auto task = fetch<T>(std::move(frame), std::move(call));
    Outcome<T> outcome = co_await std::move(task);
    if (!self) co_return;
    if (outcome.result == Result::Ok) assign(slot, std::optional<T>(std::move(*outcome.value)), field);
    if (raises) changeLoading(-1);
}

template <typename T>
QCoro::Task<void> TestCategoryStore::loadListOnline(Frame frame, std::function<QCoro::Task<QList<T>>()> call,
                                                    QList<T>& list, Field field) {
    QPointer<TestCategoryStore> self(this);
    auto check = online();
    if (!co_await std::move(check) || !self) co_return;
    auto task = loadList<T>(std::move(frame), std::move(call), list, field);
    co_await std::move(task);
}

template <typename T>
QCoro::Task<void> TestCategoryStore::loadValueOnline(Frame frame, std::function<QCoro::Task<T>()> call,
                                                     std::optional<T>& slot, Field field) {
    QPointer<TestCategoryStore> self(this);
    auto check = online();
    if (!co_await std::move(check) || !self) co_return;
    auto task = loadValue<T>(std::move(frame), std::move(call), slot, field);
    co_await std::move(task);
}

template <typename T>
QCoro::Task<void> TestCategoryStore::loadListFlaggedFirst(QObject* view, Frame frame,
                                                          std::function<QCoro::Task<QList<T>>()> call, QList<T>& list,
                                                          Field field) {
    QPointer<TestCategoryStore> self(this);
    changeLoading(+1);
    auto check = onlineOrOpenOffline(view);
    const bool connected = co_await std::move(check);
    if (!self) co_return;
    if (connected) {
        frame.raisesLoading = false;
        auto task = loadList<T>(std::move(frame), std::move(call), list, field);
        co_await std::move(task);
        if (!self) co_return;
    }
    changeLoading(-1);
}

// A created attempt (mock, section, quiz): the reply (a refusal with its "err" too) replaces the
// value; a failure empties it, so that no caller reads the id of an earlier start.
template <typename T>
QCoro::Task<void> TestCategoryStore::loadCreation(Frame frame, std::function<QCoro::Task<T>()> call, std::optional<T>& slot,
                                                  Field field) {
    QPointer<TestCategoryStore> self(this);
    auto check = online();
    if (!co_await std::move(check) || !self) co_return;
    auto task = fetch<T>(std::move(frame), std::move(call));
    Outcome<T> outcome = co_await std::move(task);
    if (!self) co_return;
    if (outcome.result == Result::Ok) assign(slot, std::move(outcome.value), field);
    else if (outcome.result == Result::Failed) assign(slot, std::optional<T>{}, field);
    changeLoading(-1);
}
