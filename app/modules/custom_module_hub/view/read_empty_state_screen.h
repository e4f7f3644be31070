#pragma once
#include <QWidget>
#include <functional>

// Read before any timed test of the module: what the review will hold once the test is taken,
// with "Take the test" and "Back".
class ReadEmptyStateScreen : public QWidget {
    Q_OBJECT
public:
    ReadEmptyStateScreen(const QString& moduleName, std::function<void()> onTakeTest, QWidget* parent = nullptr);
};
