#pragma once
#include <QWidget>
#include <functional>
#include <optional>

#include "app/models/json_kit.h"
#include "app/modules/bookmark_tests/store/bookmark_launch.h"

class CustomButton;
namespace bookmark_test_parts { class TapCard; }

// "Re-attempt choice": the four pools of an attempt with their counts (0 where the counts lack
// one); "Next" stays off until a pool is chosen and then hands it to `onPick`.
class ReattemptPanel : public QWidget {
    Q_OBJECT
public:
    using Pool = bookmark_launch::Pool;
    ReattemptPanel(const Json& counts, std::function<void(Pool)> onPick, QWidget* parent = nullptr);
    std::optional<Pool> chosen() const { return chosen_; }
    void choose(Pool pool);
    CustomButton* nextButton() const { return next_; }
    // The count shown for a pool.
    static qint64 countOf(const Json& counts, Pool pool);

private:
    std::optional<Pool> chosen_;
    std::function<void(Pool)> onPick_;
    QList<QPair<Pool, bookmark_test_parts::TapCard*>> options_;
    CustomButton* next_ = nullptr;
};
