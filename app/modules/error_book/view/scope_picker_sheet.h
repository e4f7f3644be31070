#pragma once
#include <QString>
#include <QVariantMap>
#include <QWidget>

// The sheet that asks which part of the book to use: the whole series of the caller's mock (when
// its category is known) or that one mock (when its attempt id and title are known). It closes
// its overlay with the choice as a map {"scope": "series" or "mock", "scopeId", "title"}; with
// neither option it only says that the book builds itself after a mock.
class ScopePickerSheet : public QWidget {
    Q_OBJECT
public:
    struct Input {
        QString title, categoryId, categoryName, currentMockTitle, currentMockUserExamId;
        static Input fromMap(const QVariantMap& map);
    };
    explicit ScopePickerSheet(Input input, QWidget* parent = nullptr);

    // The choice each option answers.
    static QVariantMap seriesChoice(const Input& input);
    static QVariantMap mockChoice(const Input& input);
    static bool hasSeries(const Input& input) { return !input.categoryId.isEmpty(); }
    static bool hasCurrent(const Input& input) { return !input.currentMockUserExamId.isEmpty() && !input.currentMockTitle.isEmpty(); }
};
