#pragma once
#include "app/core/app_export.h"
#include <QPointer>
#include <functional>

// A loading flag shared by several actions: on while any of them runs. Each action holds a
// Hold for as long as it runs, so the end of one never clears the flag under another.
class APP_EXPORT LoadingCount {
public:
    explicit LoadingCount(std::function<void(bool)> changed) : changed_(std::move(changed)) {}
    bool active() const { return running_ > 0; }

    class Hold {
    public:
        Hold(QObject* owner, LoadingCount& count) : owner_(owner), count_(&count) { count_->add(+1); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        ~Hold() {
            if (owner_) count_->add(-1);  // the store may be gone by the time the action ends
        }

    private:
        QPointer<QObject> owner_;
        LoadingCount* count_;
    };

private:
    void add(int delta) {
        const bool was = active();
        running_ += delta;
        if (was != active()) changed_(active());
    }
    int running_ = 0;
    std::function<void(bool)> changed_;
};
